#version 330 core
// Animated distortion: the first texture read through offsets from the second.
in vec4 TEXCOORD0;
in vec4 TEXCOORD1;
in vec3 TEXCOORD2;
in vec3 TEXCOORD3;
layout(location = 0) out vec4 o_COLOR0;

void main() {
  vec4 a0 = P.c[12];  // animatedModelParams0
  vec4 a1 = P.c[13];  // animatedModelParams1
  vec2 o = texture(s1, TEXCOORD1.zw).xy * 2.0 - 1.0;
  vec4 c = texture(s0, TEXCOORD1.xy + o * a0.x);
  float v = abs(dot(normalize(TEXCOORD3), normalize(TEXCOORD2)));
  float w = mix(a0.y, a0.z, 1.0 - v);
  o_COLOR0 = vec4(c.r * a1.rgb * w * TEXCOORD0.a, 0.0);
}
