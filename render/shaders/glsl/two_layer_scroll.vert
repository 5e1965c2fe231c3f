#version 330 core
// Two scrolled layers with a premultiplied colour.
layout(location = 0) in vec3 i_POSITION0;
layout(location = 4) in vec4 i_TEXCOORD0;
layout(location = 2) in vec4 i_COLOR0;
out vec4 TEXCOORD0;
out vec4 TEXCOORD1;

void main() {
  gl_Position = clip_transform(vec4(i_POSITION0, 1.0));
  TEXCOORD0 = i_TEXCOORD0;
  TEXCOORD1 = vec4(i_COLOR0.rgb * i_COLOR0.a, 0.0);
}
