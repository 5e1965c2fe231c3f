#version 330 core
// Exponential blend from the previous to the current luminance.
in vec2 COLOR0;
layout(location = 0) out vec4 o_COLOR0;

void main() {
  vec4 p1 = P.c[4];
  float a = texture(s0, COLOR0).x;
  float b = texture(s1, COLOR0).x;
  o_COLOR0 = vec4(vec3(a + (b - a) * (1.0 - exp2(-1.74878 * p1.x))), 1.0);
}
