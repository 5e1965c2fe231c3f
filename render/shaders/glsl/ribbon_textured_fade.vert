#version 330 core
// Camera-facing ribbons whose width follows a depth ramp.
layout(location = 0) in vec4 i_POSITION0;
layout(location = 1) in vec4 i_NORMAL0;
layout(location = 2) in vec4 i_COLOR0;
layout(location = 4) in vec2 i_TEXCOORD0;
out vec3 TEXCOORD0;
out vec4 COLOR0;

void main() {
  vec4 fade = V.c[6];
  vec4 view = V.c[5];  // viewDirection
  float g = sat((abs(clip_transform(vec4(i_POSITION0.xyz, 1.0)).z) - fade.x) / fade.y);
  vec3 side = normalize(cross(i_NORMAL0.xyz, view.xyz));
  vec3 p = i_POSITION0.xyz + side * i_POSITION0.w * i_NORMAL0.w * (fade.z + (fade.w - fade.z) * g);
  gl_Position = clip_transform(vec4(p, 1.0));
  TEXCOORD0 = vec3(i_TEXCOORD0, g);
  COLOR0 = vec4(i_COLOR0.rgb * i_COLOR0.a, i_COLOR0.a * i_COLOR0.a);
}
