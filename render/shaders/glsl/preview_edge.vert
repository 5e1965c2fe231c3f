#version 330 core
// The shape preview's edge ribbons: corners already in world space and
// spread across the ribbon, the side value in the fourth position
// component, the edge colour.
layout(location = 0) in vec4 i_POSITION0;
layout(location = 2) in vec4 i_COLOR0;
out vec4 COLOR0;
out vec2 COLOR1;

void main() {
  gl_Position = clip_transform(vec4(i_POSITION0.xyz, 1.0));
  COLOR0 = i_COLOR0;
  COLOR1 = vec2(i_POSITION0.w, 0.0);
}
