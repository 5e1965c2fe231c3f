#version 330 core
// Sharp and blurred images blended by near and far depth ramps.
in vec2 COLOR0;
layout(location = 0) out vec4 o_COLOR0;

void main() {
  vec4 p1 = P.c[4];
  vec4 p2 = P.c[5];
  vec2 uv = COLOR0;
  float d = texture(s2, uv).x;
  vec4 sharp = texture(s0, uv);
  vec4 blurred = texture(s1, uv);
  float near = sat((p1.y - d) / (p1.y - p1.x));
  float far = d > p1.z ? min(max((d - p1.z) / (p1.w - p1.z), 0.0), p2.x) : 0.0;
  o_COLOR0 = mix(sharp, blurred, p1.y > d ? near : far);
}
