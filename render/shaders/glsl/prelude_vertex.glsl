// Shared by every built-in vertex program: the vertex constant registers
// and the building blocks the programs are written with.
layout(std140) uniform VertexRegisters { vec4 c[256]; } V;

float sat(float x) { return clamp(x, 0.0, 1.0); }
// pow on the magnitude of the base.
float xpow(float x, float e) { return exp2(e * log2(abs(x))); }

// Clip transform by worldViewProjection (c0-c3).
vec4 clip_transform(vec4 v) { return vec4(dot(V.c[0], v), dot(V.c[1], v), dot(V.c[2], v), dot(V.c[3], v)); }
// World transform by the three rows of transformMatrix (c13-c15).
vec3 world3(vec3 p) {
  vec4 q = vec4(p, 1.0);
  return vec3(dot(V.c[13], q), dot(V.c[14], q), dot(V.c[15], q));
}
// World transform by the four rows of transformMatrix (c13-c16).
vec4 world4(vec4 q) { return vec4(dot(V.c[13], q), dot(V.c[14], q), dot(V.c[15], q), dot(V.c[16], q)); }
// Its rotation part, for directions.
vec3 rotate3(vec3 d) { return vec3(dot(V.c[13].xyz, d), dot(V.c[14].xyz, d), dot(V.c[15].xyz, d)); }
// The world point moved 10 units towards the eye (viewPosition, c4).
vec3 viewer_pull(vec3 w) { return w + normalize(V.c[4].xyz - w) * 10.0; }
// Depth fade: 1 - max((|z| - a) / b, 0).
float depth_fade(float z, float a, float b) { return 1.0 - max((abs(z) - a) / b, 0.0); }
// Rim term towards the eye (viewPosition, c4).
float rim_term(vec3 p, vec3 n, float e) { return xpow(1.0 - sat(dot(normalize(V.c[4].xyz - p), n)), e); }
// Screen mapping of a position.
vec2 screen_map(vec3 p) { return vec2(p.x * 0.00166667 + 0.5, p.y * -0.0025 + 0.5); }
// Instance numbers truncate towards zero and stay inside the 46-entry tables.
int instance_number(float x) { return clamp(int(trunc(x)), 0, 45); }
