#version 330 core
// Vertex colour with the fourth-power fade, the sixth power of its alpha and postProcessParameters1.x, opaque.
in vec4 COLOR0;
in float COLOR1;
layout(location = 0) out vec4 o_COLOR0;

void main() {
  vec4 p1 = P.c[4];
  float k = 1.0 - abs(COLOR1);
  k = (k * k) * (k * k);
  float a2 = COLOR0.a * COLOR0.a;
  o_COLOR0 = vec4(COLOR0.rgb * k * (a2 * a2 * a2) * p1.x, 1.0);
}
