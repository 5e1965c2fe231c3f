#version 330 core
// UI images: texture coordinate, two colours and the depth pair.
layout(location = 0) in vec3 i_POSITION0;
layout(location = 4) in vec2 i_TEXCOORD0;
layout(location = 5) in vec4 i_TEXCOORD1;
layout(location = 6) in vec4 i_TEXCOORD2;
out vec2 TEXCOORD0;
out vec2 TEXCOORD1;
out vec4 TEXCOORD2;
out vec4 TEXCOORD3;

void main() {
  vec4 clip = clip_transform(vec4(i_POSITION0, 1.0));
  gl_Position = clip;
  TEXCOORD0 = vec2(clip.z, clip.w);
  TEXCOORD1 = i_TEXCOORD0;
  TEXCOORD2 = i_TEXCOORD1;
  TEXCOORD3 = i_TEXCOORD2;
}
