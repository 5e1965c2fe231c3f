#version 330 core
// The interpolated vertex colour as it is.
in vec4 COLOR0;
layout(location = 0) out vec4 o_COLOR0;

void main() {
  o_COLOR0 = COLOR0;
}
