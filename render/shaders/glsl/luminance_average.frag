#version 330 core
// Exponential of the mean of a 3x3 neighbourhood, clamped to postProcessParameters2.xy.
in vec2 COLOR0;
layout(location = 0) out vec4 o_COLOR0;

void main() {
  vec4 p1 = P.c[4];
  vec4 p2 = P.c[5];
  float sum = 0.0;
  for (int j = -1; j <= 1; ++j)
    for (int i = -1; i <= 1; ++i) sum += texture(s0, COLOR0 + vec2(float(i) * p1.x, float(j) * p1.y)).x;
  float e = exp2(0.160299 * sum);
  o_COLOR0 = vec4(vec3(min(max(e, p2.x), p2.y)), 1.0);
}
