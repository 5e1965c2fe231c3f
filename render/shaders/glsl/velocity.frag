#version 330 core
// Every pixel takes velocity.
layout(location = 0) out vec4 o_COLOR0;

void main() {
  o_COLOR0 = P.c[14];
}
