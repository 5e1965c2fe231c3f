#version 330 core
// Two points for the distance glow, and a rim-lit colour.
layout(location = 0) in vec4 i_POSITION0;
layout(location = 4) in vec4 i_TEXCOORD0;
layout(location = 2) in vec4 i_COLOR0;
layout(location = 5) in vec4 i_TEXCOORD1;
out vec4 NORMAL0;
out vec4 TEXCOORD0;
out vec4 TEXCOORD1;
out vec4 COLOR0;

void main() {
  vec4 fade = V.c[6];
  vec4 light = V.c[12];  // lightColour
  vec3 p = i_POSITION0.xyz;
  gl_Position = clip_transform(vec4(p, 1.0));
  NORMAL0 = vec4(i_TEXCOORD0.w, i_TEXCOORD1.w, i_POSITION0.w, 0.0);
  TEXCOORD0 = vec4(p, 1.0);
  TEXCOORD1 = vec4(i_TEXCOORD1.xyz, 1.0);
  vec4 colour = i_COLOR0 + rim_term(p, -i_TEXCOORD0.xyz, fade.w) * fade.z * light;
  COLOR0 = vec4(colour.rgb, sat(colour.a));
}
