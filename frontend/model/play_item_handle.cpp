#include "frontend/model/play_item_handle.h"

#include "core/session/game_session.h"
#include "core/session/session_manager.h"
#include "frontend/model/menu_object.h"
#include "game/data/data_lookup.h"
#include "game/data/data_params.h"
#include "game/data/data_records.h"
#include "game/play/play_item.h"
#include "online/services/online_services.h"

namespace vantor {

DataHandle* selected_play_item_handle(DataHandle* out) {
  // A grid selection decides alone, even while a session exists: the item
  // the play of the selection would start (the menu's table and the item's
  // place in it; the records grid names its data by key).
  if (menu_object != nullptr) {
    if (const MenuGridItem* item = grid_selected_item(menu_object)) {
      if (menu_object->mode == 4) return data_handle_find_by_id(out, uint32_t(item->value));
      // The grid's table (mode 1 lists table 0, and so on).
      return params_table_handle_at(out, uint32_t(menu_object->mode_index), item->element_index);
    }
  }
  uint32_t id = 0;
  OnlineServices* services = get_online_services();
  const GameSession* session = services != nullptr ? online_session_get(services) : nullptr;
  SessionManager* manager = session != nullptr ? session_manager_get() : nullptr;
  if (manager != nullptr && session_manager_in_session(manager)) id = game_session_data_id(session);
  // Id 0 is looked up like any other.
  return data_handle_find_by_id(out, id);
}

ProfileContext play_item_entry_context() {
  ProfileContext context;
  DataHandle handle;
  selected_play_item_handle(&handle);
  const PlayItemRecord* item = play_item_resolve(handle);
  if (item == nullptr || item->excluded_entries.data == nullptr) return context;
  const auto* keys = static_cast<const uint32_t*>(item->excluded_entries.data);
  context.keys.assign(keys, keys + item->excluded_entries.count);
  return context;
}

}  // namespace vantor
