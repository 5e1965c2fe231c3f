#version 330 core
// Mean natural logarithm of the luminance of a 3x3 neighbourhood.
in vec2 COLOR0;
layout(location = 0) out vec4 o_COLOR0;

void main() {
  vec4 p1 = P.c[4];
  float sum = 0.0;
  for (int j = -1; j <= 1; ++j) {
    for (int i = -1; i <= 1; ++i) {
      vec3 c = texture(s0, COLOR0 + vec2(float(i) * p1.x, float(j) * p1.y)).rgb;
      float l = 0.2125 * c.r + 0.7154 * c.g + 0.0721 * c.b + 0.0001;
      sum += log2(abs(l)) * 0.693147;
    }
  }
  o_COLOR0 = vec4(vec3(sum * 0.111111), 1.0);
}
