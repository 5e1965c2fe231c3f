#version 330 core
// Placed by transformMatrix: position xyz with a coordinate in w, colour.
layout(location = 0) in vec4 i_POSITION0;
layout(location = 2) in vec4 i_COLOR0;
out vec2 TEXCOORD0;
out vec4 COLOR0;

void main() {
  gl_Position = clip_transform(world4(vec4(i_POSITION0.xyz, 1.0)));
  TEXCOORD0 = vec2(i_POSITION0.w, 0.0);
  COLOR0 = i_COLOR0;
}
