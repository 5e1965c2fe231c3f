#version 330 core
// Strip quads: vertex colour, faded across the strip by the first texture coordinate.
layout(location = 0) in vec4 i_POSITION0;
layout(location = 2) in vec4 i_COLOR0;
layout(location = 5) in vec4 i_TEXCOORD1;
out vec4 COLOR0;
out float COLOR1;

void main() {
  gl_Position = clip_transform(vec4(i_POSITION0.xyz, 1.0));
  COLOR0 = i_COLOR0;
  COLOR1 = i_TEXCOORD1.x * 2.0 - 1.0;
}
