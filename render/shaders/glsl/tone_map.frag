#version 330 core
// Tone mapping: optional desaturation and tone curve, plus two weighted images.
in vec2 COLOR0;
layout(location = 0) out vec4 o_COLOR0;

void main() {
  vec4 p1 = P.c[4];
  vec4 p2 = P.c[5];
  vec2 uv = COLOR0;
  vec4 c = texture(s0, uv);
  vec4 b1 = texture(s1, uv);
  vec4 b2 = texture(s2, uv);
  float l = texture(s3, uv).x;
  if (p2.x > 0.001) {
    float y = 0.2125 * c.r + 0.7154 * c.g + 0.0721 * c.b;
    float k = sat(1.0 - (0.243902 * l + 0.365854));
    c.rgb = mix(c.rgb, y * vec3(1.05, 0.97, 1.27), k);
  }
  if (p2.y > 0.001) {
    float s = p1.x / (l + 0.001);
    c.rgb = c.rgb * s / (1.0 + c.rgb * s);
  }
  o_COLOR0 = c + b1 * p2.z + b2 * p2.w;
}
