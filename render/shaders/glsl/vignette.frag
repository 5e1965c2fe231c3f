#version 330 core
// Radial blend of the image with an offset colour.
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
  vec4 t = texture(s0, uv);
  o_COLOR0 = mix(t + p1, t, k);
}
