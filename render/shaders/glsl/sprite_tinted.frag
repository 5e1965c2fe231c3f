#version 330 core
// Sprite: texture times colour.
in vec4 TEXCOORD0;
in vec4 TEXCOORD1;
in vec4 COLOR0;
layout(location = 0) out vec4 o_COLOR0;

void main() {
  vec4 t = texture(s0, TEXCOORD1.zw);
  o_COLOR0 = vec4(t.rgb * COLOR0.rgb * TEXCOORD0.z, t.a * COLOR0.a * TEXCOORD0.z);
}
