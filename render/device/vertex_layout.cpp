/*
 * Describes vertex layouts as rows of usage class and float count, and derives sizes, offsets,
 * strides and device element lists from those rows. Elements are packed in row order without
 * padding, so the table alone fixes the memory form of a vertex. A second pair of tables ties
 * shader program names to layout numbers; shader_layout_map_init has to run before lookups can
 * find them. Numbers outside the table act as a layout with no elements.
 */
#include "render/device/vertex_layout.h"

#include <cstring>

namespace vantor {
namespace gfx = kiln::gfx;
namespace {

struct Element {
  uint8_t usage_class;
  uint8_t floats;
};
// Only the first count entries of e are meaningful; the rest are zero and would read as positions
// without floats.
struct Layout {
  uint8_t count;
  Element e[5];
};

constexpr uint8_t P = kUsageClassPosition, N = kUsageClassNormal, T = kUsageClassTexcoord, C = kUsageClassColour;

// A row's position is its layout number, which kNameLayouts stores, so rows cannot be moved or
// merged even where two are alike, as 13 and 17 are.
constexpr Layout kLayouts[kVertexLayoutCount] = {
    {1, {{P, 4}}},
    {4, {{P, 3}, {N, 3}, {T, 2}, {C, 4}}},
    {5, {{P, 3}, {N, 3}, {T, 2}, {T, 2}, {C, 4}}},
    {3, {{P, 3}, {T, 2}, {C, 4}}},
    {3, {{P, 3}, {T, 2}, {T, 4}}},
    {3, {{P, 3}, {T, 4}, {C, 4}}},
    {4, {{P, 3}, {T, 4}, {C, 3}, {C, 3}}},
    {3, {{P, 3}, {T, 4}, {C, 3}}},
    {4, {{P, 4}, {N, 4}, {C, 4}, {T, 4}}},
    {4, {{P, 3}, {T, 2}, {C, 3}, {C, 3}}},
    {3, {{P, 4}, {T, 4}, {C, 4}}},
    {4, {{P, 4}, {T, 4}, {C, 4}, {T, 4}}},
    {3, {{P, 4}, {T, 3}, {C, 4}}},
    {2, {{P, 4}, {C, 4}}},
    {4, {{P, 3}, {N, 3}, {T, 4}, {C, 4}}},
    {4, {{P, 4}, {T, 3}, {N, 3}, {C, 4}}},
    {2, {{P, 2}, {T, 2}}},
    {2, {{P, 4}, {C, 4}}},
    {2, {{P, 3}, {N, 3}}},
    {2, {{P, 3}, {T, 3}}},
    {3, {{P, 3}, {T, 4}, {C, 4}}},
    {5, {{P, 4}, {T, 4}, {T, 4}, {T, 4}, {C, 4}}},
    {4, {{P, 3}, {T, 2}, {T, 4}, {T, 4}}},
    {3, {{P, 4}, {N, 4}, {C, 3}}},
    {3, {{P, 3}, {T, 4}, {C, 4}}},
};

const char* const kNames[kShaderLayoutNames] = {
    "sh00_layou", "sh01_la", "sh02_lay", "sh03_l", "sh04_layout", "sh05_layout_prog", "sh06_layout_program_nam",
    "sh07_layout_program_na", "sh08_layout_pro", "sh09_layo", "sh10_layout_progra", "sh11_layout_p", "sh12_l",
    "sh13_layout_pro", "sh14_la", "sh15_l", "sh16_lay", "sh17_l", "sh18_", "sh19_layout_prog", "sh20_layout_pr",
    "sh21_layout_progr", "sh22_layou", "sh23_layo", "sh24_la", "sh25_layout_program_nam", "sh26_l", "sh27_layout",
    "sh28_layout_", "sh29_lay", "sh30_layou", "sh31_layout_pro", "sh32_program", "sh33_program", "sh34_program",
    "sh35_program", "sh36_program", "sh37_program", "sh38_program", "sh39_program", "sh40_program", "sh41_program",
    "sh42_program", "sh43_program", "sh44_program", "sh45_program", "sh46_program", "sh47_program", "sh48_program",
    "sh49_program", "sh50_program", "sh51_program", "sh52_program",
};

// Runs parallel to kNames: entry 2, sh02_lay, gets layout 13. A name inserted in one table needs
// its number at the same place in the other.
constexpr uint8_t kNameLayouts[kShaderLayoutNames] = {
    0,  0,  13, 14, 14, 8,  8,  8,  14, 15, 15, 14, 16, 17, 18, 19, 14, 14, 11, 12, 12, 11, 13, 22, 22, 22, 22,
    22, 13, 3,  13, 3,  7,  5,  5,  4,  1,  10, 10, 8,  8,  2,  2,  13, 13, 3,  3,  8,  8,  21, 0,  23, 24,
};

}  // namespace

uint32_t vertex_layout_element_count(uint32_t layout) {
  return layout < kVertexLayoutCount ? kLayouts[layout].count : 0;
}
uint32_t vertex_layout_element_size(uint32_t layout, uint32_t index) {
  if (index >= vertex_layout_element_count(layout)) return 0;
  return kLayouts[layout].e[index].floats * 4u;
}
uint32_t vertex_layout_element_offset(uint32_t layout, uint32_t index) {
  uint32_t off = 0;
  // Sums the sizes of the elements before index. Layout 1 has 3, 3, 2 and 4 floats, so its offsets
  // are 0, 12, 24 and 32; an index past the end gives the stride, 48.
  for (uint32_t i = 0; i < index && i < vertex_layout_element_count(layout); ++i)
    off += vertex_layout_element_size(layout, i);
  return off;
}
uint32_t vertex_layout_element_usage(uint32_t layout, uint32_t index) {
  // The 0 returned here equals the position class, so check the index against the element count
  // first.
  if (index >= vertex_layout_element_count(layout)) return 0;
  return kLayouts[layout].e[index].usage_class;
}
uint32_t vertex_layout_stride(uint32_t layout) {
  uint32_t s = 0;
  for (uint32_t i = 0; i < vertex_layout_element_count(layout); ++i) s += vertex_layout_element_size(layout, i);
  return s;
}
uint32_t vertex_usage_code(uint32_t c) {
  switch (c) {
    case 1: return gfx::kUsageNormal;
    case 2: return gfx::kUsageTexcoord;
    case 3: return gfx::kUsageColour;
    default: return gfx::kUsagePosition;
  }
}

std::unique_ptr<gfx::VertexElement[]> vertex_elements_build(uint32_t layout) {
  uint32_t count = vertex_layout_element_count(layout);
  if (count == 0) return nullptr;
  auto list = std::make_unique<gfx::VertexElement[]>(count + 1);
  // Counts the elements seen of each usage class, so repeated ones get their own usage index: the
  // two texture coordinates of layout 2 become 0 and 1.
  uint32_t counters[4] = {};
  for (uint32_t i = 0; i < count; ++i) {
    gfx::VertexElement& e = list[i];
    e.stream = 0;
    e.offset = uint16_t(vertex_layout_element_offset(layout, i));
    switch (vertex_layout_element_size(layout, i) / 4) {
      case 1: e.type = gfx::kDeclTypeFloat1; break;
      case 2: e.type = gfx::kDeclTypeFloat2; break;
      case 3: e.type = gfx::kDeclTypeFloat3; break;
      default: e.type = gfx::kDeclTypeFloat4; break;
    }
    e.method = 0;
    uint32_t cls = vertex_layout_element_usage(layout, i);
    e.usage = uint8_t(vertex_usage_code(cls));
    e.usage_index = uint8_t(counters[cls]++);
  }
  // The list carries no length, so this end marker is what tells a reader where to stop.
  list[count] = gfx::VertexElement{gfx::kDeclStreamEnd, 0, gfx::kDeclTypeUnused, 0, 0, 0, 0};
  return list;
}

std::map<std::string, ShaderLayoutEntry>& shader_layout_map() {
  // The map is never freed, so references into it stay good even while other statics are destroyed
  // at exit.
  static auto* map = new std::map<std::string, ShaderLayoutEntry>();
  return *map;
}

ShaderLayoutEntry& shader_layout_lookup(const char* name) {
  // An unknown name is inserted with kNoVertexLayout, so a lookup can grow the map. The reference
  // returned survives later insertions, as std::map does not move its nodes.
  return shader_layout_map().try_emplace(std::string(name ? name : "")).first->second;
}

void shader_layout_map_init() {
  // Running this again only resets the layouts of these names; text and other entries are
  // untouched.
  for (uint32_t i = 0; i < kShaderLayoutNames; ++i) shader_layout_lookup(kNames[i]).layout = kNameLayouts[i];
}

const char* shader_layout_name(uint32_t entry) { return entry < kShaderLayoutNames ? kNames[entry] : ""; }

}  // namespace vantor
