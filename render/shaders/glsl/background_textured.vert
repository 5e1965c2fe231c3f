#version 330 core
// Background geometry displaced along two axes and pulled towards the viewer.
layout(location = 0) in vec3 i_POSITION0;
layout(location = 1) in vec4 i_NORMAL0;
layout(location = 2) in vec4 i_COLOR0;
layout(location = 4) in vec2 i_TEXCOORD0;
out vec2 TEXCOORD0;
out vec4 COLOR0;

void main() {
  vec4 axis1 = V.c[7];  // backgroundParameters1
  vec4 axis2 = V.c[8];  // backgroundParameters2
  vec3 w = viewer_pull(world3(i_POSITION0) + (i_NORMAL0.x * axis1.xyz + i_NORMAL0.y * axis2.xyz) * i_NORMAL0.w);
  gl_Position = clip_transform(vec4(w, 1.0));
  TEXCOORD0 = i_TEXCOORD0;
  COLOR0 = i_COLOR0;
}
