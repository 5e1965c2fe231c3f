#version 330 core
// Billboards whose size follows a depth ramp.
layout(location = 0) in vec3 i_POSITION0;
layout(location = 1) in vec4 i_NORMAL0;
layout(location = 2) in vec4 i_COLOR0;
layout(location = 4) in vec2 i_TEXCOORD0;
out vec3 TEXCOORD0;
out vec3 COLOR0;

void main() {
  vec4 fade = V.c[6];
  vec4 axis1 = V.c[7];
  vec4 axis2 = V.c[8];
  float g = sat((abs(clip_transform(vec4(i_POSITION0, 1.0)).z) - fade.x) / fade.y);
  float size = i_NORMAL0.w * (fade.z + (fade.w - fade.z) * g);
  vec3 p = i_POSITION0 + (i_NORMAL0.x * axis1.xyz + i_NORMAL0.y * axis2.xyz) * size;
  gl_Position = clip_transform(vec4(p, 1.0));
  TEXCOORD0 = vec3(i_TEXCOORD0, g);
  COLOR0 = i_COLOR0.rgb * i_COLOR0.a;
}
