#version 330 core
// UI image, premultiplied, faded by depth (postProcessParameters1).
in vec2 TEXCOORD0;
in vec2 TEXCOORD1;
in vec4 TEXCOORD2;
layout(location = 0) out vec4 o_COLOR0;

void main() {
  vec4 p1 = P.c[4];
  vec4 t = texture(s0, TEXCOORD1);
  float h = sat(1.0 - (TEXCOORD0.x / TEXCOORD0.y - p1.x) * p1.y);
  float a = t.a * TEXCOORD2.a * h;
  o_COLOR0 = vec4(t.rgb * TEXCOORD2.rgb * a, a);
}
