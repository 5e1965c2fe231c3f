#version 330 core
// Eight taps at offsets and weights from the parameter blocks.
in vec2 COLOR0;
layout(location = 0) out vec4 o_COLOR0;

void main() {
  vec4 du0 = P.c[4];  // postProcessParameters1
  vec4 du1 = P.c[5];  // postProcessParameters2
  vec4 dv0 = P.c[7];  // postProcessParameters4, rows 0 to 3
  vec4 dv1 = P.c[8];
  vec4 w0 = P.c[9];
  vec4 w1 = P.c[10];
  float du[8] = float[8](du0.x, du0.y, du0.z, du0.w, du1.x, du1.y, du1.z, du1.w);
  float dv[8] = float[8](dv0.x, dv0.y, dv0.z, dv0.w, dv1.x, dv1.y, dv1.z, dv1.w);
  float w[8] = float[8](w0.x, w0.y, w0.z, w0.w, w1.x, w1.y, w1.z, w1.w);
  vec4 sum = vec4(0.0);
  for (int j = 0; j < 8; ++j) sum += w[j] * texture(s0, COLOR0 + vec2(du[j], dv[j]));
  o_COLOR0 = sum;
}
