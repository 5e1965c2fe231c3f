#version 330 core
// Vertex colour faded by the square of 1 - |a|, alpha 0.
in vec4 COLOR0;
layout(location = 0) out vec4 o_COLOR0;

void main() {
  float k = 1.0 - abs(COLOR0.a);
  o_COLOR0 = vec4(COLOR0.rgb * k * k, 0.0);
}
