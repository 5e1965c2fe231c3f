#version 330 core
// Distance glow on transformed geometry, lit by two light terms.
layout(location = 0) in vec3 i_POSITION0;
layout(location = 4) in vec3 i_TEXCOORD0;
layout(location = 2) in vec4 i_COLOR0;
layout(location = 5) in vec3 i_TEXCOORD1;
out vec4 NORMAL0;
out vec4 TEXCOORD0;
out vec4 TEXCOORD1;
out vec4 COLOR0;

void main() {
  vec4 fade = V.c[6];
  vec4 light0 = V.c[10];
  vec4 light1 = V.c[11];
  vec4 light = V.c[12];  // lightColour
  vec4 w = world4(vec4(i_POSITION0, 1.0));
  gl_Position = clip_transform(w);
  NORMAL0 = vec4(light0.y, light0.z, light0.x, 0.0);
  TEXCOORD0 = w;
  TEXCOORD1 = world4(vec4(i_TEXCOORD1, 1.0));
  vec4 m = world4(vec4(i_TEXCOORD0, 0.0));
  m = m / length(m);
  vec4 colour = i_COLOR0 * light1 + rim_term(w.xyz, m.xyz, fade.w) * fade.z * light;
  COLOR0 = vec4(colour.rgb, sat(colour.a));
}
