#version 330 core
// Billboards: intensity texture times colour, opaque.
in vec2 TEXCOORD0;
in vec4 COLOR0;
layout(location = 0) out vec4 o_COLOR0;

void main() {
  float t = texture(s0, TEXCOORD0).r;
  o_COLOR0 = vec4(4.0 * t * COLOR0.rgb * COLOR0.a, 1.0);
}
