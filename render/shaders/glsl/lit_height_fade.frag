#version 330 core
// Menu model lit by a key, two fill lights and a rim, faded by a band along v (clipPlanes).
in vec3 NORMAL0;
in vec4 TEXCOORD0;
in vec2 TEXCOORD1;
in vec4 COLOR0;
layout(location = 0) out vec4 o_COLOR0;

void main() {
  vec4 p1 = P.c[4];
  vec4 p2 = P.c[5];
  vec4 p3 = P.c[6];
  vec4 row0 = P.c[7];  // postProcessParameters4
  vec4 row1 = P.c[8];
  vec4 row2 = P.c[9];
  vec4 row3 = P.c[10];
  vec4 clip = P.c[11];  // clipPlanes
  // Zero-length vectors normalise to zero: no light instead of an undefined one.
  vec3 n = safe_normalize(NORMAL0);
  vec3 w = TEXCOORD0.xyz;
  float d = dot(n, safe_normalize(p2.xyz - w));
  float dk = sat(d);
  vec3 f1 = vec3(row0.z, row1.z, row2.z);
  vec3 f2 = vec3(row0.w, row1.w, row2.w);
  float fill = xpow(sat(dot(n, safe_normalize(f1 - w))), clip.y) * row3.z +
               xpow(sat(dot(n, safe_normalize(f2 - w))), clip.y) * row3.w;
  float rim = xpow(1.0 - dk, row3.x);
  float spec = p1.w * xpow(dk, p1.z);
  vec3 col = COLOR0.rgb + rim * vec3(row0.x, row1.x, row2.x) * clip.z + fill * vec3(row0.y, row1.y, row2.y) +
             spec * p3.xyz;
  float alpha = spec * p2.w + fill * row3.y + rim * row3.x * clip.w + sat(d * p1.y + p1.x) * COLOR0.a;
  float b = min((clip.x - TEXCOORD1.y) * 0.0142857, 9.0);
  o_COLOR0 = vec4(col * max(10.0 - abs(b), 0.0), sat(10.0 - abs(b)) * min(alpha, 1.0));
}
