#version 330 core
// The immediate builder's 3-component positions with a texture coordinate.
layout(location = 0) in vec3 i_POSITION0;
layout(location = 4) in vec2 i_TEXCOORD0;
out vec2 TEXCOORD0;

void main() {
  gl_Position = clip_transform(vec4(i_POSITION0, 1.0));
  TEXCOORD0 = i_TEXCOORD0;
}
