// The style block the shared parameter block links to: two tables of player
// styles, A by player index and B by colour number - 1 (the colour scheme).
#pragma once

#include <cstdint>

#include "data/formats/data_arena.h"

namespace vantor {

// 120 bytes in the title's data.
struct PlayerStyle {
  float colour_a[4];  // colour set 0
  float colour_c[4];  // colour set 2
  float colour_b[4];  // colour set 1
  float colour_d[4];  // colour set 3
  DataHandle part_resource;  // a PartDescription
  DataHandle appearance;     // an AttachmentParams block
};

struct StyleBlock {
  DataArray table_a;  // PlayerStyle elements
  DataArray table_b;  // PlayerStyle elements
};

// Record index of table A or B; null for an index outside the table or
// without the block.
inline const PlayerStyle* style_block_record(const StyleBlock* block, bool table_b, int32_t index) {
  if (!block || index < 0) return nullptr;
  const DataArray& table = table_b ? block->table_b : block->table_a;
  if (!table.data || uint32_t(index) >= table.count) return nullptr;
  return static_cast<const PlayerStyle*>(table.data) + index;
}

}  // namespace vantor
