#version 330 core
// Constant grey at half opacity.
layout(location = 0) out vec4 o_COLOR0;

void main() {
  o_COLOR0 = vec4(0.125, 0.125, 0.125, 0.5);
}
