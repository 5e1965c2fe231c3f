#version 330 core
// Radial blend of two images with an offset colour, opaque.
in vec2 COLOR0;
layout(location = 0) out vec4 o_COLOR0;

void main() {
  vec4 p1 = P.c[4];
  vec4 p2 = P.c[5];
  vec4 p3 = P.c[6];
  vec2 uv = COLOR0;
  vec2 e = (uv - p2.xy) * p3.zw;
  float r = sqrt(e.x * e.x + e.y * e.y);
  float k = sat((p3.y - 1.41421 * r) / (p3.y - p3.x));
  o_COLOR0 = vec4(mix(texture(s1, uv).rgb + p1.rgb, texture(s0, uv).rgb, k), 1.0);
}
