#version 330 core
// Vertex colour times the fourth power of 1 - |f|.
in vec4 COLOR0;
in float COLOR1;
layout(location = 0) out vec4 o_COLOR0;

void main() {
  float k = 1.0 - abs(COLOR1);
  k = (k * k) * (k * k);
  o_COLOR0 = COLOR0 * k;
}
