#version 330 core
// Grid lines in world space: brightness and rim by lineParameters, depth fade by gridFadeParameters.
layout(location = 0) in vec3 i_POSITION0;
layout(location = 1) in vec3 i_NORMAL0;
layout(location = 4) in vec4 i_TEXCOORD0;
layout(location = 2) in vec4 i_COLOR0;
out vec4 TEXCOORD0;
out vec4 TEXCOORD1;
out vec4 COLOR0;

void main() {
  vec4 fade = V.c[6];
  vec4 line = V.c[7];  // lineParameters
  vec4 clip = clip_transform(vec4(i_POSITION0, 1.0));
  gl_Position = clip;
  TEXCOORD0 = vec4(clip.z, clip.w, 0.0, 0.0);
  float f = depth_fade(clip.z, fade.z, fade.w);
  TEXCOORD1 = vec4(screen_map(i_POSITION0), max(f, 0.0) * i_TEXCOORD0.x * i_TEXCOORD0.z, i_TEXCOORD0.w);
  float b = line.y + (3.0 * line.y - line.y) * (1.0 - i_TEXCOORD0.x);
  COLOR0 = i_COLOR0 * b * rim_term(i_POSITION0, i_NORMAL0, line.x * i_TEXCOORD0.x);
}
