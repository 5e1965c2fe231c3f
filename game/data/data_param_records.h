// Small operations on parameter records: keyed searches, threshold tables,
// bounded element getters, kind values and default initialisers.
#pragma once

#include <cstdint>

#include "data/formats/data_arena.h"
#include "game/data/data_records.h"

namespace vantor {

const KeyedRecord16* record16_find_by_id(const KeyedRecordList* list, uint32_t key);

struct KeyedElement {
  uint32_t first;
  uint32_t key;
};
struct KeyedPointerArray {
  KeyedElement** elements;
  int32_t count;
};
KeyedElement* ptr_array_find_by_key(const KeyedPointerArray* array, uint32_t key);

class ThresholdAction {
 public:
  virtual ~ThresholdAction() = default;
  virtual void fire(void* argument, void* second) = 0;
};
struct ThresholdEntry {
  int32_t key;
  int32_t threshold;
  ThresholdAction* action;
};
// A loaded threshold table: two words, then its entries.
struct ThresholdTable {
  uint32_t head[2];
  DataArray entries;  // ThresholdEntry elements
};
const ThresholdEntry* threshold_entry_pick(const ThresholdTable* table, int32_t value);
void threshold_entries_fire(const ThresholdTable* table, void* argument, int32_t old_value, int32_t new_value,
                            void* second);

// An element table of elements of one size; each getter returns the first
// word of element `index`, or 0 out of range.
struct ElementTable {
  const uint8_t* elements;
  int32_t count;
};
uint32_t table_element8_get(const ElementTable* t, int32_t index);
uint32_t table_element12_get(const ElementTable* t, int32_t index);
uint32_t table_element16_get(const ElementTable* t, int32_t index);
uint32_t table_element20_get(const ElementTable* t, int32_t index);
uint32_t table_element24_get(const ElementTable* t, int32_t index);
uint32_t table_element24_get_b(const ElementTable* t, int32_t index);

uint32_t record_kind_value_get(const KindRecord* record, uint32_t k);
const char* value_name_get(uint32_t v);

struct ModeValueBlock {
  uint32_t mode;
  float a, b;
  uint8_t flag;
  float c, d, e, f, g;
};
void mode_value_record_init(ModeValueBlock* block);

struct TuningBlock {
  uint32_t words[13];
};
void tuning_block_init(TuningBlock* block);

struct NamedParamRecord {
  const char* name;
  float v[6];
  uint32_t kept[3];
  ModeValueBlock mode;
  TuningBlock tuning;
};
void named_param_record_init(NamedParamRecord* record);
void named_param_record_construct(void* address);
void tuning_block_construct(void* address);
void noop_callback();

// The 32-bit word at +80 of a record.
uint32_t record_word_get(const void* record);
// Destroys the buffer list held in a prepared-resource record's resource
// slot and clears the slot; a null record or slot does nothing.
void held_object_release(void* record);

}  // namespace vantor
