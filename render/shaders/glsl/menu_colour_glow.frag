#version 330 core
// Vertex colour times the ninth power of its alpha, opaque.
in vec4 COLOR0;
layout(location = 0) out vec4 o_COLOR0;

void main() {
  float a = COLOR0.a;
  float a3 = a * a * a;
  o_COLOR0 = vec4(COLOR0.rgb * (a3 * a3 * a3), 1.0);
}
