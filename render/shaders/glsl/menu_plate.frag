#version 330 core
// The plate's own colour and alpha.
in vec4 COLOR0;
layout(location = 0) out vec4 o_COLOR0;

void main() { o_COLOR0 = COLOR0; }
