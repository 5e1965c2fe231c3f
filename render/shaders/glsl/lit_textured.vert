#version 330 core
// Textured geometry moved along viewDirection and tinted by lightColour.
layout(location = 0) in vec3 i_POSITION0;
layout(location = 4) in vec2 i_TEXCOORD0;
layout(location = 5) in vec4 i_TEXCOORD1;
out vec2 TEXCOORD0;
out vec4 TEXCOORD1;

void main() {
  vec4 fade = V.c[6];
  vec4 view = V.c[5];    // viewDirection
  vec4 light = V.c[12];  // lightColour
  vec4 w = world4(vec4(i_POSITION0, 1.0));
  w.xyz += view.xyz * fade.x;
  gl_Position = clip_transform(w);
  TEXCOORD0 = i_TEXCOORD0;
  TEXCOORD1 = vec4(i_TEXCOORD1.rgb * light.rgb * light.a, light.a * i_TEXCOORD1.a);
}
