#version 330 core
// The edge colour by the pass's line pair (lineColour): its intensity, and
// how much the ribbon fades toward its sides.
in vec4 COLOR0;
in vec2 COLOR1;
layout(location = 0) out vec4 o_COLOR0;

void main() {
  vec4 g = P.c[4];
  float k = g.x * (1.0 - g.y * abs(COLOR1.x));
  o_COLOR0 = vec4(COLOR0.rgb * k, COLOR0.a * g.x);
}
