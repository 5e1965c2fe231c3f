/*
 * Translates a grid item's record into a descriptor through one replaceable source function, which
 * starts out as the reader for level records.
 */
#include "frontend/item_descriptor.h"

#include "game/data_records.h"

namespace vantor {

namespace {

// The level records carry no badge rows, requirement or consumables: those
// keep their neutral values.
bool from_level_record(const void* record, GridItemDescriptor* out) {
  if (record == nullptr) return false;
  // The cast is unchecked, so with this source the record must be a PlayItemRecord.
  const auto* r = static_cast<const PlayItemRecord*>(record);
  GridItemDescriptor d;
  d.name_key = r->name != nullptr ? r->name : "";
  d.value_word = r->item.first_value;
  d.kind = r->mode_id;
  d.row_b_flag = r->option_byte;
  d.thresholds[0] = r->threshold_top;
  d.thresholds[1] = r->threshold_middle;
  d.thresholds[2] = r->threshold_low;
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
  // Null brings back the built-in reader, so g_source is never null and can be called untested.
  g_source = source != nullptr ? source : &from_level_record;
}

}  // namespace vantor
