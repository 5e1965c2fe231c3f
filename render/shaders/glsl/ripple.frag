#version 330 core
// Image read at a coordinate rippled around a centre; the centre itself is not moved.
in vec2 COLOR0;
layout(location = 0) out vec4 o_COLOR0;

void main() {
  vec4 p1 = P.c[4];
  vec2 uv = COLOR0;
  vec2 v = p1.xy - uv;
  float r = length(v);
  float s = safe_div(v.x, r) * xcos(12.0 * r - 4.0 * p1.z);
  o_COLOR0 = vec4(texture(s0, uv + vec2(s * 0.03)).rgb, 1.0);
}
