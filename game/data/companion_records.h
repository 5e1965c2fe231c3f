// The companions' records of the core data: the tuning tables of the six
// variants (one row of words per level), the ability tables (one per key,
// one entry per option) and the effects posted at a companion's set-up and
// removal, all reached from the shared parameter block's companion link.
#pragma once

#include <cstdint>

#include "data/formats/data_arena.h"
#include "data/formats/type_registry.h"

namespace vantor {

// Rows of 32-bit words one after the other, and the table's bound word.
struct CompanionTuningTable {
  DataArray rows;  // uint32_t elements
  int32_t bound;
};

// The tuning tables of the variants, in the order 0, 1, 2, 4, 5, 3.
struct CompanionTuningSet {
  DataHandle tables[6];  // CompanionTuningTable
};

// The entries of one ability (the key, 0 to 5) and the table's bound word.
struct AbilityTable {
  uint32_t key;
  DataArray entries;  // uint32_t elements
  int32_t bound;
};
struct AbilityTableList {
  DataArray tables;  // AbilityTable elements
};

// What the shared block's companion link names: the tuning set of every game
// mode but 2 and the set of mode 2, the ability tables and the two effects
// (EffectDescription records).
struct CompanionParams {
  DataHandle tuning;
  DataHandle tuning_mode2;
  DataHandle ability_tables;
  DataHandle setup_effect;
  DataHandle removal_effect;
};

TypeDescriptor* companion_params_descriptor();
// Adds the companion record types to the program's table.
void companion_record_descriptors_add();

}  // namespace vantor
