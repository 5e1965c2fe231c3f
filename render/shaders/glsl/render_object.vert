#version 330 core
// Render-object batches: the normal slot carries the point that transformMatrix places, the position an offset from it.
layout(location = 0) in vec3 i_POSITION0;
layout(location = 1) in vec3 i_NORMAL0;
layout(location = 4) in vec2 i_TEXCOORD0;
layout(location = 2) in vec4 i_COLOR0;
out vec2 TEXCOORD0;
out vec4 TEXCOORD1;

void main() {
  vec4 q = world4(vec4(i_NORMAL0, 1.0));
  gl_Position = clip_transform(vec4(i_POSITION0 + q.xyz, q.w));
  TEXCOORD0 = i_TEXCOORD0;
  TEXCOORD1 = i_COLOR0;
}
