#version 330 core
// Vertex colour faded from clip depth 512 to 0 at 692.
layout(location = 0) in vec4 i_POSITION0;
layout(location = 2) in vec4 i_COLOR0;
out vec4 COLOR0;
out float COLOR1;

void main() {
  vec4 clip = clip_transform(vec4(i_POSITION0.xyz, 1.0));
  gl_Position = clip;
  COLOR0 = i_COLOR0 * max(1.0 - max(abs(clip.z) * 0.00555556 - 2.84444, 0.0), 0.0);
  COLOR1 = i_POSITION0.w;
}
