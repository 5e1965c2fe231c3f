/*
 * Starts and stops the game data and answers queries over what was loaded. data_start brings up
 * the schema and the arena, loads the core file and then fills the item vectors of the parameter
 * tables; data_stop takes this down again. The queries resolve their handles at the time of the
 * call, so one that does not resolve leads to a null, a fallback or an empty result. Table queries
 * share params_table_get, which turns a selector into a table.
 */
#include "game/data/data_params.h"

#include <cstring>
#include <string>

#include <spdlog/spdlog.h>

#include "data/constants.h"
#include "data/formats/type_registry.h"
#include "data/formats/value_types.h"
#include "game/data/data_constants.h"
#include "game/data/data_files.h"
#include "game/data/data_lookup.h"
#include "game/data/data_registration.h"
#include "game/data/data_store.h"
#include "game/flow/game_object.h"

namespace vantor {

namespace {

// Stays installed across data_stop.
void (*g_damaged_disc)(const char*) = nullptr;
FlskLoadResult* g_core_result = nullptr;
int g_arena_context = 0;

// The loader's first word on why it refused the file: what came after it
// only follows from it.
void keep_first_report(const char* const* message, void* context) {
  auto* why = static_cast<std::string*>(context);
  if (why->empty()) *why = *message;
}

ParamsTable* resolve_table(const DataHandle& h) { return static_cast<ParamsTable*>(data_handle_resolve(h)); }

ParamsTable* default_table() {
  const DataEntryList& l = data_store().lists[5];
  return l.count > 0 ? resolve_table(l.entries[0].handle) : nullptr;
}

ParamsTable* params_handle_table(int i) {
  auto* p = static_cast<SharedParams*>(global_params_get());
  return p ? resolve_table(p->tables[i]) : nullptr;
}

}  // namespace

namespace {
const EffectParamLinks* effect_links() {
  const auto* p = static_cast<const SharedParams*>(global_params_get());
  return p ? static_cast<const EffectParamLinks*>(data_handle_resolve(p->effect_links)) : nullptr;
}
}  // namespace

const EffectScatterParams* params_link128_link80_get() {
  const EffectParamLinks* l = effect_links();
  return l ? static_cast<const EffectScatterParams*>(data_handle_resolve(l->scatter)) : nullptr;
}

const EffectBurstParams* params_link128_link88_get() {
  const EffectParamLinks* l = effect_links();
  return l ? static_cast<const EffectBurstParams*>(data_handle_resolve(l->burst)) : nullptr;
}

const EffectParams* effect_params_get() {
  const EffectParamLinks* l = effect_links();
  return l ? static_cast<const EffectParams*>(data_handle_resolve(l->params)) : nullptr;
}

const ParticleTuning* particle_tuning_get() {
  const EffectParamLinks* l = effect_links();
  return l ? static_cast<const ParticleTuning*>(data_handle_resolve(l->particles)) : nullptr;
}

void params_table_release(ParamsTable* t) { handle_vector_free(&t->item_vector); }

// Its item vector is the mode slot table.
ParamsTable* params_table_builtin() {
  static ParamsTable t{};
  return &t;
}

// Selectors are not indices into the block's tables: 0 takes table 0 or 1 by the flow setting, 1
// takes table 2 and 2 takes table 3. The fallback is used when the handle does not resolve, not
// when the table is empty.
ParamsTable* params_table_get(uint32_t selector) {
  ParamsTable* t = nullptr;
  switch (selector) {
    case 0:
      t = params_handle_table(data_flow_settings().table_selection ? 1 : 0);
      return t ? t : default_table();
    case 1:
      t = params_handle_table(2);
      return t ? t : default_table();
    case 2:
      t = params_handle_table(3);
      return t ? t : params_table_builtin();
    case 3:
      return params_table_builtin();
    default:
      return default_table();
  }
}

DataHandle* params_table_handle_at(DataHandle* result, uint32_t selector, int32_t index) {
  *result = DataHandle{};
  const ParamsTable* t = params_table_get(selector);
  // The handle is copied without being resolved here, so the caller has to expect a stale one.
  if (t && index >= 0 && uint32_t(index) < t->item_vector.size()) *result = t->item_vector.begin[index];
  return result;
}

void params_table_locate(const void* record, int32_t* selector, int32_t* index) {
  *selector = *index = -1;
  // A null record would match the first stale handle, since that resolves to null too.
  if (!record) return;
  // Selectors 4 to 9 all reach the default table, and lower ones may fall back to it. The lowest
  // selector wins: a record only in the default table gives 4, or 0 when selector 0 has fallen
  // back.
  for (uint32_t s = 0; s < 10; ++s) {
    const ParamsTable* t = params_table_get(s);
    if (!t) continue;
    for (uint32_t i = 0; i < t->item_vector.size(); ++i)
      if (data_handle_resolve(t->item_vector.begin[i]) == record) {
        *selector = int32_t(s);
        *index = int32_t(i);
        return;
      }
  }
}

DataHandle* params_table_find_by_id(DataHandle* result, uint32_t id, int32_t* selector, int32_t* index) {
  *result = DataHandle{};
  *selector = *index = -1;
  for (uint32_t s = 0; s < 10; ++s) {
    const ParamsTable* t = params_table_get(s);
    if (!t) continue;
    for (uint32_t i = 0; i < t->item_vector.size(); ++i)
      if (data_handle_block_id(t->item_vector.begin[i]) == id) {
        *result = t->item_vector.begin[i];
        *selector = int32_t(s);
        *index = int32_t(i);
        return result;
      }
  }
  return result;
}

void* frontend_params_get() { return data_handle_resolve(data_store().frontend_params); }

const NamedSet* named_block_cached_get() {
  static DataHandle cached;
  static const NamedSet empty = [] {
    NamedSet s{};
    s.detail_mode = game_data::kDetailModeNone;
    return s;
  }();
  // A cached choice is kept for as long as its handle resolves, even when a set with the wanted
  // name is loaded later. While no set fits, each call searches the list again.
  if (const void* p = data_handle_resolve(cached)) return static_cast<const NamedSet*>(p);
  const DataEntryList& list = data_store().lists[7];
  bool done = false;
  for (int32_t e = 0; e < list.count && !done; ++e) {
    const auto* set = static_cast<const NamedSet*>(list.entries[e].record);
    const auto* names = static_cast<const char* const*>(set->names.data);
    for (uint32_t i = 0; names && i < set->names.count; ++i) {
      const char* n = names[i];
      if (!n) continue;
      // The wanted name ends both loops. A first-fallback name is only remembered, so a later set
      // can replace it; a second-fallback name counts only when the remembered handle resolves.
      if (std::strcmp(n, game_data::kNamedSetWanted) == 0) {
        cached = list.entries[e].handle;
        done = true;
        break;
      }
      if (std::strcmp(n, game_data::kNamedSetFallbackFirst) == 0) cached = list.entries[e].handle;
      else if (std::strcmp(n, game_data::kNamedSetFallbackSecond) == 0 && data_handle_resolve(cached))
        cached = list.entries[e].handle;
    }
  }
  if (const void* p = data_handle_resolve(cached)) return static_cast<const NamedSet*>(p);
  return &empty;
}

uint32_t data_handler_dispatch(uint32_t id, uint32_t a, uint32_t b) {
  const auto* table = static_cast<const HandlerTable*>(data_handle_resolve(data_store().handler_table));
  if (!table) return 0;
  auto* const* handlers = static_cast<DataHandler* const*>(table->handlers.data);
  // The first handler with the id answers alone; a result of 0 can come from it or mean that there
  // was none.
  for (uint32_t i = 0; handlers && i < table->handlers.count; ++i)
    if (handlers[i] && handlers[i]->id == id) return handlers[i]->handle(a, b);
  return 0;
}

void params_table_build(DataHandle handle) {
  ParamsTable* t = resolve_table(handle);
  if (!t) return;
  // Empties the vector before refilling it; without this a second build would append the items
  // again.
  t->item_vector.end = t->item_vector.begin;
  const auto* valued = static_cast<const ValuedItem*>(t->valued_items.data);
  if (!valued || t->valued_items.count == 0) {
    const auto* simple = static_cast<const DataHandle*>(t->simple_items.data);
    for (uint32_t i = 0; simple && i < t->simple_items.count; ++i)
      if (data_handle_resolve(simple[i])) handle_vector_push(&t->item_vector, simple[i]);
    return;
  }
  for (uint32_t i = 0; i < t->valued_items.count; ++i) {
    if (auto* item = static_cast<TableItem*>(data_handle_resolve(valued[i].item))) {
      // The values go into the item's own block, so an item listed in two tables keeps those of
      // the table built last.
      item->first_value = valued[i].first_value;
      item->second_value = valued[i].second_value;
    }
    // Pushed even when the item does not resolve, so positions match the valued list. With the
    // second of three items stale, the third stays at index 2, where the simple list would move it
    // to 1.
    handle_vector_push(&t->item_vector, valued[i].item);
  }
}

void data_tables_build() {
  const DataEntryList& l1 = data_store().lists[1];
  for (int32_t i = 0; i < l1.count; ++i) {
    const auto* r = static_cast<const NamedHandleRecord*>(l1.entries[i].record);
    (void)data_handle_resolve(r->target);  // record preparation of the render batches hooks in here
  }
  const auto* p = static_cast<const SharedParams*>(global_params_get());
  if (!p) return;
  const int32_t variant = int32_t(game_object_get()->variant_word);
  // A variant other than 1 or 2 fills neither of the first two tables; the last two are built
  // regardless.
  if (variant == 1) params_table_build(p->tables[0]);
  else if (variant == 2) params_table_build(p->tables[1]);
  params_table_build(p->tables[2]);
  params_table_build(p->tables[3]);
}

void data_start_set_damaged_disc_handler(void (*handler)(const char*)) { g_damaged_disc = handler; }

bool data_start() {
  data_record_types_install();
  // A failure here or at the arena returns without calling the damaged-disc handler.
  if (!program_schema_acquire()) return false;
  // An arena left by an earlier failed start is used again; it stays until data_stop.
  if (!data_arena_get()) {
    DataArena* arena = data_arena_create(program_schema_get(), data_constants::kDataArenaSlots, &g_arena_context);
    if (!arena) return false;
    data_arena_set(arena);
  }
  data_init_hook();
  std::string why;
  g_core_result = data_file_load(game_data::kCoreDataFile, keep_first_report, &why);
  if (!g_core_result) {
    // The damaged-disc screen says no more than that the game data could not be read.
    spdlog::error("core data file {} not loaded: {}; the game cannot start", game_data::kCoreDataFile,
                  why.empty() ? "it is missing, empty or could not be read whole" : why);
    if (g_damaged_disc) g_damaged_disc(game_data::kDamagedDiscMessage);
    return false;
  }
  // Comes after the load, since it works on the store's entries and the shared parameter block.
  data_tables_build();
  return true;
}

void data_stop() {
  DataArena* arena = data_arena_get();
  // The loaded files are dropped while the arena still exists, and the schema it was made from is
  // released last.
  if (g_core_result) flsk_unload(arena, g_core_result);
  g_core_result = nullptr;
  data_file_table_unload_all();
  data_arena_destroy(arena);
  data_arena_set(nullptr);
  // The singletons' handles named blocks of the arena just gone: a later
  // arena reuses its slots and serials, so they would resolve to its blocks.
  if (DataStore* store = data_store_existing())
    store->global_params = store->handler_table = store->frontend_params = DataHandle{};
  program_schema_release();
}

}  // namespace vantor
