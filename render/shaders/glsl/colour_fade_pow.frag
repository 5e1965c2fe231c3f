#version 330 core
// Vertex colour with the fourth-power fade and the sixth power of its alpha, opaque.
in vec4 COLOR0;
in float COLOR1;
layout(location = 0) out vec4 o_COLOR0;

void main() {
  float k = 1.0 - abs(COLOR1);
  k = (k * k) * (k * k);
  float a2 = COLOR0.a * COLOR0.a;
  o_COLOR0 = vec4(COLOR0.rgb * k * (a2 * a2 * a2), 1.0);
}
