#version 330 core
// Ribbons: intensity texture through a power curve chosen by the depth ramp.
in vec3 TEXCOORD0;
in vec4 COLOR0;
layout(location = 0) out vec4 o_COLOR0;

void main() {
  vec4 p1 = P.c[4];
  float t = texture(s0, TEXCOORD0.xy).r;
  float a = mix(p1.x, p1.z, TEXCOORD0.z);
  float e = mix(p1.y, p1.w, TEXCOORD0.z);
  o_COLOR0 = vec4(xpow(a * t, e) * COLOR0.rgb, COLOR0.a);
}
