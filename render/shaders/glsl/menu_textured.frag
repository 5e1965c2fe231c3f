#version 330 core
// Menu texture times colour, premultiplied.
in vec2 TEXCOORD0;
in vec4 COLOR0;
layout(location = 0) out vec4 o_COLOR0;

void main() {
  vec4 t = texture(s0, TEXCOORD0);
  float a = t.a * COLOR0.a;
  o_COLOR0 = vec4(t.rgb * COLOR0.rgb * a, a);
}
