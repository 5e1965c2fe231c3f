#version 330 core
// Two scrolled layers summed, opaque.
in vec4 TEXCOORD0;
in vec4 TEXCOORD1;
layout(location = 0) out vec4 o_COLOR0;

void main() {
  vec4 p1 = P.c[4];
  vec4 p2 = P.c[5];
  vec4 a = texture(s0, vec2(TEXCOORD0.x + p1.w, TEXCOORD0.y));
  vec4 b = texture(s1, vec2((TEXCOORD0.x - p1.y) / p1.x, TEXCOORD0.y));
  o_COLOR0 = vec4((a.r + p2.x * b.r) * TEXCOORD1.rgb * 4.0 * p1.z, 1.0);
}
