#version 330 core
// Menu image: texture times colour at half intensity, opaque.
in vec2 TEXCOORD1;
in vec4 TEXCOORD2;
layout(location = 0) out vec4 o_COLOR0;

void main() {
  vec4 t = texture(s0, TEXCOORD1);
  o_COLOR0 = vec4(0.5 * t.rgb * TEXCOORD2.rgb * TEXCOORD2.a, 1.0);
}
