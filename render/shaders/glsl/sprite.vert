#version 330 core
// Pre-transformed sprites: everything passes through as it is.
layout(location = 0) in vec4 i_POSITION0;
layout(location = 4) in vec4 i_TEXCOORD0;
layout(location = 5) in vec4 i_TEXCOORD1;
layout(location = 6) in vec4 i_TEXCOORD2;
layout(location = 2) in vec4 i_COLOR0;
out vec4 TEXCOORD0;
out vec4 TEXCOORD1;
out vec4 TEXCOORD2;
out vec4 COLOR0;

void main() {
  gl_Position = i_POSITION0;
  TEXCOORD0 = i_TEXCOORD0;
  TEXCOORD1 = i_TEXCOORD1;
  TEXCOORD2 = i_TEXCOORD2;
  COLOR0 = i_COLOR0;
}
