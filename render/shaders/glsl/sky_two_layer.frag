#version 330 core
// Two-layer sky mixed by the second layer, raised to a power, opaque.
in vec4 TEXCOORD0;
in vec4 TEXCOORD1;
in vec4 TEXCOORD2;
layout(location = 0) out vec4 o_COLOR0;

void main() {
  vec4 a = texture(s0, TEXCOORD0.xy);
  vec4 b = texture(s1, TEXCOORD0.zw);
  float k = b.r * TEXCOORD2.a;
  vec3 c = mix(a.rgb * TEXCOORD1.rgb, b.rgb * TEXCOORD2.rgb, k);
  o_COLOR0 = vec4(xpow(c, TEXCOORD1.a), 1.0);
}
