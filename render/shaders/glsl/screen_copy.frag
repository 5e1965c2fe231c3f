#version 330 core
// The texture copied unchanged.
in vec2 COLOR0;
layout(location = 0) out vec4 o_COLOR0;

void main() {
  o_COLOR0 = texture(s0, COLOR0);
}
