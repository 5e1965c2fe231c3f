// What a built-in GLSL source declares at its edges: the vertex inputs
// (attributes i_<SEMANTIC><n>), the interpolators (varyings named by
// semantic, <SEMANTIC><n>) and the pixel colour outputs (o_COLOR<n>). The
// blob records of each program are made from these declarations.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "render/shaders/shader_sources.h"

namespace vantor {

struct ShaderSemantic {
  uint8_t usage = 0;       // kUsagePosition, kUsageNormal, kUsageTexcoord, kUsageColour
  uint8_t index = 0;
  uint8_t components = 4;  // 1 to 4
  int location = -1;       // the declared attribute location, -1 when none
  std::string type;        // "float", "vec2", ...
  bool operator==(const ShaderSemantic&) const = default;
};

struct ShaderInterface {
  std::vector<ShaderSemantic> inputs;   // attributes (vertex) or interpolators read (pixel)
  std::vector<ShaderSemantic> outputs;  // interpolators written (vertex) or colour outputs (pixel)
};

// Reads the in/out declarations of a source. Fails on a declaration whose
// name is not a semantic of its role.
bool shader_interface_parse(std::string_view text, ShaderStage stage, ShaderInterface* out, std::string* error);

// "TEXCOORD" etc. for a usage, or null.
const char* semantic_name(uint8_t usage);

}  // namespace vantor
