#version 330 core
// Menu model: world point, turned normal and two coordinate pairs for the lighting.
layout(location = 0) in vec3 i_POSITION0;
layout(location = 1) in vec3 i_NORMAL0;
layout(location = 4) in vec2 i_TEXCOORD0;
layout(location = 5) in vec2 i_TEXCOORD1;
layout(location = 2) in vec4 i_COLOR0;
out vec3 NORMAL0;
out vec4 TEXCOORD0;
out vec2 TEXCOORD1;
out vec2 TEXCOORD2;
out vec4 COLOR0;

void main() {
  vec4 w = world4(vec4(i_POSITION0, 1.0));
  gl_Position = clip_transform(w);
  NORMAL0 = -rotate3(i_NORMAL0);
  TEXCOORD0 = w;
  TEXCOORD1 = i_TEXCOORD0;
  TEXCOORD2 = i_TEXCOORD1;
  COLOR0 = i_COLOR0;
}
