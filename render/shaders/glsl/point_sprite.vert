#version 330 core
// Camera-facing point sprites spanned by screenLeft and screenUp.
layout(location = 0) in vec3 i_POSITION0;
layout(location = 1) in vec3 i_NORMAL0;
layout(location = 4) in vec4 i_TEXCOORD0;
layout(location = 2) in vec4 i_COLOR0;
out vec4 TEXCOORD0;
out vec4 COLOR0;

void main() {
  vec4 fade = V.c[6];
  vec4 point = V.c[7];  // pointParameters
  vec4 left = V.c[8];   // screenLeft
  vec4 up = V.c[9];     // screenUp
  vec3 p = i_POSITION0;
  vec4 t = i_TEXCOORD0;
  float s = t.z + t.z * t.w * point.z;
  vec3 corner = p + (2.0 * t.x - 1.0) * left.xyz * s + (2.0 * t.y - 1.0) * up.xyz * s;
  gl_Position = clip_transform(vec4(corner, 1.0));
  float f = depth_fade(clip_transform(vec4(p, 1.0)).z, fade.z, fade.w);
  TEXCOORD0 = vec4(t.x, t.y, t.z * max(f, 0.0), t.w);
  COLOR0 = i_COLOR0 * (rim_term(p, i_NORMAL0, point.x) * point.y + t.w * point.w);
}
