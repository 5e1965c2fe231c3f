#version 330 core
// Camera-facing ribbon with a premultiplied colour.
layout(location = 0) in vec4 i_POSITION0;
layout(location = 4) in vec4 i_TEXCOORD0;
layout(location = 2) in vec4 i_COLOR0;
out vec4 COLOR0;

void main() {
  vec4 view = V.c[5];  // viewDirection
  vec3 side = normalize(cross(i_TEXCOORD0.xyz, view.xyz));
  vec3 p = i_POSITION0.xyz + side * i_POSITION0.w * i_TEXCOORD0.w;
  gl_Position = clip_transform(vec4(p, 1.0));
  COLOR0 = vec4(i_COLOR0.rgb * i_COLOR0.a, i_POSITION0.w);
}
