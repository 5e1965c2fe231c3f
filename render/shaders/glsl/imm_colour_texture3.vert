#version 330 core
// The immediate builder's 3-component positions with a vertex colour and a
// texture coordinate.
layout(location = 0) in vec3 i_POSITION0;
layout(location = 2) in vec4 i_COLOR0;
layout(location = 4) in vec2 i_TEXCOORD0;
out vec4 COLOR0;
out vec2 TEXCOORD0;

void main() {
  gl_Position = clip_transform(vec4(i_POSITION0, 1.0));
  COLOR0 = i_COLOR0;
  TEXCOORD0 = i_TEXCOORD0;
}
