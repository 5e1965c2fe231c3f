#version 330 core
// Sky centred on the viewer with two texture layers.
layout(location = 0) in vec3 i_POSITION0;
layout(location = 4) in vec2 i_TEXCOORD0;
layout(location = 5) in vec3 i_TEXCOORD1;
out vec4 TEXCOORD0;
out vec4 TEXCOORD1;
out vec4 TEXCOORD2;

void main() {
  vec4 layer1 = V.c[7];  // backgroundParameters1
  vec4 layer2 = V.c[8];  // backgroundParameters2
  vec4 layer3 = V.c[9];  // backgroundParameters3
  gl_Position = clip_transform(vec4(i_POSITION0 + V.c[4].xyz, 1.0));
  TEXCOORD0 = vec4(i_TEXCOORD0 * layer2.x, i_TEXCOORD0 * layer2.w);
  TEXCOORD1 = vec4(i_TEXCOORD1 * layer1.xyz * layer2.y, layer2.z);
  TEXCOORD2 = layer3;
}
