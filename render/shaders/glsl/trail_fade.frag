#version 330 core
// Colour faded by a power curve (gridSurfaceParameters).
in vec4 TEXCOORD0;
in vec2 TEXCOORD1;
layout(location = 0) out vec4 o_COLOR0;

void main() {
  vec4 g = P.c[4];
  o_COLOR0 = TEXCOORD0 * (g.y * xpow(1.0 - abs(TEXCOORD1.x), g.x));
}
