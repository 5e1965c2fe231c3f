#version 330 core
// Colour masked by the texture alpha, read with u and v exchanged.
in vec4 TEXCOORD0;
in vec2 TEXCOORD1;
layout(location = 0) out vec4 o_COLOR0;

void main() {
  vec4 t = texture(s0, TEXCOORD1.yx);
  o_COLOR0 = vec4(TEXCOORD0.rgb, TEXCOORD0.a * t.a);
}
