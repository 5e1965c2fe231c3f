#version 330 core
// Sprite texture displaced by a ring-shaped wave.
in vec4 TEXCOORD0;
in vec4 TEXCOORD1;
in vec4 TEXCOORD2;
in vec4 COLOR0;
layout(location = 0) out vec4 o_COLOR0;

void main() {
  vec4 p1 = P.c[4];
  vec2 m = (TEXCOORD2.xy + TEXCOORD2.zw) / 2.0;
  vec2 d = vec2((TEXCOORD1.z - m.x) * 1.77778, TEXCOORD1.w - m.y);
  // A zero radius scale or falloff gives no wave rather than an undefined one.
  float r = safe_div(length(d), 0.002 * TEXCOORD0.x);
  float u = COLOR0.x * COLOR0.z - r;
  float s1 = sat(1.0 - safe_div(r, p1.y));
  float s2 = sat(u * COLOR0.y / 3.0);
  float w = u * COLOR0.y < 0.0 ? 0.0 : xsin(u * COLOR0.y);
  float e = exp2(-1.4427 * p1.x * (COLOR0.x * COLOR0.z * COLOR0.w - r));
  float o = w * TEXCOORD0.z * (s2 * s2 * (3.0 - 2.0 * s2)) * e * (s1 * s1 * (3.0 - 2.0 * s1));
  vec4 t = texture(s0, TEXCOORD1.zw + vec2(o * p1.z));
  o_COLOR0 = vec4(t.rgb, o > 0.0 ? TEXCOORD0.a : 0.0);
}
