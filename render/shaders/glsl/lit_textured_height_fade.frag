#version 330 core
// Menu textured model: two reads blended, a key-light rim, faded by a band along v (clipPlanes).
in vec4 NORMAL0;
in vec2 TEXCOORD0;
in vec2 TEXCOORD1;
in vec4 TEXCOORD2;
layout(location = 0) out vec4 o_COLOR0;

void main() {
  vec4 p1 = P.c[4];
  vec4 p2 = P.c[5];
  vec4 p3 = P.c[6];
  vec4 clip = P.c[11];  // clipPlanes
  vec4 m = mix(texture(s0, TEXCOORD1), texture(s0, TEXCOORD0), clip.z);
  vec3 n = safe_normalize(NORMAL0.xyz);
  float dk = sat(dot(n, safe_normalize(p1.xyz - TEXCOORD2.xyz)));
  float r = xpow(1.0 - dk, p3.x) * p3.y;
  float q = p2.a * m.a * r;
  // A zero band width puts every pixel in the band's middle.
  float band = 10.0 - abs(min(safe_div(clip.x - TEXCOORD0.y, clip.y), 9.0));
  o_COLOR0 = vec4(p2.rgb * m.rgb * r * p3.z * q * NORMAL0.w * max(band, 0.0), NORMAL0.w * sat(band));
}
