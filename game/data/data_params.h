// Parameter tables, the data start-up of game initialisation and the cached
// lookups over the data store.
#pragma once

#include <cstdint>

#include "data/formats/data_arena.h"
#include "game/data/data_records.h"
#include "render/api/effect_records.h"

namespace vantor {

// The scatter and burst tuning blocks of the effect objects, through the
// shared parameter block's effect links; null while either does not resolve.
const EffectScatterParams* params_link128_link80_get();
const EffectBurstParams* params_link128_link88_get();
// The effect parameter record and the particle tuning record, the same way.
const EffectParams* effect_params_get();
const ParticleTuning* particle_tuning_get();

void params_table_release(ParamsTable* table);
ParamsTable* params_table_builtin();
ParamsTable* params_table_get(uint32_t selector);
DataHandle* params_table_handle_at(DataHandle* result, uint32_t selector, int32_t index);
void params_table_locate(const void* record, int32_t* selector, int32_t* index);
DataHandle* params_table_find_by_id(DataHandle* result, uint32_t id, int32_t* selector, int32_t* index);
void* frontend_params_get();
const NamedSet* named_block_cached_get();
uint32_t data_handler_dispatch(uint32_t id, uint32_t a, uint32_t b);
void params_table_build(DataHandle table);
void data_tables_build();

// Shown when the main data file cannot be loaded; the platform services
// install the damaged-disc screen here. Without one the start-up fails.
void data_start_set_damaged_disc_handler(void (*handler)(const char* message));

// The data step of game initialisation: program schema, the 700-slot arena,
// the main data file and the parameter tables. False when the main data
// could not be loaded (after the damaged-disc handler ran).
bool data_start();
// Undoes data_start (tests and shutdown).
void data_stop();

}  // namespace vantor
