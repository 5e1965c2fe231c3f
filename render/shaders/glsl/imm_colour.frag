#version 330 core
// The immediate builder's vertex colour.
in vec4 COLOR0;
layout(location = 0) out vec4 o_COLOR0;

void main() {
  o_COLOR0 = COLOR0;
}
