#version 330 core
// Grid surface lit by two lights, with rim and back light.
layout(location = 0) in vec4 i_POSITION0;
layout(location = 1) in vec3 i_NORMAL0;
layout(location = 2) in vec4 i_COLOR0;
out vec4 NORMAL0;
out vec4 NORMAL1;
out vec2 TEXCOORD0;
out vec4 TEXCOORD1;
out vec4 COLOR0;

void main() {
  vec4 fade = V.c[6];
  vec4 light0 = V.c[10];
  vec4 light1 = V.c[11];
  vec4 rim_colour = V.c[12];  // rimLightColour
  vec4 back = V.c[17];        // backLightColour
  vec3 p = i_POSITION0.xyz;
  vec3 n = -i_NORMAL0;
  vec4 clip = clip_transform(vec4(p, 1.0));
  gl_Position = clip;
  NORMAL0 = vec4(n, 0.0);
  NORMAL1 = vec4(n, i_POSITION0.w);
  TEXCOORD0 = vec2(clip.z, clip.w);
  float r = rim_term(p, n, rim_colour.w);
  float k = (xpow(sat(dot(normalize(light0.xyz - p), n)), light0.w) +
             xpow(sat(dot(normalize(light1.xyz - p), n)), light0.w)) * light1.w;
  TEXCOORD1 = vec4(p, r * rim_colour.w * fade.w + k * back.w);
  COLOR0 = vec4(i_COLOR0.rgb + r * rim_colour.rgb * fade.z + k * back.rgb, i_COLOR0.a);
}
