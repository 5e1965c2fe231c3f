#version 330 core
// Up to 46 ribbons per draw: matrix and colour from transformTable and colourTable by instance number.
layout(location = 0) in vec4 i_POSITION0;
layout(location = 1) in vec4 i_NORMAL0;
layout(location = 2) in vec3 i_COLOR0;
out vec4 COLOR0;
out vec2 COLOR1;

void main() {
  vec4 fade = V.c[6];
  vec4 view = V.c[5];  // viewDirection
  int i = instance_number(i_NORMAL0.w);
  vec4 m0 = V.c[16 + 4 * i];
  vec4 m1 = V.c[17 + 4 * i];
  vec4 m2 = V.c[18 + 4 * i];
  vec4 m3 = V.c[19 + 4 * i];
  vec4 tint = V.c[200 + i];
  vec3 p = i_POSITION0.xyz;
  vec3 w = p.x * m0.xyz + p.y * m1.xyz + p.z * m2.xyz + m3.xyz;
  vec3 d = i_NORMAL0.x * m0.xyz + i_NORMAL0.y * m1.xyz + i_NORMAL0.z * m2.xyz;
  vec3 side = normalize(cross(d, view.xyz)) * i_POSITION0.w;
  vec4 clip = clip_transform(vec4(w + side * fade.x - view.xyz * 0.15, 1.0));
  gl_Position = clip;
  float f = max(depth_fade(clip.z, fade.z, fade.w), 0.0);
  COLOR0 = vec4(fade.y * i_COLOR0 * tint.rgb * tint.a * f, f);
  COLOR1 = vec2(i_POSITION0.w, 0.0);
}
