#version 330 core
// Scaled intensity texture, squared, times the vertex colour.
in vec2 TEXCOORD0;
in vec4 COLOR0;
layout(location = 0) out vec4 o_COLOR0;

void main() {
  vec4 p1 = P.c[4];
  float t = p1.x * texture(s0, TEXCOORD0).r;
  o_COLOR0 = vec4(t * t * COLOR0.rgb, COLOR0.a);
}
