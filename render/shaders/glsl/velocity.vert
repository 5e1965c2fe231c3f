#version 330 core
// Positions through worldViewProjection only.
layout(location = 0) in vec3 i_POSITION0;

void main() {
  gl_Position = clip_transform(vec4(i_POSITION0, 1.0));
}
