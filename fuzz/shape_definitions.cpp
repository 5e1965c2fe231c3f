// Reads arbitrary bytes as a shape definitions file into CPU copies: every
// kept mesh has its counts within the limits, no index past its vertices and
// curves of the block's key count.
#include <cstddef>
#include <cstdint>
#include <string>

#include <spdlog/spdlog.h>

#include "render/resources/constants.h"
#include "render/resources/shape_definitions.h"

namespace rsc = vantor::resource_constants;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The reader logs every refused mesh; here that is only noise.
  static const bool quiet = (spdlog::set_level(spdlog::level::off), true);
  (void)quiet;
  const std::string text(reinterpret_cast<const char*>(data), size);
  vantor::ShapeDefinitionSet set;
  vantor::shape_set_init(&set);
  set.path = "fuzz";
  const bool loaded = vantor::shape_definitions_parse(&set, text.c_str(), true);
  if (loaded != (set.state.load() == rsc::kStateLoaded) || loaded == set.meshes.empty()) __builtin_trap();
  for (const vantor::ShapeMesh* m : set.meshes) {
    if (m->vertex_count < rsc::kMinVertices || m->vertex_count > rsc::kMaxVertices) __builtin_trap();
    if (m->index_count < rsc::kMinIndices || m->index_count % 3 != 0 || !m->vertex_copy || !m->index_copy)
      __builtin_trap();
    for (int32_t i = 0; i < m->index_count; ++i)
      if (m->index_copy[i] >= m->vertex_count) __builtin_trap();
    if (m->params) {
      const vantor::ShapeParams& p = *m->params;
      if (!p.curves.empty() && (p.key_count < rsc::kMinKeys || p.key_count > rsc::kMaxKeys)) __builtin_trap();
      for (const auto& [name, curve] : p.curves) {
        if (!name || !curve || !curve->keys) __builtin_trap();
        volatile float last = curve->keys[p.key_count - 1];
        (void)last;
      }
    }
  }
  vantor::shape_set_destroy(&set);
  return 0;
}
