// Lookups of loaded blocks by name and key through the data store, and the
// accessors of the shared parameter block and the blocks it links to.
#pragma once

#include <cstdint>

#include "data/formats/data_arena.h"
#include "game/data/data_records.h"

namespace vantor {

DataHandle* data_handle_find(DataHandle* out, const char* name);
DataHandle* data_handle_find_alt(DataHandle* out, const char* name);
DataHandle* named_record_find(DataHandle* out, const char* name);
DataHandle* data_handle_find_by_id(DataHandle* out, uint32_t key);
DataHandle* data_handle_find_by_id_alt(DataHandle* out, uint32_t key);

void* global_params_get();
// The price of consumable id (0 to 5) in the shared block's price table; 0
// for an id above 5 and while the block holds no price table.
int32_t params_six_word(const void* params, int32_t id);
// The shared block's economy values; zeros while the block is stale.
EconomyParams economy_params_get();
void* award_set_get();
void* params_extra_link_get();
// The notice data block: the shared parameter block's linked block; null
// while either handle is stale.
const void* notice_block_get();
void* secondary_params_link_a_get();
void* secondary_params_link_b_get();
uint32_t params_kind_value_get(uint32_t k);
void* record_mode_link_get(const ModeLinks* record);

uint32_t global_handle_table_count();
uint32_t mode_block_count();
void global_handle_table_get(DataHandle* out, uint32_t i);

}  // namespace vantor
