#version 330 core
// Ribbon colour faded by a power curve (gridSurfaceParameters).
in vec4 COLOR0;
in vec2 COLOR1;
layout(location = 0) out vec4 o_COLOR0;

void main() {
  vec4 g = P.c[4];
  o_COLOR0 = COLOR0 * (g.y * xpow(1.0 - abs(COLOR1.x), g.x));
}
