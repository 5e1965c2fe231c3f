/*
 * Answers small queries on loaded parameter records and fills fresh ones with defaults. The
 * searches walk an array from its start and give null when nothing fits; the getters check the
 * index first and give 0 outside the range. The initialisers nest: the one for a named record sets
 * its own fields, then runs the mode and tuning ones on the blocks embedded in it.
 */
#include "game/data/data_param_records.h"

#include <cstring>

#include "game/data/data_constants.h"
#include "game/data/data_record_types.h"

namespace vantor {

const KeyedRecord16* record16_find_by_id(const KeyedRecordList* list, uint32_t key) {
  const auto* r = static_cast<const KeyedRecord16*>(list->records.data);
  // The count is signed in the data: zero or less holds no record.
  const int32_t count = int32_t(list->records.count);
  // A null array ends the loop before the first read; of records with the same key the first wins.
  for (int32_t i = 0; r && i < count; ++i)
    if (r[i].key == key) return &r[i];
  return nullptr;
}

KeyedElement* ptr_array_find_by_key(const KeyedPointerArray* a, uint32_t key) {
  for (int32_t i = 0; a->elements && i < a->count; ++i)
    if (a->elements[i] && a->elements[i]->key == key) return a->elements[i];
  return nullptr;
}

namespace {
// The count is signed in the data: zero or less holds no entry.
int32_t threshold_count(const ThresholdTable* t) { return t && t->entries.data ? int32_t(t->entries.count) : 0; }
const ThresholdEntry& threshold_at(const ThresholdTable* t, int32_t i) {
  return static_cast<const ThresholdEntry*>(t->entries.data)[i];
}
}  // namespace

// Among the entries whose threshold is at or below the value, the greatest key wins. With key 1 at
// threshold 0, key 2 at 100 and key 3 at 250, a value of 120 gives key 2.
const ThresholdEntry* threshold_entry_pick(const ThresholdTable* t, int32_t value) {
  // Starting from 0 leaves out keys of 0 or less, and the strict comparison below keeps the first
  // of equal keys.
  int32_t best_key = 0;
  const ThresholdEntry* best = nullptr;
  for (int32_t i = 0; i < threshold_count(t); ++i) {
    const ThresholdEntry& e = threshold_at(t, i);
    if (e.threshold > value) continue;
    if (e.key > best_key) {
      best_key = e.key;
      best = &e;
    }
  }
  return best;
}

void threshold_entries_fire(const ThresholdTable* t, void* argument, int32_t old_value, int32_t new_value,
                            void* second) {
  if (!(old_value < new_value)) return;
  // The count is read again after each action: an action may change the table.
  for (int32_t i = 0; i < threshold_count(t); ++i) {
    const ThresholdEntry& e = threshold_at(t, i);
    // The range leaves out the old value and takes in the new one: a step from 2 to 4 fires keys 3
    // and 4, and a following step from 4 does not fire 4 again.
    if (old_value < e.key && e.key <= new_value && e.action) e.action->fire(argument, second);
  }
}

namespace {
uint32_t element_get(const ElementTable* t, int32_t index, uint32_t size) {
  if (!t->elements || index < 0 || index >= t->count) return 0;
  uint32_t v;
  // The offset is in bytes, so index 3 of a 20-byte table reads from byte 60; the copy needs no
  // alignment.
  std::memcpy(&v, t->elements + uint64_t(index) * size, 4);
  return v;
}
}  // namespace

uint32_t table_element8_get(const ElementTable* t, int32_t i) { return element_get(t, i, 8); }
uint32_t table_element12_get(const ElementTable* t, int32_t i) { return element_get(t, i, 12); }
uint32_t table_element16_get(const ElementTable* t, int32_t i) { return element_get(t, i, 16); }
uint32_t table_element20_get(const ElementTable* t, int32_t i) { return element_get(t, i, 20); }
uint32_t table_element24_get(const ElementTable* t, int32_t i) { return element_get(t, i, 24); }
uint32_t table_element24_get_b(const ElementTable* t, int32_t i) { return element_get(t, i, 24); }

uint32_t record_kind_value_get(const KindRecord* record, uint32_t k) {
  return record && k < 6 ? record->pairs[k].value : 0;
}

const char* value_name_get(uint32_t v) { return v < 18 ? game_data::kValueNames[v] : nullptr; }

void mode_value_record_init(ModeValueBlock* b) {
  *b = ModeValueBlock{4, 1.0f, 0.0f, 0, 1.0f, game_data::kModeValueT, 1.0f, game_data::kModeValueT, 1.0f};
}

namespace {
uint32_t bits(float f) {
  uint32_t v;
  std::memcpy(&v, &f, 4);
  return v;
}
}  // namespace

void tuning_block_init(TuningBlock* b) {
  // The fill comes first because the lines after it replace single words; 0, 1, 4, 8, 10 and 12
  // keep it. Word 9 holds a plain integer, the others the bits of a real.
  for (int i = 0; i < 13; ++i) b->words[i] = bits(game_data::kTuningOther);
  b->words[2] = b->words[5] = b->words[6] = bits(game_data::kTuningShared);
  b->words[3] = b->words[7] = b->words[11] = bits(1.0f);
  b->words[9] = 6;
}

// The three kept words are not written, so they hold whatever the memory held before.
void named_param_record_init(NamedParamRecord* r) {
  r->name = game_data::kNamedParamName;
  r->v[0] = 1.0f;
  r->v[1] = game_data::kNamedParamB;
  r->v[2] = game_data::kNamedParamA;
  r->v[3] = game_data::kNamedParamA;
  r->v[4] = 1.0f;
  r->v[5] = game_data::kNamedParamB;
  mode_value_record_init(&r->mode);
  tuning_block_init(&r->tuning);
}

void named_param_record_construct(void* a) {
  if (a) named_param_record_init(static_cast<NamedParamRecord*>(a));
}
void tuning_block_construct(void* a) {
  if (a) tuning_block_init(static_cast<TuningBlock*>(a));
}
void noop_callback() {}

uint32_t record_word_get(const void* record) {
  uint32_t v;
  std::memcpy(&v, static_cast<const uint8_t*>(record) + 80, 4);
  return v;
}

void held_object_release(void* record) {
  if (!record) return;
  auto* r = static_cast<PreparedResourceRecord*>(record);
  buffer_list_destroy(r->resource);
  r->resource = nullptr;
}

}  // namespace vantor
