#version 330 core
// The drum lit by two points (postProcessParameters4's third and fourth
// columns) over an ambient term, darkening with the distance from the track
// position (postProcessParameters2) and pulsing with the effect time
// (clipPlanes), with the material's opacity.
in vec3 TEXCOORD2;
in vec3 TEXCOORD3;
in vec4 COLOR0;
layout(location = 0) out vec4 o_COLOR0;

void main() {
  vec3 n = safe_normalize(TEXCOORD3);
  vec3 lp = vec3(P.c[7].z, P.c[8].z, P.c[9].z);
  vec3 lq = vec3(P.c[7].w, P.c[8].w, P.c[9].w);
  float a = abs(dot(n, safe_normalize(lp - TEXCOORD2)));
  float b = abs(dot(n, safe_normalize(lq - TEXCOORD2)));
  float near = sat(1.0 - P.c[5].w * length(TEXCOORD2 - P.c[5].xyz));
  float pulse = P.c[11].y * 0.5 * (1.0 + xsin(P.c[11].x)) * P.c[11].z;
  float light = (P.c[4].x + P.c[6].y * a + P.c[6].z * b) * near + pulse;
  float opacity = P.c[10].z + P.c[10].w;
  o_COLOR0 = vec4(COLOR0.rgb * light, COLOR0.a * opacity);
}
