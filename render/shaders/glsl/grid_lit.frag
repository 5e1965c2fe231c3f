#version 330 core
// Lit grid surface: specular towards the viewer and a view-dependent alpha.
in vec4 NORMAL0;
in vec4 NORMAL1;
in vec4 TEXCOORD1;
in vec4 COLOR0;
layout(location = 0) out vec4 o_COLOR0;

void main() {
  vec4 g = P.c[4];      // gridSurfaceParameters
  vec4 view = P.c[5];   // viewPosition
  vec4 light = P.c[6];  // lightColour
  vec3 v = normalize(view.xyz - TEXCOORD1.xyz);
  float s = xpow(sat(dot(v, NORMAL0.xyz)), g.z) * g.w;
  float a = (s * view.w + TEXCOORD1.a) * NORMAL1.w + sat(g.x + dot(v, NORMAL1.xyz) * g.y) * COLOR0.a;
  o_COLOR0 = vec4(COLOR0.rgb + s * light.rgb, min(a, 1.0));
}
