#version 330 core
// Additive glow faded by the cube of 1 - |w|.
in vec4 TEXCOORD0;
in vec4 COLOR0;
layout(location = 0) out vec4 o_COLOR0;

void main() {
  float q = sat(1.0 - abs(TEXCOORD0.w));
  float q3 = q * q * q;
  o_COLOR0 = vec4(8.0 * COLOR0.rgb * COLOR0.a * TEXCOORD0.z * q3, TEXCOORD0.z * q3);
}
