/*
 * Flattens an item's record into a descriptor through one replaceable source function; null
 * records are turned away before any source is called.
 */
#include "frontend/model/item_descriptor.h"

#include <algorithm>

#include "game/data/data_records.h"

namespace vantor {

namespace {

bool from_level_record(const void* record, GridItemDescriptor* out) {
  if (record == nullptr) return false;
  const auto* r = static_cast<const PlayItemRecord*>(record);
  GridItemDescriptor d;
  // The strings are borrowed: the descriptor points at the record's text and must not outlive it.
  d.name_key = r->name != nullptr ? r->name : "";
  d.value_word = r->item.first_value;
  d.kind = r->mode_id;
  d.row_b_flag = r->option_byte;
  d.thresholds[0] = r->threshold_top;
  d.thresholds[1] = r->threshold_middle;
  d.thresholds[2] = r->threshold_low;
  // An empty description is left null, so callers need to test only for null.
  if (r->description != nullptr && r->description[0] != '\0') d.description_key = r->description;
  d.row_a_limit = r->row_a_limit;
  d.required_points = r->required_points;
  // The screens have room for six; a longer list keeps its first six.
  const auto* ids = static_cast<const int32_t*>(r->consumables.data);
  // Nine identifiers give a count of 6, a null list gives 0, and unused slots stay -1.
  d.consumable_count = ids != nullptr ? int32_t(std::min<uint32_t>(r->consumables.count, kItemConsumableSlots)) : 0;
  for (int32_t k = 0; k < d.consumable_count; ++k) d.consumables[k] = ids[k];
  *out = d;
  return true;
}

GridItemDescriptorSource g_source = &from_level_record;

}  // namespace

bool grid_item_descriptor(const void* record, GridItemDescriptor* out) {
  if (record == nullptr) return false;
  return g_source(record, out);
}

void grid_item_descriptor_source_set(GridItemDescriptorSource source) {
  g_source = source != nullptr ? source : &from_level_record;
}

}  // namespace vantor
