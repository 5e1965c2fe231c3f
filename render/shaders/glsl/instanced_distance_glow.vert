#version 330 core
// Up to 46 objects per draw: matrix and colour from transformTable and colourTable by instance number.
layout(location = 0) in vec3 i_POSITION0;
layout(location = 4) in vec4 i_TEXCOORD0;
layout(location = 2) in vec4 i_COLOR0;
out vec4 NORMAL0;
out vec4 TEXCOORD0;
out vec4 TEXCOORD1;
out vec4 COLOR0;

void main() {
  vec4 fade = V.c[6];
  vec4 light = V.c[12];  // lightColour
  int i = instance_number(i_TEXCOORD0.w);
  vec4 m0 = V.c[16 + 4 * i];
  vec4 m1 = V.c[17 + 4 * i];
  vec4 m2 = V.c[18 + 4 * i];
  vec4 m3 = V.c[19 + 4 * i];
  vec4 tint = V.c[200 + i];
  vec3 p = i_POSITION0;
  vec3 w = p.x * m0.xyz + p.y * m1.xyz + p.z * m2.xyz + m3.xyz;
  vec3 d = -(i_TEXCOORD0.x * m0.xyz + i_TEXCOORD0.y * m1.xyz + i_TEXCOORD0.z * m2.xyz);
  gl_Position = clip_transform(vec4(w, 1.0));
  NORMAL0 = vec4(fade.x, fade.y, m3.w, 0.0);
  TEXCOORD0 = vec4(w, 1.0);
  TEXCOORD1 = vec4(m3.xyz, 1.0);
  float r = xpow(1.0 - sat(dot(normalize(d), normalize(V.c[4].xyz - w))), fade.w);
  COLOR0 = vec4(i_COLOR0.rgb * tint.rgb + r * fade.z * light.rgb, sat(i_COLOR0.a * tint.a + r * fade.z * light.a));
}
