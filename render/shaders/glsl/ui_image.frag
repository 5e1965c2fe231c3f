#version 330 core
// UI image: texture times the element colour.
in vec2 TEXCOORD1;
in vec4 TEXCOORD2;
layout(location = 0) out vec4 o_COLOR0;

void main() {
  o_COLOR0 = texture(s0, TEXCOORD1) * TEXCOORD2;
}
