#version 330 core
// Billboards spanned by backgroundParameters1 and 2, sized by the fourth position component.
layout(location = 0) in vec4 i_POSITION0;
layout(location = 4) in vec4 i_TEXCOORD0;
layout(location = 2) in vec4 i_COLOR0;
out vec2 TEXCOORD0;
out vec4 COLOR0;

void main() {
  vec4 axis1 = V.c[7];
  vec4 axis2 = V.c[8];
  vec3 p = i_POSITION0.xyz + (i_TEXCOORD0.z * axis1.xyz + i_TEXCOORD0.w * axis2.xyz) * i_POSITION0.w;
  gl_Position = clip_transform(vec4(p, 1.0));
  TEXCOORD0 = i_TEXCOORD0.xy;
  COLOR0 = i_COLOR0;
}
