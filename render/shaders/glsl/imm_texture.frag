#version 330 core
// The immediate builder's texture.
in vec2 TEXCOORD0;
layout(location = 0) out vec4 o_COLOR0;

void main() {
  o_COLOR0 = texture(s0, TEXCOORD0);
}
