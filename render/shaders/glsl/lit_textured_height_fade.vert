#version 330 core
// Menu textured model: turned normal with the depth fade, coordinates and world point.
layout(location = 0) in vec3 i_POSITION0;
layout(location = 1) in vec3 i_NORMAL0;
layout(location = 4) in vec2 i_TEXCOORD0;
layout(location = 5) in vec2 i_TEXCOORD1;
out vec4 NORMAL0;
out vec2 TEXCOORD0;
out vec2 TEXCOORD1;
out vec4 TEXCOORD2;

void main() {
  vec4 fade = V.c[6];
  vec4 w = world4(vec4(i_POSITION0, 1.0));
  vec4 clip = clip_transform(w);
  gl_Position = clip;
  NORMAL0 = vec4(rotate3(i_NORMAL0), max(depth_fade(clip.z, fade.z, fade.w), 0.0));
  TEXCOORD0 = i_TEXCOORD0;
  TEXCOORD1 = i_TEXCOORD1;
  TEXCOORD2 = w;
}
