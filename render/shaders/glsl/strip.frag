#version 330 core
// Strips in borrowed buffers: the texture shifted by c4's first two values,
// times the vertex colour and its end fade.
in vec4 TEXCOORD0;
in vec4 COLOR0;
layout(location = 0) out vec4 o_COLOR0;

void main() {
  vec4 k = P.c[4];
  vec4 a = texture(s0, TEXCOORD0.xy + k.xy);
  o_COLOR0 = vec4(a.rgb * COLOR0.rgb * COLOR0.a, a.a * COLOR0.a);
}
