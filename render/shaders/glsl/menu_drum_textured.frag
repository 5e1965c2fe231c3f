#version 330 core
// The drum's texture scrolled by the effect time, tinted, fading with the
// distance from the track position.
in vec2 TEXCOORD0;
in vec3 TEXCOORD2;
in vec4 TEXCOORD4;
in vec4 COLOR0;
layout(location = 0) out vec4 o_COLOR0;

void main() {
  vec2 uv = TEXCOORD0 + P.c[6].xy * P.c[11].x;
  vec4 t = texture(s0, uv);
  float d = length(TEXCOORD2 - P.c[4].xyz);
  float fade = 1.0 - sat(safe_div(d - TEXCOORD4.z, TEXCOORD4.w));
  float k = P.c[6].z * fade * (0.5 + 0.5 * sat(P.c[11].z));
  o_COLOR0 = vec4(t.rgb * P.c[5].rgb * COLOR0.rgb, t.a * P.c[5].a * k);
}
