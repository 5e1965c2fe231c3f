#version 330 core
// Grid lines faded by the cube of 1 - |w|.
in vec4 TEXCOORD1;
in vec4 COLOR0;
layout(location = 0) out vec4 o_COLOR0;

void main() {
  float q = sat(1.0 - abs(TEXCOORD1.w));
  float q3 = q * q * q;
  o_COLOR0 = vec4(8.0 * COLOR0.rgb * COLOR0.a * TEXCOORD1.z * q3, TEXCOORD1.z * q3);
}
