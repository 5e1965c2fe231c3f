#version 330 core
// The shape preview's lit faces: the surface colour (surfaceColour) lit by
// an ambient term and one light (surfaceLight: direction and strength,
// surfacePair: ambient and rim strength), with a rim of rimColour toward
// the silhouette seen from viewPosition.
layout(location = 0) in vec4 i_POSITION0;
layout(location = 4) in vec4 i_TEXCOORD0;
out vec4 COLOR0;

vec3 unit3(vec3 v) {
  float l = dot(v, v);
  return l > 0.0 ? v * inversesqrt(l) : vec3(0.0);
}

void main() {
  vec4 w = world4(vec4(i_POSITION0.xyz, 1.0));
  gl_Position = clip_transform(w);
  vec3 n = unit3(rotate3(i_TEXCOORD0.xyz));
  vec4 light = V.c[12];
  vec4 pair = V.c[6];
  float diffuse = max(dot(n, unit3(light.xyz)), 0.0) * light.w;
  float rim = 1.0 - abs(dot(n, unit3(V.c[4].xyz - w.xyz)));
  vec4 base = V.c[11];
  COLOR0 = vec4(base.rgb * (pair.z + diffuse) + V.c[10].rgb * (rim * pair.w), base.a);
}
