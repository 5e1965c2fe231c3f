#version 330 core
// Camera-facing ribbon with a depth fade.
layout(location = 0) in vec4 i_POSITION0;
layout(location = 4) in vec3 i_TEXCOORD0;
layout(location = 2) in vec4 i_COLOR0;
out vec4 COLOR0;
out vec2 COLOR1;

void main() {
  vec4 fade = V.c[6];
  vec4 view = V.c[5];  // viewDirection
  vec3 side = normalize(cross(i_TEXCOORD0, view.xyz));
  vec3 p = i_POSITION0.xyz + side * i_POSITION0.w * i_COLOR0.a - view.xyz * 0.15;
  vec4 clip = clip_transform(vec4(p, 1.0));
  gl_Position = clip;
  float f = max(depth_fade(clip.z, fade.z, fade.w), 0.0);
  COLOR0 = vec4(i_COLOR0.rgb * f, f);
  COLOR1 = vec2(i_POSITION0.w, f);
}
