#version 330 core
// Colour brightened by a power of the distance between two interpolated points.
in vec4 NORMAL0;
in vec4 TEXCOORD0;
in vec4 TEXCOORD1;
in vec4 COLOR0;
layout(location = 0) out vec4 o_COLOR0;

void main() {
  float g = NORMAL0.x * xpow(sat(length(TEXCOORD0.xyz - TEXCOORD1.xyz) / NORMAL0.z), NORMAL0.y);
  o_COLOR0 = vec4(COLOR0.rgb * (1.0 + g), sat(COLOR0.a * (1.0 + g)));
}
