#version 330 core
// Point sprite: intensity texture, squared and capped, times colour and fade.
in vec4 TEXCOORD0;
in vec4 COLOR0;
layout(location = 0) out vec4 o_COLOR0;

void main() {
  float t = 4.0 * texture(s0, TEXCOORD0.xy).r;
  o_COLOR0 = vec4(0.5 * COLOR0.rgb * COLOR0.a * min(t * t, 16.0) * TEXCOORD0.z, TEXCOORD0.z);
}
