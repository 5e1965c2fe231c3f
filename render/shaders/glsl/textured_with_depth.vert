#version 330 core
// Colour with the clip position handed on for the depth target.
layout(location = 0) in vec3 i_POSITION0;
layout(location = 2) in vec4 i_COLOR0;
out vec2 TEXCOORD0;
out vec4 TEXCOORD1;
out vec4 COLOR0;

void main() {
  vec4 clip = clip_transform(vec4(i_POSITION0, 1.0));
  gl_Position = clip;
  TEXCOORD0 = vec2(0.0, 0.0);
  TEXCOORD1 = clip;
  COLOR0 = i_COLOR0;
}
