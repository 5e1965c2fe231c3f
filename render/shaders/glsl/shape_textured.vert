#version 330 core
// Shape geometry pushed along its normal by gridFadeParameters.x, pulled towards the viewer.
layout(location = 0) in vec3 i_POSITION0;
layout(location = 1) in vec4 i_NORMAL0;
layout(location = 2) in vec4 i_COLOR0;
layout(location = 4) in vec2 i_TEXCOORD0;
out vec2 TEXCOORD0;
out vec4 COLOR0;

void main() {
  vec4 fade = V.c[6];
  vec3 w = viewer_pull(world3(i_POSITION0 + i_NORMAL0.xyz * i_NORMAL0.w * fade.x));
  gl_Position = clip_transform(vec4(w, 1.0));
  TEXCOORD0 = i_TEXCOORD0;
  COLOR0 = i_COLOR0;
}
