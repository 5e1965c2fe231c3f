// The style block the shared parameter block links to: two tables of player
// styles, A by player index and B by colour scheme.
#pragma once

#include <cstdint>

#include "data/data_arena.h"

namespace vantor {

struct PlayerStyle {
  float colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  // An AttachmentParams block.
  DataHandle appearance;
};

struct PlayerStyleTable {
  uint32_t count = 0;
  const PlayerStyle* records = nullptr;
};

struct StyleBlock {
  PlayerStyleTable table_a;
  PlayerStyleTable table_b;
};

}  // namespace vantor
