/*
 * Serves the record screens from the record catalogue, the online services, the menu and the
 * active player's record. A screen requests a list, polls catalogue_result_ready and then reads
 * catalogue_result. The menu object's mode index doubles as the progress table's number, so scores
 * and seen marks follow the mode the menu is in.
 */
#include "init/title_record_services.h"

#include <algorithm>

#include "core/network/net_member.h"
#include "data/records/progress_tables.h"
#include "frontend/model/menu_camera.h"
#include "frontend/model/menu_object.h"
#include "net/core/net_basics.h"
#include "online/catalogue/record_catalogue.h"
#include "online/services/online_services.h"
#include "render/camera/projection.h"
#include "ui/records/record_table.h"

namespace vantor {

void TitleRecordGameServices::catalogue_request_range(int32_t list, int32_t first, int32_t count, int32_t a,
                                                      int32_t b) {
  vantor::catalogue_request_range(get_record_catalogue(), list, first, count, a, b);
}

void TitleRecordGameServices::catalogue_request_query(int32_t list, int32_t count, int32_t a, int32_t b) {
  vantor::catalogue_request_query(get_record_catalogue(), 0, list, count, a, b);
}

void TitleRecordGameServices::catalogue_request_friends(int32_t list, int32_t a, int32_t b) {
  if (RecordCatalogue* catalogue = get_record_catalogue()) request_friend_records(catalogue, 0, list, a, b);
}

bool TitleRecordGameServices::catalogue_result_ready() {
  return vantor::catalogue_result_ready(get_record_catalogue()) != 0;
}

// Points into the catalogue itself and is not a copy. It is non-null whenever a catalogue exists,
// so readiness has to be asked separately.
const CatalogueResultList* TitleRecordGameServices::catalogue_result() {
  RecordCatalogue* catalogue = get_record_catalogue();
  return catalogue != nullptr ? &catalogue->primary_results : nullptr;
}

bool TitleRecordGameServices::online_member_ready() {
  const OnlineServices* online = online_services_existing();
  return online != nullptr && vantor::net_member_state_ready(&online->record.network);
}

bool TitleRecordGameServices::online_member_list_not_empty() {
  const OnlineServices* online = online_services_existing();
  return online != nullptr && !online->registrants.empty();
}

bool TitleRecordGameServices::grid_selected_item(UiGridItem* out) {
  const MenuGridItem* item = menu_object != nullptr ? vantor::grid_selected_item(menu_object) : nullptr;
  if (item == nullptr) return false;
  out->index = item->element_index;
  // A presence mark and not a true count: any data at all gives 1, so a length of 48 and a length
  // of 1 look the same.
  out->record_count = item->data_length > 0 ? 1 : 0;
  out->name = item->display_name;
  // Copies the whole array whatever the length, so the output's array must be at least as large as
  // the item's; data_length tells how much of it counts.
  std::copy(std::begin(item->data), std::end(item->data), std::begin(out->data));
  out->data_length = item->data_length;
  out->value = int64_t(item->value);
  return true;
}

bool TitleRecordGameServices::menu_grid_item_anchor(Mat44* out) {
  return vantor::menu_grid_item_anchor(out, menu_object);
}

void TitleRecordGameServices::front_end_view_projection(Mat44* out) {
  *out = menu_camera != nullptr ? menu_camera->view_projection : camera_view_projection;
}

// Without a menu the answer is 0, the same as for mode 0. Code that needs a menu has to test
// menu_object itself, as progress_key_seen does.
int32_t TitleRecordGameServices::menu_mode_value() { return menu_object != nullptr ? menu_object->mode_index : 0; }

int64_t TitleRecordGameServices::own_item_score(int32_t item) {
  PlayerRecord* r = menu_active_player_record();
  const int32_t table = menu_mode_value();
  // The sign is tested before the cast below, which would turn -1 into 4294967295.
  if (r == nullptr || table < 0) return 0;
  return int64_t(progress_entry_score(*r, uint32_t(table), item));
}

uint64_t TitleRecordGameServices::net_time_now() {
  NetTimeStamp stamp = 0;
  vantor::net_time_now(&stamp);
  return stamp;
}

float TitleRecordGameServices::net_time_elapsed(uint64_t stamp) {
  // The call takes a pointer to a NetTimeStamp, so the value is first copied into one. The stamp
  // is expected to come from net_time_now.
  const NetTimeStamp s = stamp;
  return vantor::net_time_elapsed(&s);
}

// Does nothing without an active player record, a menu and a mode of zero or more.
void TitleRecordGameServices::progress_key_seen(const void* key) {
  PlayerRecord* r = menu_active_player_record();
  if (r == nullptr || menu_object == nullptr || menu_object->mode_index < 0) return;
  for (const auto& [cell, item] : menu_object->item_map) {
    // Compares addresses, not contents: the key must be the same record pointer that the menu's
    // item holds.
    if (item.record != key || item.element_index < 0) continue;
    if (ProgressEntry entry = progress_entry_get(*r, uint32_t(menu_object->mode_index), item.element_index)) {
      // The flag and the stamp both hang on a progress entry being found; without one, neither is
      // set.
      if (RecordCatalogue* catalogue = get_record_catalogue()) catalogue_flag_set(catalogue);
      progress_entry_stamp_online_time(entry.data());
    }
    // The first matching item ends the search, even if it had no progress entry.
    return;
  }
}

void TitleRecordGameServices::catalogue_selection_flag_clear() {
  if (RecordCatalogue* catalogue = get_record_catalogue()) catalogue->selection_flag = 0;
}

void title_record_table_connect() {
  // The columns are looked up each time the hook runs and not captured at connection, so this can
  // be called before they are needed.
  catalogue_invalidate_hook_set(
      [](int32_t list_id) { ui_record_table_invalidate(get_static_table_columns(), list_id); });
}

}  // namespace vantor
