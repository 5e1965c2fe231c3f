#version 330 core
// Render-object batches: texture times the vertex colour.
in vec2 TEXCOORD0;
in vec4 TEXCOORD1;
layout(location = 0) out vec4 o_COLOR0;

void main() {
  vec4 t = texture(s0, TEXCOORD0);
  o_COLOR0 = vec4(t.rgb * TEXCOORD1.rgb * TEXCOORD1.a, t.a * TEXCOORD1.a);
}
