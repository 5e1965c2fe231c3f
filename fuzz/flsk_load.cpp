// Any bytes as a table file: validation, loading into an arena against a
// schema that knows the sample types, the layout walkers and the unload.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "data/formats/data_arena.h"
#include "tools/sample_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vantor;
  static testing::TestSchema schema;
  static int context = 0;
  DataArena* arena = data_arena_create(schema.schema, 64, &context);
  data_arena_set(arena);
  FlskLoadResult* r = flsk_load(arena, data, uint32_t(size), nullptr);
  if (r) {
    for (const FlskLoadEntry& e : r->entries) {
      if (!e.block) continue;
      const uint32_t n = data_block_reference_count(e.block);
      std::vector<uint32_t> refs(n);
      data_block_reference_collect(e.block, refs.data(), n);
      (void)data_block_data_size(e.block);
      (void)data_block_type_at_address(e.block, e.block->data);
    }
    // A second load of the same bytes replaces the data in place.
    FlskLoadResult* again = flsk_load(arena, data, uint32_t(size), nullptr);
    flsk_unload(arena, again);
    flsk_unload(arena, r);
  }
  data_arena_destroy(arena);
  return 0;
}
