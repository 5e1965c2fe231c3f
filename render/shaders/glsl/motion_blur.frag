#version 330 core
// Motion blur: 15 reads along the offset from the second texture, or the offsets themselves.
in vec2 COLOR0;
layout(location = 0) out vec4 o_COLOR0;

void main() {
  vec4 p1 = P.c[4];
  vec2 uv = COLOR0;
  vec2 v = texture(s1, uv).xy;
  vec4 s = texture(s0, uv);
  vec2 q = uv + v;
  for (int k = 0; k < 14; ++k) {
    s += texture(s0, q);
    q += v;
  }
  o_COLOR0 = p1.x == 0.0 ? s * 0.0666667 : vec4(v * 1000.0, 0.0, 0.0);
}
