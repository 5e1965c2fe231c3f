#version 330 core
// Vertex colour faded by 1 - |f| and brightened as its alpha falls.
in vec4 COLOR0;
in float COLOR1;
layout(location = 0) out vec4 o_COLOR0;

void main() {
  float k = 1.0 - abs(COLOR1);
  k = (k * k) * (k * k);
  float b = 8.0 - 4.0 * COLOR0.a * COLOR0.a;
  o_COLOR0 = COLOR0 * b * k;
}
