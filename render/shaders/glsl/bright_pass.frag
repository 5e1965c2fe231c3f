#version 330 core
// Bright pass: (texture - threshold) times scale, not clamped.
in vec2 COLOR0;
layout(location = 0) out vec4 o_COLOR0;

void main() {
  vec4 p1 = P.c[4];
  o_COLOR0 = vec4((texture(s0, COLOR0).rgb - p1.x) * p1.y, 1.0);
}
