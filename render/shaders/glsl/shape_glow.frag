#version 330 core
// Shape glow: colour doubled and faded by the cube of 1 - |w|.
in vec4 TEXCOORD1;
in vec4 COLOR0;
layout(location = 0) out vec4 o_COLOR0;

void main() {
  float q = sat(1.0 - abs(TEXCOORD1.w));
  float q3 = q * q * q;
  o_COLOR0 = vec4(2.0 * COLOR0.rgb * COLOR0.a * q3, q3);
}
