#version 330 core
// Weighted sum of eight images.
in vec2 COLOR0;
layout(location = 0) out vec4 o_COLOR0;

void main() {
  vec4 p1 = P.c[4];
  vec4 p2 = P.c[5];
  vec2 uv = COLOR0;
  o_COLOR0 = texture(s0, uv) * p1.x + texture(s1, uv) * p1.y + texture(s2, uv) * p1.z + texture(s3, uv) * p1.w +
             texture(s4, uv) * p2.x + texture(s5, uv) * p2.y + texture(s6, uv) * p2.z + texture(s7, uv) * p2.w;
}
