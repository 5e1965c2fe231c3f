#version 330 core
// Glow whose coordinates are mapped from the position.
layout(location = 0) in vec4 i_POSITION0;
layout(location = 4) in vec4 i_TEXCOORD0;
layout(location = 2) in vec4 i_COLOR0;
out vec4 TEXCOORD0;
out vec4 COLOR0;

void main() {
  gl_Position = clip_transform(world4(i_POSITION0));
  TEXCOORD0 = vec4(screen_map(i_POSITION0.xyz), i_TEXCOORD0.z, i_TEXCOORD0.w);
  COLOR0 = i_COLOR0;
}
