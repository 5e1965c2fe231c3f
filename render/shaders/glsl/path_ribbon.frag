#version 330 core
// Path ribbons: the strip texture scrolled along the path, lit inside the
// travelling window of the second texture, faded at the path's ends and by
// the opacity, times the glow (c4: tail, head, opacity, scroll; c5: glow).
in vec4 TEXCOORD0;
in vec4 COLOR0;
layout(location = 0) out vec4 o_COLOR0;

void main() {
  vec4 k = P.c[4];
  vec4 a = texture(s0, vec2(TEXCOORD0.x + k.w, TEXCOORD0.y));
  vec4 b = texture(s1, TEXCOORD0.zw);
  float f = COLOR0.a * k.z * P.c[5].x;
  o_COLOR0 = vec4(a.rgb * b.rgb * COLOR0.rgb * f, a.a * b.a * f);
}
