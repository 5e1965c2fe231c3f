#version 330 core
// Drum meshes turned by the drum rotation (transformMatrix): the world
// point and normal, both texture coordinates, the depth fade and colour.
layout(location = 0) in vec3 i_POSITION0;
layout(location = 1) in vec3 i_NORMAL0;
layout(location = 4) in vec2 i_TEXCOORD0;
layout(location = 5) in vec2 i_TEXCOORD1;
layout(location = 2) in vec4 i_COLOR0;
out vec2 TEXCOORD0;
out vec2 TEXCOORD1;
out vec3 TEXCOORD2;
out vec3 TEXCOORD3;
out vec4 TEXCOORD4;
out vec4 COLOR0;

void main() {
  vec4 w = world4(vec4(i_POSITION0, 1.0));
  gl_Position = clip_transform(w);
  TEXCOORD0 = i_TEXCOORD0;
  TEXCOORD1 = i_TEXCOORD1;
  TEXCOORD2 = w.xyz;
  TEXCOORD3 = rotate3(i_NORMAL0);
  TEXCOORD4 = V.c[6];
  COLOR0 = i_COLOR0;
}
