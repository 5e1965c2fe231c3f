#version 330 core
// Path ribbon strips: the vertex as written, both texture pairs in one
// four-float coordinate, the colour and the end fade.
layout(location = 0) in vec3 i_POSITION0;
layout(location = 4) in vec4 i_TEXCOORD0;
layout(location = 2) in vec4 i_COLOR0;
out vec4 TEXCOORD0;
out vec4 COLOR0;

void main() {
  gl_Position = clip_transform(vec4(i_POSITION0, 1.0));
  TEXCOORD0 = i_TEXCOORD0;
  COLOR0 = i_COLOR0;
}
