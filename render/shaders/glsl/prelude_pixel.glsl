// Shared by every built-in pixel program: the pixel constant registers, the
// eight samplers and the arithmetic the programs are written with.
layout(std140) uniform PixelRegisters { vec4 c[256]; } P;
uniform sampler2D s0;
uniform sampler2D s1;
uniform sampler2D s2;
uniform sampler2D s3;
uniform sampler2D s4;
uniform sampler2D s5;
uniform sampler2D s6;
uniform sampler2D s7;

float sat(float x) { return clamp(x, 0.0, 1.0); }
vec3 sat(vec3 x) { return clamp(x, 0.0, 1.0); }
// pow on the magnitude of the base.
float xpow(float x, float e) { return exp2(e * log2(abs(x))); }
vec3 xpow(vec3 x, float e) { return exp2(e * log2(abs(x))); }
// Angles reduced to [-pi, pi) before sin and cos.
float reduce_angle(float x) { return fract(x / 6.2831853 + 0.5) * 6.2831853 - 3.1415927; }
float xsin(float x) { return sin(reduce_angle(x)); }
float xcos(float x) { return cos(reduce_angle(x)); }
// Division that gives 0 for a zero divisor.
float safe_div(float a, float b) { return b == 0.0 ? 0.0 : a / b; }
// Normalisation that gives the zero vector for a zero vector.
vec3 safe_normalize(vec3 v) {
  float l = dot(v, v);
  return l > 0.0 ? v * inversesqrt(l) : vec3(0.0);
}
