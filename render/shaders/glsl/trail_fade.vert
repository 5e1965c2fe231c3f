#version 330 core
// Vertex colour with the fourth position component for the power fade.
layout(location = 0) in vec4 i_POSITION0;
layout(location = 2) in vec4 i_COLOR0;
out vec4 TEXCOORD0;
out vec2 TEXCOORD1;

void main() {
  gl_Position = clip_transform(vec4(i_POSITION0.xyz, 1.0));
  TEXCOORD0 = i_COLOR0;
  TEXCOORD1 = vec2(i_POSITION0.w, 1.0);
}
