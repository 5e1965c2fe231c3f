// The GLSL texts of the built-in programs, embedded at build time (each
// already carries its stage's prelude), and the vertex/pixel pair of every
// catalogue row, in catalogue order.
//
// Contract with the back end that compiles them: a text is complete GLSL
// 330 core. Attributes sit at fixed locations by semantic, varyings are
// named by semantic (so linking by name links by semantic), constants are
// the std140 blocks VertexRegisters / PixelRegisters of 256 vec4 each, and
// samplers are s0-s7 on units 0-7. A back end that needs its own vertex
// epilogue (orientation, depth range) may insert `#define main <name>` after
// the #version line and append its own main that calls <name> first.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vantor {

enum class ShaderStage : unsigned char { Vertex, Pixel };

struct BuiltinShaderSource {
  const char* name;  // file name without extension
  ShaderStage stage;
  const char* text;
};

struct BuiltinShaderPair {
  const char* object_name;
  const char* vertex_source;
  const char* pixel_source;
};

extern const BuiltinShaderSource built_in_shader_sources[];
extern const size_t built_in_shader_source_count;
extern const BuiltinShaderPair built_in_shader_pairs[];
extern const size_t built_in_shader_pair_count;
// The two stages' preludes: vertex, then pixel.
extern const char* const built_in_shader_preludes[2];

// The text of a source, or null when no source of that stage has the name.
const char* built_in_shader_source_find(std::string_view name, ShaderStage stage);

// A source file's text made complete as the build makes it: the stage's
// prelude after the first line, which must be "#version 330 core". False
// with the reason for any other text.
bool shader_source_complete(std::string_view file_text, ShaderStage stage, std::string* out, std::string* error);

}  // namespace vantor
