#version 330 core
// Vertex colour, with the fourth position component handed on for the fade.
layout(location = 0) in vec4 i_POSITION0;
layout(location = 2) in vec4 i_COLOR0;
out vec4 COLOR0;
out float COLOR1;

void main() {
  gl_Position = clip_transform(vec4(i_POSITION0.xyz, 1.0));
  COLOR0 = i_COLOR0;
  COLOR1 = i_POSITION0.w;
}
