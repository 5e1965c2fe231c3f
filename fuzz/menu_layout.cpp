// The grid layouts over arbitrary level and group tables: the first byte
// picks the column count, the second the mode (1-4) and the group count,
// then one byte per group (its level count) and one per level (bit 0
// large, bit 1 bonus). Every level record and group is a block of the
// data arena, so a read past the tables is caught.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "data/formats/data_arena.h"
#include "data/formats/type_registry.h"
#include "frontend/model/menu_object.h"
#include "game/data/data_records.h"

namespace {
using namespace vantor;

class TableGrid : public ControllerMenuObject {
 public:
  const ParamsTable* catalogue_table() override { return table; }
  const ParamsTable* table = nullptr;
};

Schema* schema() {
  static Schema* s = [] {
    module_descriptors_register();
    program_schema_acquire();
    return program_schema_get();
  }();
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  DataArena* a = data_arena_create(schema(), 64, nullptr);
  data_arena_set(a);
  const int32_t columns = data[0] % 24;
  const int32_t mode = 1 + (data[1] & 3);
  const size_t groups = (data[1] >> 2) % 4;
  size_t at = 2;
  std::deque<LevelGroupRecord> group_records;
  std::deque<PlayItemRecord> levels;
  std::vector<DataHandle> group_handles, level_handles;
  std::vector<DataBlock*> blocks;
  uint32_t key = 1;
  auto block = [&](TypeDescriptor* type, void* record) {
    DataBlock* b = data_block_take(a, key++, type->compiled, false);
    if (b == nullptr) return DataHandle{};
    b->data = record;
    blocks.push_back(b);
    return DataHandle{b->slot + 1, b->serial, 0};
  };
  for (size_t g = 0; g < groups && at < size; ++g) {
    LevelGroupRecord& r = group_records.emplace_back();
    r = LevelGroupRecord{};
    r.level_count = int8_t(data[at++]);
    group_handles.push_back(block(level_group_descriptor(), &r));
  }
  // The path search has no bound of its own: keep the tables small.
  for (size_t n = 0; at < size && n < 14; ++n) {
    PlayItemRecord& r = levels.emplace_back();
    r = PlayItemRecord{};
    r.large = data[at] & 1;
    r.bonus = (data[at] >> 1) & 1;
    ++at;
    level_handles.push_back(block(play_item_descriptor(), &r));
  }
  ParamsTable table{};
  table.item_vector.begin = level_handles.data();
  table.item_vector.end = table.item_vector.capacity = level_handles.data() + level_handles.size();
  table.simple_items.data = group_handles.data();
  table.simple_items.count = uint32_t(group_handles.size());
  TableGrid grid;
  grid.table = &table;
  grid.menu_grid_set_mode(mode, columns);
  for (const auto& [k, item] : grid.item_map) {
    if (item.element_index > int32_t(level_handles.size())) __builtin_trap();
    if (item.record != nullptr && item.element_index >= int32_t(level_handles.size())) __builtin_trap();
  }
  for (int32_t r = 0; r < grid.row_count && r < 64; ++r)
    for (int32_t c = 0; c < grid.column_count && c < 64; ++c) {
      grid_item_at(&grid, c, r);
      grid_item_unlocked(&grid, c, r);
    }
  grid.menu_grid_leave();
  // The records are this run's own: the arena must not release them.
  for (DataBlock* b : blocks) b->data = nullptr;
  data_arena_destroy(a);
  data_arena_set(nullptr);
  return 0;
}
