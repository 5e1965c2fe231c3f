#version 330 core
// Sum of two images, opaque.
in vec2 COLOR0;
layout(location = 0) out vec4 o_COLOR0;

void main() {
  o_COLOR0 = vec4(texture(s0, COLOR0).rgb + texture(s1, COLOR0).rgb, 1.0);
}
