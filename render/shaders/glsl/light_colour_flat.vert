#version 330 core
// Positions only; every vertex takes lightColour.
layout(location = 0) in vec3 i_POSITION0;
out vec4 COLOR0;

void main() {
  gl_Position = clip_transform(world4(vec4(i_POSITION0, 1.0)));
  COLOR0 = V.c[12];
}
