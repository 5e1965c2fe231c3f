// The 25 built-in vertex layouts (25 and up: no layout, no elements), the
// element lists they give, and the map from shader program names to layouts.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "kiln/gfx/gfx.h"

namespace vantor {

constexpr uint32_t kVertexLayoutCount = 25;
constexpr uint32_t kNoVertexLayout = 25;
enum VertexUsageClass : uint32_t { kUsageClassPosition, kUsageClassNormal, kUsageClassTexcoord, kUsageClassColour };

uint32_t vertex_layout_element_count(uint32_t layout);
uint32_t vertex_layout_element_size(uint32_t layout, uint32_t index);
uint32_t vertex_layout_element_offset(uint32_t layout, uint32_t index);
uint32_t vertex_layout_element_usage(uint32_t layout, uint32_t index);
uint32_t vertex_layout_stride(uint32_t layout);
uint32_t vertex_usage_code(uint32_t usage_class);
// count + 1 elements (the last the end marker), or null for a layout without elements.
std::unique_ptr<kiln::gfx::VertexElement[]> vertex_elements_build(uint32_t layout);

struct ShaderLayoutEntry {
  std::string text;
  uint32_t layout = kNoVertexLayout;
};

std::map<std::string, ShaderLayoutEntry>& shader_layout_map();
ShaderLayoutEntry& shader_layout_lookup(const char* name);
void shader_layout_map_init();
// The 53 names shader_layout_map_init enters, in order.
const char* shader_layout_name(uint32_t entry);
constexpr uint32_t kShaderLayoutNames = 53;

}  // namespace vantor
