#version 330 core
// One background layer: texture times colour raised to a power, opaque.
in vec2 TEXCOORD0;
in vec4 TEXCOORD1;
layout(location = 0) out vec4 o_COLOR0;

void main() {
  vec4 t = texture(s0, TEXCOORD0);
  o_COLOR0 = vec4(xpow(t.rgb * TEXCOORD1.rgb, TEXCOORD1.a), 1.0);
}
