#version 330 core
// One background texture layer on placed geometry.
layout(location = 0) in vec3 i_POSITION0;
layout(location = 4) in vec2 i_TEXCOORD0;
layout(location = 5) in vec3 i_TEXCOORD1;
out vec2 TEXCOORD0;
out vec4 TEXCOORD1;

void main() {
  vec4 layer1 = V.c[7];  // backgroundParameters1
  vec4 layer2 = V.c[8];  // backgroundParameters2
  gl_Position = clip_transform(world4(vec4(i_POSITION0, 1.0)));
  TEXCOORD0 = i_TEXCOORD0;
  TEXCOORD1 = vec4(i_TEXCOORD1 * layer1.xyz * layer2.y, layer2.z);
}
