// What the item screens read of a grid item's record: its name and
// description keys, record-set value, kind, badge rows, points requirement,
// award thresholds and consumable list. The level records answer from
// their own fields; a test or tool may install another source.
#pragma once

#include <cstdint>

namespace vantor {

inline constexpr int32_t kItemConsumableSlots = 6;

struct GridItemDescriptor {
  const char* name_key = "";
  const char* description_key = nullptr;  // null: no description
  uint32_t value_word = 0;                // the record-set identifier
  int32_t kind = 0;                       // 0 to 17
  uint8_t row_b_flag = 0;                 // set: the item shows no badge row B
  int32_t row_a_limit = 0;                // above 5: row A shows its fixed text
  int32_t required_points = 0;
  // Third, second, first award; the first has the lowest threshold.
  uint32_t thresholds[3] = {};
  int32_t consumables[kItemConsumableSlots] = {-1, -1, -1, -1, -1, -1};
  int32_t consumable_count = 0;
};

// Fills out for the item record; false (out untouched) for a null record.
using GridItemDescriptorSource = bool (*)(const void* record, GridItemDescriptor* out);
bool grid_item_descriptor(const void* record, GridItemDescriptor* out);
// Null puts the level records back.
void grid_item_descriptor_source_set(GridItemDescriptorSource source);

// The first, second and third award thresholds.
inline uint32_t item_first_award(const GridItemDescriptor& d) { return d.thresholds[2]; }
inline uint32_t item_second_award(const GridItemDescriptor& d) { return d.thresholds[1]; }
inline uint32_t item_third_award(const GridItemDescriptor& d) { return d.thresholds[0]; }

}  // namespace vantor
