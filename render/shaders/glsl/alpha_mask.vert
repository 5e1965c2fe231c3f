#version 330 core
// Colour and texture coordinate for an alpha-masked draw.
layout(location = 0) in vec4 i_POSITION0;
layout(location = 2) in vec4 i_COLOR0;
layout(location = 4) in vec2 i_TEXCOORD0;
out vec4 TEXCOORD0;
out vec2 TEXCOORD1;

void main() {
  gl_Position = clip_transform(i_POSITION0);
  TEXCOORD0 = i_COLOR0;
  TEXCOORD1 = i_TEXCOORD0;
}
