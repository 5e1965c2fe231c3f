#version 330 core
// Two images blended by the colour, weighted by an animated ramp texture, opaque.
in vec2 TEXCOORD0;
in vec4 COLOR0;
layout(location = 0) out vec4 o_COLOR0;

void main() {
  vec4 p1 = P.c[4];
  float x = 0.5 * (p1.x + COLOR0.a);
  float r = x - trunc(x);
  float u = abs(2.0 * r - 1.0);
  float g = texture(s2, vec2(u, 0.5)).a;
  float m = COLOR0.r;
  vec4 a = texture(s0, TEXCOORD0);
  vec4 b = texture(s1, TEXCOORD0);
  vec3 col = a.rgb * a.a * m + b.rgb * b.a * (1.0 - m);
  float k = m * mix(p1.y, p1.z, 1.0 - g) + (1.0 - m) * p1.y;
  o_COLOR0 = vec4(col * k, 1.0);
}
