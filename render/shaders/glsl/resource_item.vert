#version 330 core
// Model with texture coordinates scrolled by animatedModelParams.
layout(location = 0) in vec3 i_POSITION0;
layout(location = 1) in vec3 i_NORMAL0;
layout(location = 2) in vec4 i_COLOR0;
layout(location = 4) in vec4 i_TEXCOORD0;
out vec4 TEXCOORD0;
out vec4 TEXCOORD1;
out vec3 TEXCOORD2;
out vec3 TEXCOORD3;

void main() {
  vec4 scroll = V.c[22];  // animatedModelParams
  vec4 w = world4(vec4(i_POSITION0, 1.0));
  gl_Position = clip_transform(w);
  TEXCOORD0 = i_COLOR0;
  TEXCOORD1 = i_TEXCOORD0 + scroll.xyxy;
  TEXCOORD2 = V.c[4].xyz - w.xyz;
  TEXCOORD3 = rotate3(i_NORMAL0);
}
