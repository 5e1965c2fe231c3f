#version 330 core
// Textured colour to the first target, depth to all four components of the second.
in vec2 TEXCOORD0;
in vec4 TEXCOORD1;
in vec4 COLOR0;
layout(location = 0) out vec4 o_COLOR0;
layout(location = 1) out vec4 o_COLOR1;

void main() {
  o_COLOR0 = texture(s0, TEXCOORD0) * COLOR0;
  o_COLOR1 = vec4(TEXCOORD1.z / TEXCOORD1.w);
}
