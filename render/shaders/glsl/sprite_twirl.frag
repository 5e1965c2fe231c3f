#version 330 core
// Sprite texture coordinate rotated about the sprite centre inside a radius.
in vec4 TEXCOORD0;
in vec4 TEXCOORD1;
in vec4 TEXCOORD2;
in vec4 COLOR0;
layout(location = 0) out vec4 o_COLOR0;

void main() {
  vec2 m = (TEXCOORD2.xy + TEXCOORD2.zw) / 2.0;
  vec2 d = vec2(TEXCOORD1.z - m.x, TEXCOORD1.w - m.y);
  // A zero radius scale leaves every pixel at the centre's radius 0.
  float r = safe_div(length(d), 0.002 * TEXCOORD0.x);
  if (r < COLOR0.y) {
    float q = (COLOR0.y - r) / COLOR0.y;
    float a = 1.27324 * 6.2831853 * COLOR0.w * q * q;
    float sa = xsin(a), ca = xcos(a);
    d = vec2(d.x * ca - d.y * sa, d.x * sa + d.y * ca);
  }
  o_COLOR0 = vec4(texture(s0, m + d).rgb, TEXCOORD0.a);
}
