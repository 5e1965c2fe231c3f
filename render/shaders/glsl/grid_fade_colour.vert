#version 330 core
// Vertex colour with the grid depth fade in the texture coordinate.
layout(location = 0) in vec4 i_POSITION0;
layout(location = 4) in vec4 i_TEXCOORD0;
layout(location = 2) in vec4 i_COLOR0;
out vec4 TEXCOORD0;
out vec4 COLOR0;

void main() {
  vec4 fade = V.c[6];
  vec4 clip = clip_transform(i_POSITION0);
  gl_Position = clip;
  TEXCOORD0 = vec4(i_TEXCOORD0.x, i_TEXCOORD0.y, sat(depth_fade(clip.z, fade.x, fade.y)), i_TEXCOORD0.w);
  COLOR0 = i_COLOR0;
}
