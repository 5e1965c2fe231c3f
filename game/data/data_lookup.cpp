#include "game/data/data_lookup.h"

#include <cstdint>
#include <cstring>

#include "game/data/data_param_records.h"
#include "game/data/data_registration.h"
#include "game/data/data_store.h"
#include "game/flow/game_object.h"

namespace vantor {

namespace {

// The name is the first field of every record in the named lists.
const char* record_name(const void* record) { return *static_cast<const char* const*>(record); }

// Objects spawned every frame ask for their kind's block by the same
// constant text. A slot keeps where a text was last found; it holds while the
// list is the one it was (entries, count and the store's generation) and the
// entry there is still the same record and handle under that text.
struct alignas(64) NamedHit {
  const DataEntryList* list = nullptr;
  const DataEntry* entries = nullptr;
  int32_t count = 0;
  uint32_t generation = 0;
  const char* name = nullptr;
  const void* record = nullptr;
  DataHandle handle;
  int32_t index = 0;
};
// A play asks for about sixty texts over both lists: in sixty-four slots
// with one place each, pairs of them took each other's slot and scanned the
// list at every ask. A text may sit in any of four slots from its own; a new
// one takes the first free, or its own when none is.
constexpr uint32_t kNamedSlotBits = 8;
constexpr uint32_t kNamedSlots = 1u << kNamedSlotBits;
constexpr uint32_t kNamedProbes = 4;
thread_local NamedHit t_named_hits[kNamedSlots];

NamedHit& named_slot(const char* name, const DataEntryList* list) {
  const uint64_t key =
      uint64_t(reinterpret_cast<uintptr_t>(name)) ^ (uint64_t(reinterpret_cast<uintptr_t>(list)) << 7);
  const uint32_t home = uint32_t((key * 0x9E3779B97F4A7C15ull) >> (64 - kNamedSlotBits));
  NamedHit* free_slot = nullptr;
  for (uint32_t i = 0; i < kNamedProbes; ++i) {
    NamedHit& slot = t_named_hits[(home + i) % kNamedSlots];
    if (slot.name == name && slot.list == list) return slot;
    if (!slot.name && !free_slot) free_slot = &slot;
  }
  return free_slot ? *free_slot : t_named_hits[home];
}

bool same_handle(const DataHandle& a, const DataHandle& b) {
  return a.target == b.target && a.serial == b.serial && a.offset == b.offset;
}

DataHandle* found_at(const DataEntryList& list, int32_t i, DataHandle* out, bool test_flag) {
  const DataEntry& e = list.entries[i];
  if (!test_flag || !static_cast<const NamedDataRecord*>(e.record)->disabled) *out = e.handle;
  return out;
}

DataHandle* find_named(const DataEntryList& list, DataHandle* out, const char* name, bool test_flag) {
  *out = DataHandle{};
  if (!name) return out;
  // The same text is often looked up in both lists: both go in the key.
  NamedHit& slot = named_slot(name, &list);
  const uint32_t generation = data_store_generation();
  if (slot.name == name && slot.list == &list && slot.entries == list.entries && slot.count == list.count &&
      slot.generation == generation) {
    const DataEntry& e = list.entries[slot.index];
    const char* n = e.record == slot.record ? record_name(e.record) : nullptr;
    if (n && same_handle(e.handle, slot.handle) && std::strcmp(n, name) == 0)
      return found_at(list, slot.index, out, test_flag);
  }
  // Most names differ in their first byte: only the rest goes to strcmp.
  const char first = name[0];
  for (int32_t i = 0; i < list.count; ++i) {
    const char* n = record_name(list.entries[i].record);
    if (!n || n[0] != first || (first != 0 && std::strcmp(n + 1, name + 1) != 0)) continue;
    const DataEntry& e = list.entries[i];
    slot = NamedHit{&list, list.entries, list.count, generation, name, e.record, e.handle, i};
    return found_at(list, i, out, test_flag);
  }
  return out;
}

DataHandle* find_keyed(const DataEntryList& list, DataHandle* out, uint32_t key) {
  *out = DataHandle{};
  for (int32_t i = 0; i < list.count; ++i)
    if (data_handle_block_id(list.entries[i].handle) == key) {
      *out = list.entries[i].handle;
      break;
    }
  return out;
}

void* resolve_link(const void* base, const DataHandle& (*pick)(const void*)) {
  return base ? data_handle_resolve(pick(base)) : nullptr;
}

}  // namespace

DataHandle* data_handle_find(DataHandle* out, const char* name) {
  return find_named(data_store().lists[0], out, name, true);
}
DataHandle* data_handle_find_alt(DataHandle* out, const char* name) {
  return find_named(data_store().lists[1], out, name, false);
}
DataHandle* named_record_find(DataHandle* out, const char* name) { return data_handle_find_alt(out, name); }
DataHandle* data_handle_find_by_id(DataHandle* out, uint32_t key) { return find_keyed(data_store().lists[2], out, key); }
DataHandle* data_handle_find_by_id_alt(DataHandle* out, uint32_t key) {
  return find_keyed(data_store().lists[3], out, key);
}

void* global_params_get() { return data_handle_resolve(data_store().global_params); }

int32_t params_six_word(const void* params, int32_t id) {
  if (params == nullptr || id < 0 || id > 5) return 0;
  return static_cast<const SharedParams*>(params)->economy.consumable_prices[id];
}

EconomyParams economy_params_get() {
  const auto* params = static_cast<const SharedParams*>(global_params_get());
  return params != nullptr ? params->economy : EconomyParams{};
}

void* award_set_get() {
  return resolve_link(global_params_get(),
                      [](const void* p) -> const DataHandle& { return static_cast<const SharedParams*>(p)->award_set; });
}
void* params_extra_link_get() {
  return resolve_link(global_params_get(),
                      [](const void* p) -> const DataHandle& { return static_cast<const SharedParams*>(p)->extra_link; });
}

const void* notice_block_get() { return params_extra_link_get(); }

namespace {
void* secondary_params() {
  return resolve_link(global_params_get(),
                      [](const void* p) -> const DataHandle& { return static_cast<const SharedParams*>(p)->secondary; });
}
}  // namespace

void* secondary_params_link_a_get() {
  return resolve_link(secondary_params(),
                      [](const void* p) -> const DataHandle& { return static_cast<const SecondaryParams*>(p)->link_a; });
}
void* secondary_params_link_b_get() {
  return resolve_link(secondary_params(),
                      [](const void* p) -> const DataHandle& { return static_cast<const SecondaryParams*>(p)->link_b; });
}

uint32_t params_kind_value_get(uint32_t k) {
  const auto* p = static_cast<const SharedParams*>(global_params_get());
  return p ? record_kind_value_get(&p->kinds, k) : 0;
}

void* record_mode_link_get(const ModeLinks* record) {
  if (!record) return nullptr;
  return data_handle_resolve(game_object_get()->variant_word == 2 ? record->variant : record->normal);
}

uint32_t global_handle_table_count() { return data_store().mode_block_list.size(); }
uint32_t mode_block_count() { return global_handle_table_count(); }

void global_handle_table_get(DataHandle* out, uint32_t i) {
  const HandleVector& v = data_store().mode_block_list;
  *out = i < v.size() ? v.begin[i] : DataHandle{};
}

}  // namespace vantor
