#version 330 core
// A soft line: brightest where the coordinate across it is 0, faded by the
// entrance (postProcessParameters1.x).
in vec2 TEXCOORD0;
in vec4 COLOR0;
layout(location = 0) out vec4 o_COLOR0;

void main() {
  float glow = 1.0 - abs(TEXCOORD0.x);
  o_COLOR0 = vec4(COLOR0.rgb, COLOR0.a * sat(glow) * P.c[4].x);
}
