/*
 * Maps vertex semantics to fixed attribute locations and lists the program inputs that a vertex
 * layout cannot feed, looking each one up among the layout's elements.
 */
#include "render/shaders/vertex_input_layouts.h"

#include "render/shaders/shader_blob.h"
#include "render/shaders/shader_interface.h"
#include "render/device/vertex_layout.h"

namespace vantor {

int vertex_attribute_location(uint8_t usage, uint8_t index) {
  switch (usage) {
    case kUsagePosition: return index == 0 ? 0 : -1;
    case kUsageNormal: return index == 0 ? 1 : -1;
    case kUsageColour: return index <= 1 ? 2 + index : -1;
    case kUsageTexcoord: return index <= 2 ? 4 + index : -1;
    default: return -1;
  }
}

std::vector<MissingVertexInput> vertex_inputs_missing(uint32_t layout, std::span<const ShaderSemantic> inputs) {
  std::vector<MissingVertexInput> missing;
  auto elements = vertex_elements_build(layout);
  uint32_t count = vertex_layout_element_count(layout);
  for (const ShaderSemantic& in : inputs) {
    bool found = false;
    // A null element table skips the search, so every input is reported missing.
    for (uint32_t i = 0; elements && i < count; ++i) {
      const kiln::gfx::VertexElement& e = elements[i];
      if (e.usage == in.usage && e.usage_index == in.index) {
        // Only the first element with the semantic is judged: a size of 12 gives 3 components, too
        // few for an input that takes 4.
        found = vertex_layout_element_size(layout, i) / 4 >= in.components;
        break;
      }
    }
    if (!found) missing.push_back({in.usage, in.index});
  }
  return missing;
}

}  // namespace vantor
