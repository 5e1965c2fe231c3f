#version 330 core
// UI image with two colours mixed by the texture channels.
in vec2 TEXCOORD1;
in vec4 TEXCOORD2;
in vec4 TEXCOORD3;
layout(location = 0) out vec4 o_COLOR0;

void main() {
  vec4 t = texture(s0, TEXCOORD1);
  float g = t.g * TEXCOORD2.a;
  vec3 rgb = t.r * g * TEXCOORD2.rgb + t.a * TEXCOORD3.a * t.b * TEXCOORD3.rgb * (1.0 - g);
  o_COLOR0 = vec4(rgb, t.a * TEXCOORD3.a);
}
