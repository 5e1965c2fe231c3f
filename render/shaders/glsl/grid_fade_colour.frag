#version 330 core
// Vertex colour times the grid fade term.
in vec4 TEXCOORD0;
in vec4 COLOR0;
layout(location = 0) out vec4 o_COLOR0;

void main() {
  o_COLOR0 = COLOR0 * TEXCOORD0.z;
}
