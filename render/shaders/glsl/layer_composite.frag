#version 330 core
// Final composition of background and foreground with their blooms, shadow and exposure.
in vec2 COLOR0;
layout(location = 0) out vec4 o_COLOR0;

void main() {
  vec2 bg_contrast = P.c[0].xy;  // gBgContrast
  vec2 fg_contrast = P.c[1].xy;  // gFgContrast
  float exposure = P.c[2].x;     // gExposure
  vec4 shadow = P.c[3];          // gShadow
  vec2 uv = COLOR0;
  vec3 bg = texture(s0, uv).rgb * bg_contrast.x + texture(s1, uv).rgb * bg_contrast.y;
  vec3 fg = texture(s2, uv).rgb * fg_contrast.x + texture(s3, uv).rgb * fg_contrast.y;
  float m = 1.0 - sat(max(fg.r, max(fg.g, fg.b)));
  float sh = sat(m * m * shadow.x + shadow.y);
  vec3 base = sat(fg + bg);
  vec3 lit = sat(bg * (sh * sh * sh) + fg);
  float k = sat(shadow.z * (sat(fg.r) + sat(fg.g) + sat(fg.b)));
  o_COLOR0 = vec4(xpow(mix(base, lit, k), exposure), 0.0);
}
