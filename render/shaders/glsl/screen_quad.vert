#version 330 core
// A full-screen quad given in clip space; the texture coordinate travels as COLOR0.
layout(location = 0) in vec2 i_POSITION0;
layout(location = 4) in vec2 i_TEXCOORD0;
out vec2 COLOR0;

void main() {
  gl_Position = vec4(i_POSITION0, 0.0, 1.0);
  COLOR0 = i_TEXCOORD0;
}
