#version 330 core
// Solid geometry with a rim term in lightColour, capped by gridFadeParameters.y.
layout(location = 0) in vec3 i_POSITION0;
layout(location = 1) in vec3 i_NORMAL0;
layout(location = 2) in vec4 i_COLOR0;
out vec4 COLOR0;

void main() {
  vec4 fade = V.c[6];
  vec4 light = V.c[12];  // lightColour
  vec4 w = world4(vec4(i_POSITION0, 1.0));
  gl_Position = clip_transform(w);
  vec3 glow = min(rim_term(w.xyz, rotate3(i_NORMAL0), light.w) * fade.x * light.rgb, vec3(fade.y));
  COLOR0 = vec4(i_COLOR0.rgb + glow, i_COLOR0.a);
}
