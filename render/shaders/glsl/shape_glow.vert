#version 330 core
// Shape geometry pulled towards the viewer, with its depth pair.
layout(location = 0) in vec3 i_POSITION0;
layout(location = 4) in vec4 i_TEXCOORD0;
layout(location = 2) in vec4 i_COLOR0;
out vec4 TEXCOORD0;
out vec4 TEXCOORD1;
out vec4 COLOR0;

void main() {
  vec3 w = viewer_pull(world3(i_POSITION0));
  vec4 clip = clip_transform(vec4(w, 1.0));
  gl_Position = clip;
  TEXCOORD0 = vec4(clip.z, clip.w, 0.0, 0.0);
  TEXCOORD1 = i_TEXCOORD0;
  COLOR0 = i_COLOR0;
}
