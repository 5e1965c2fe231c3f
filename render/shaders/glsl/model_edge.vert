#version 330 core
// Model view edge quads, already placed: the across coordinate (the position's w) gives the soft profile.
layout(location = 0) in vec4 i_POSITION0;
layout(location = 2) in vec4 i_COLOR0;
out vec4 COLOR0;
out vec2 COLOR1;

void main() {
  gl_Position = clip_transform(vec4(i_POSITION0.xyz, 1.0));
  COLOR0 = i_COLOR0;
  COLOR1 = vec2(i_POSITION0.w, 0.0);
}
