#version 330 core
// Fifteen-weight blur along v from fourteen reads at -7..+6 steps; the read at -7 enters two pairs.
in vec2 COLOR0;
layout(location = 0) out vec4 o_COLOR0;

void main() {
  vec4 p1 = P.c[4];
  vec4 w1 = P.c[5];  // postProcessParameters2
  vec4 w2 = P.c[6];  // postProcessParameters3
  vec2 step = vec2(0.0, p1.y);
  vec3 t[14];
  for (int k = 0; k < 14; ++k) t[k] = texture(s0, COLOR0 + float(k - 7) * step).rgb;
  // t[k] is the read at k - 7 steps.
  vec3 rgb = w1.x * t[6] + w1.y * (t[5] + t[7]) + w1.z * (t[4] + t[8]) + w1.w * (t[3] + t[9]) +
             w2.x * (t[2] + t[10]) + w2.y * (t[1] + t[11]) + w2.z * (t[0] + t[12]) + w2.w * (t[0] + t[13]);
  o_COLOR0 = vec4(rgb, 1.0);
}
