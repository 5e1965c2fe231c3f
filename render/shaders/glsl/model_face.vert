#version 330 core
// Model view faces in model space, placed by transformMatrix and lit from lightColour's direction with a rim towards viewDirection.
layout(location = 0) in vec4 i_POSITION0;
layout(location = 4) in vec4 i_TEXCOORD0;
layout(location = 2) in vec4 i_COLOR0;
out vec4 COLOR0;

// The zero vector stays zero.
vec3 unit(vec3 v) {
  float l = dot(v, v);
  return l > 0.0 ? v * inversesqrt(l) : vec3(0.0);
}

void main() {
  vec4 levels = V.c[6];  // gridFadeParameters: ambient, light strength
  vec4 rim = V.c[10];    // lightPosition0: rim amount, rim power
  vec4 tint = V.c[11];   // lightPosition1
  vec4 light = V.c[12];  // lightColour: the direction the light comes from
  vec4 w = world4(vec4(i_POSITION0.xyz, 1.0));
  gl_Position = clip_transform(w);
  vec3 n = unit(rotate3(i_TEXCOORD0.xyz));
  float lit = levels.z + levels.w * abs(dot(n, unit(light.xyz)));
  float edge = rim.y * xpow(1.0 - sat(abs(dot(n, unit(V.c[5].xyz)))), rim.z);
  COLOR0 = vec4(i_COLOR0.rgb * tint.rgb * lit + edge * tint.rgb, sat(i_COLOR0.a * tint.a));
}
