#version 330 core
// Vertex colour on geometry placed by transformMatrix.
layout(location = 0) in vec4 i_POSITION0;
layout(location = 2) in vec4 i_COLOR0;
out vec4 COLOR0;
out float COLOR1;

void main() {
  gl_Position = clip_transform(world4(vec4(i_POSITION0.xyz, 1.0)));
  COLOR0 = i_COLOR0;
  COLOR1 = i_POSITION0.w;
}
