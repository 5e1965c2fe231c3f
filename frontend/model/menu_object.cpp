/*
 * Keeps the state of the level grid and answers questions about it. menu_grid_set_mode creates the
 * grid's UI element when needed and has the layout functions fill item_map, whose keys are row *
 * column_count + column; the cell queries rely on that key and on column_count staying as the
 * layout left it. Levels come from the parameter table that mode_index picks, or from the global
 * handle table in mode 4, while lock state and tiers come from the active user's player record.
 * The focus flag and a shared pause count together decide whether the element is a pointer target.
 */
#include "frontend/model/menu_object.h"

#include <algorithm>
#include <cstring>

#include "data/formats/data_arena.h"
#include "data/records/player_record.h"
#include "data/records/profile_store.h"
#include "data/records/progress_tables.h"
#include "frontend/constants.h"
#include "frontend/menu_scene/menu_grid_geometry.h"
#include "frontend/menu_scene/menu_scene.h"
#include "game/data/data_lookup.h"
#include "game/data/data_params.h"
#include "game/data/data_records.h"
#include "game/flow/game_object.h"
#include "game/play/play_constants.h"
#include "game/play/play_item.h"
#include "game/play/play_phase.h"
#include "ui/toolkit/ui_element.h"
#include "ui/toolkit/ui_manager.h"

namespace vantor {
namespace fc = front_constants;

// Stays null until menu_object_ensure creates it, and is null again after
// menu_object_destroy_global.
MenuObject* menu_object = nullptr;

namespace {

// Resolves a handle to data of an expected type, or null. The handle must point at the start of
// its block, and the block's type must match by name and be at least as large as the struct the
// caller will read.
const void* block_of_type(const DataHandle& handle, const char* type_name, size_t size) {
  void* data = data_handle_resolve(handle);
  const DataBlock* block = data ? data_handle_block(handle) : nullptr;
  if (!block || !block->type || !block->type->name || handle.offset != 0 ||
      std::strcmp(block->type->name, type_name) != 0 || block->type->size < size)
    return nullptr;
  return data;
}

const ItemDefinitionRecord* unlockable_entry(int32_t i) {
  // The negative test comes first, as the unsigned cast would turn -1 into a huge index.
  if (i < 0 || uint32_t(i) >= global_handle_table_count()) return nullptr;
  DataHandle h;
  global_handle_table_get(&h, uint32_t(i));
  return static_cast<const ItemDefinitionRecord*>(
      block_of_type(h, play_constants::kItemDefinitionTypeName, sizeof(ItemDefinitionRecord)));
}

// The grid's element hands the input it is offered to its handler.
class MenuGridElement : public UiElement {
 public:
  // Turns the handler's integer answer into taken or not taken.
  bool handle_input(int32_t list, const UiInputEvent* event) override {
    return ui_element_notify_handler(this, list, event) != 0;
  }
};

UiElement* root_element() {
  UiManager* m = ui_manager_get();
  return m ? m->root : nullptr;
}

}  // namespace

void menu_grid_item_copy(MenuGridItem* d, const MenuGridItem* s) {
  d->record = s->record;
  d->element_index = s->element_index;
  d->kind = s->kind;
  d->decoration = s->decoration;
  // Zeroing first keeps bytes beyond the copied length from showing an earlier item's data.
  std::memset(d->data, 0, sizeof d->data);
  if (s->data_length <= sizeof d->data) std::memcpy(d->data, s->data, s->data_length);
  d->data_length = s->data_length;
  d->display_name = s->display_name;
  d->label = s->label;
  d->value = s->value;
}

// ----- the object

MenuObject::MenuObject() { mt19937_rewind(&random); }

MenuObject::~MenuObject() {
  // The element belongs to the UI tree; hand it back when it is still ours.
  if (grid_element != nullptr) {
    // The element leaves its parent before it is released, so the UI tree does not keep it as a
    // child of the root.
    if (grid_element->parent != nullptr) ui_element_remove_child(grid_element->parent, grid_element);
    ui_element_release(grid_element);
    grid_element = nullptr;
  }
}

// Switches the grid to a mode and width and rebuilds its cells. Asking for the present pair again
// changes nothing, so callers may repeat the request; menu_grid_leave sets mode to 0, and the next
// request for modes 1 to 4 then builds afresh.
void MenuObject::menu_grid_set_mode(int32_t new_mode, int32_t size) {
  if (new_mode == mode && size == column_count) return;
  mode = new_mode;
  column_count = size;
  // Modes 1 to 4 map to indices 0 to 3. Any other mode gives -1, which the progress queries below
  // treat as no table.
  mode_index = (new_mode >= 1 && new_mode <= 4) ? new_mode - 1 : -1;
  // The element is made once and outlives mode changes; menu_grid_leave and the destructor give it
  // up.
  if (grid_element == nullptr) {
    grid_element = new MenuGridElement();
    const Vec4 colour{0.0f, 0.0f, fc::kGridColourC1, fc::kGridColourC2};
    grid_element->set_colour(&colour);
    if (UiElement* root = root_element()) root->add_child(grid_element);
    // Virtual, so the controller or pointer variant attaches its own routine. It has to follow the
    // creation of the element, which the handler is set on.
    attach_input_handler();
  }
  switch (new_mode) {
    // Mode 1 starts its path in the middle column. Mode 2 starts at column 0 and is centred once
    // its real width is known.
    case 1: menu_grid_layout(this, size / 2); break;
    case 2:
      menu_grid_layout(this, 0);
      menu_grid_recentre(this);
      break;
    case 3: menu_grid_build_pairs(this); break;
    case 4: menu_grid_build_table(this); break;
    default: break;
  }
  // The new items hold no record data, so the next menu_grid_update has to copy it in again.
  catalogue_applied = 0;
}

void MenuObject::menu_grid_leave() {
  mode = 0;
  // The pointer target is given up while the element still exists; the element is dropped right
  // after.
  if (focus_flag) {
    focus_flag = 0;
    if (grid_element != nullptr) ui_element_set_pointer_target(grid_element, 0);
  }
  if (grid_element != nullptr) {
    if (grid_element->parent != nullptr) ui_element_remove_child(grid_element->parent, grid_element);
    ui_element_release(grid_element);
    grid_element = nullptr;
  }
  item_map.clear();
}

// The base grid takes no input of its own.
void MenuObject::attach_input_handler() {}

const ParamsTable* MenuObject::catalogue_table() { return params_table_get(uint32_t(mode_index)); }

PointerMenuObject::PointerMenuObject() = default;

void PointerMenuObject::menu_grid_set_mode(int32_t new_mode, int32_t size) {
  MenuObject::menu_grid_set_mode(new_mode, size);
  // Also runs when the base call found nothing to change, so a drag or coasting does not carry
  // over into the menu.
  dragging = 0;
  scroll_velocity = 0.0f;
}


ControllerMenuObject::ControllerMenuObject() = default;

void ControllerMenuObject::menu_grid_set_mode(int32_t new_mode, int32_t size) {
  MenuObject::menu_grid_set_mode(new_mode, size);
  // A direction still held from before has to wait out the full repeat delay again.
  repeating = 0;
  repeat_timer = 0.0f;
}


MenuObject* menu_object_ensure() {
  if (menu_object == nullptr) {
    const GameObject* g = game_object_get();
    // Without a game object the controller variant is chosen. The choice is made once and holds
    // until the object is destroyed.
    if (g != nullptr && g->reduced_front_end != 0)
      menu_object = new PointerMenuObject();
    else
      menu_object = new ControllerMenuObject();
  }
  return menu_object;
}

void menu_object_destroy_global() {
  delete menu_object;
  menu_object = nullptr;
}

// ----- the catalogue

uint32_t catalogue_group_count(const ParamsTable* t) { return t ? t->simple_items.count : 0; }

uint32_t catalogue_entry_total(const ParamsTable* t) { return t ? t->item_vector.size() : 0; }

// Adds up the levels of the group records, or takes the number of entries when the table has no
// such record.
int32_t catalogue_level_count(const ParamsTable* t) {
  if (t == nullptr) return 0;
  const int64_t entries = t->item_vector.size();
  // A table whose plain items are its levels (no group records among
  // them) has as many levels as entries.
  int64_t n = 0;
  bool grouped = false;
  const auto* groups = static_cast<const DataHandle*>(t->simple_items.data);
  for (uint32_t g = 0; groups != nullptr && g < t->simple_items.count; ++g) {
    const auto* group = static_cast<const LevelGroupRecord*>(
        block_of_type(groups[g], play_constants::kLevelGroupTypeName, sizeof(LevelGroupRecord)));
    // Handles of another type are skipped and do not make the table a grouped one.
    if (group == nullptr) continue;
    grouped = true;
    // A group with a count of zero or less adds nothing but still marks the table as grouped, so
    // such groups alone give 0 levels.
    if (group->level_count > 0) n += group->level_count;
  }
  if (!grouped) n = entries;
  // Levels are read by index from the entries: a larger sum would read past them.
  return int32_t(std::min(n, entries));
}

const void* catalogue_level_record(const ParamsTable* t, int32_t i) {
  // Null for any index out of range, which the large and bonus queries turn into 0.
  if (t == nullptr || i < 0 || uint32_t(i) >= t->item_vector.size()) return nullptr;
  return play_item_resolve(t->item_vector.begin[i]);
}

uint8_t catalogue_level_large(const ParamsTable* t, int32_t i) {
  const auto* r = static_cast<const PlayItemRecord*>(catalogue_level_record(t, i));
  return r && r->large ? 1 : 0;
}

uint8_t catalogue_level_bonus(const ParamsTable* t, int32_t i) {
  const auto* r = static_cast<const PlayItemRecord*>(catalogue_level_record(t, i));
  return r && r->bonus ? 1 : 0;
}

const void* unlockable_entry_content(int32_t i) {
  const ItemDefinitionRecord* e = unlockable_entry(i);
  // The entry itself is a definition; what the grid shows is the data behind its second handle.
  return e ? data_handle_resolve(e->second) : nullptr;
}

// ----- queries

PlayerRecord* menu_active_player_record() {
  const int32_t u = active_user_index_get();
  PlayerRecordSet* set = profile_store_get();
  // Covers the case of no active user as well as an index beyond the record slots. The result
  // points into the profile store and is not the caller's to free.
  if (u < 0 || u >= kRecordSlots || set == nullptr) return nullptr;
  return &set->records[size_t(u)];
}

namespace {

int32_t highest_unlocked(PlayerRecord* r, int32_t table) {
  // With no record or no such table the answer is -1, which lies below every level index and so
  // unlocks nothing.
  if (r == nullptr || table < 0 || table >= kProgressTables) return -1;
  return r->i32(PlayerRecord::cursor(uint32_t(table)) + rec::cursor_reached_level);
}

int32_t last_chosen(PlayerRecord* r, int32_t table) {
  if (r == nullptr || table < 0 || table >= kProgressTables) return -1;
  return r->i32(PlayerRecord::cursor(uint32_t(table)) + rec::cursor_selected_level);
}

MenuGridItem* item_by_key(MenuObject* m, int64_t key) {
  // Looks up the bare key without a range check; grid_item_at does that for its callers.
  auto it = m->item_map.find(int32_t(key));
  return it == m->item_map.end() ? nullptr : &it->second;
}

uint8_t item_unlocked(MenuObject* m, const MenuGridItem* item) {
  if (item == nullptr) return 0;
  // Mode 3 is open to everyone, and is tested before the player record so that it works without an
  // active user.
  if (m->mode == 3) return 1;
  // Without an active user nothing is open.
  PlayerRecord* r = menu_active_player_record();
  if (r == nullptr) return 0;
  if (m->mode == 4) {
    const ItemDefinitionRecord* e = unlockable_entry(item->element_index);
    // An entry whose content does not resolve stays locked, whatever the player's mask says.
    if (e == nullptr || data_handle_resolve(e->second) == nullptr) return 0;
    if (e->needs_unlock == 0) return 1;
    // The bound keeps the shift below the 32 bits of the mask. Bit index 3 is open when the mask
    // contains 8.
    return e->bit_index < 32 && ((r->u32(rec::item_mask) >> e->bit_index) & 1u) ? 1 : 0;
  }
  // Reaching level 4 opens levels 0 to 4, and 5 stays locked.
  return highest_unlocked(r, m->mode_index) >= item->element_index ? 1 : 0;
}

int32_t item_tier(MenuObject* m, const MenuGridItem* item) {
  if (item == nullptr) return 0;
  PlayerRecord* r = menu_active_player_record();
  if (r == nullptr || m->mode_index < 0) return 0;
  const uint32_t t = uint32_t(m->mode_index);
  const int32_t n = item->element_index;
  // Tested from the best down, so the highest tier reached wins: tier1 gives 3, tier2 gives 2,
  // tier3 gives 1 and none gives 0.
  if (progress_entry_tier1(*r, t, n)) return 3;
  if (progress_entry_tier2(*r, t, n)) return 2;
  if (progress_entry_tier3(*r, t, n)) return 1;
  return 0;
}

}  // namespace

MenuGridItem* grid_item_at(MenuObject* m, int32_t column, int32_t row) {
  // Needed because a bad column would alias another row: with 10 columns, column -1 of row 2 has
  // key 19, the last cell of row 1.
  if (column < 0 || column >= m->column_count || row < 0 || row >= m->row_count) return nullptr;
  return item_by_key(m, int64_t(row) * m->column_count + column);
}

MenuGridItem* grid_selected_item(MenuObject* m) {
  return item_by_key(m, int64_t(m->selected_row) * m->column_count + m->selected_column);
}

uint8_t grid_item_unlocked(MenuObject* m, int32_t column, int32_t row) {
  return item_unlocked(m, grid_item_at(m, column, row));
}

uint8_t grid_selected_item_unlocked(MenuObject* m) {
  return grid_item_unlocked(m, m->selected_column, m->selected_row);
}

int32_t grid_item_tier(MenuObject* m, int32_t column, int32_t row) { return item_tier(m, grid_item_at(m, column, row)); }

int32_t grid_selected_item_tier(MenuObject* m) { return item_tier(m, grid_selected_item(m)); }

bool menu_grid_item_anchor(Mat44* out, const MenuObject* m) {
  if (m == nullptr || m->column_count <= 0 || menu_scene == nullptr) return false;
  const int64_t key = int64_t(m->selected_row) * m->column_count + m->selected_column;
  // Without an item under the selection out is left unwritten, so callers must look at the result
  // before using it.
  if (m->item_map.find(int32_t(key)) == m->item_map.end()) return false;
  grid_selected_item_tier_transform(out, menu_scene);
  return true;
}

void grid_select_element(MenuObject* m, int32_t element) {
  // A grid without columns has no cell to select.
  if (m->column_count <= 0) return;
  // Stops at the first cell with the index; for a large item that is one of its four cells. When
  // nothing matches, the selection stays where it was.
  for (const auto& [key, item] : m->item_map) {
    if (item.element_index != element) continue;
    // Reverses the key: 23 with 10 columns is column 3, row 2.
    m->selected_column = key % m->column_count;
    m->selected_row = key / m->column_count;
    return;
  }
}

void grid_select_highest_unlocked(MenuObject* m) {
  if (m->mode == 0) return;
  grid_select_element(m, highest_unlocked(menu_active_player_record(), m->mode_index));
}

void grid_remember_chosen(MenuObject* m, PlayerRecord* r) {
  MenuGridItem* item = m != nullptr ? grid_selected_item(m) : nullptr;
  const int32_t t = m != nullptr ? m->mode_index : -1;
  // Nothing is stored unless there is a record, an item under the selection and a progress table
  // for the mode.
  if (r == nullptr || item == nullptr || t < 0 || t >= kProgressTables) return;
  r->set_i32(PlayerRecord::cursor(uint32_t(t)) + rec::cursor_selected_level, item->element_index);
}

void grid_select_last_chosen(MenuObject* m) {
  if (m->mode == 0) return;
  PlayerRecord* r = menu_active_player_record();
  int32_t e = last_chosen(r, m->mode_index);
  // -1 means that no choice is known, so the furthest level reached is taken instead.
  if (e == -1) e = highest_unlocked(r, m->mode_index);
  grid_select_element(m, e);
}

namespace {
// Pages over the grid that keep it from the pads: the flow may give the
// grid the focus meanwhile (its scene settles each frame), so the pause is
// kept apart from the focus flag and wins over it.
int32_t g_grid_pauses = 0;

// Must run after each change to the focus flag or the pause count, since the element's pointer
// target is derived from both.
void grid_apply_focus(MenuObject* m) {
  if (m->grid_element != nullptr)
    ui_element_set_pointer_target(m->grid_element, m->focus_flag != 0 && g_grid_pauses == 0 ? 1 : 0);
}
}  // namespace

void front_set_focus_flag(MenuObject* m, uint8_t flag) {
  if (m->focus_flag == flag) return;
  // The flag is kept even during a pause and takes effect when the last pause ends.
  m->focus_flag = flag;
  grid_apply_focus(m);
}

bool grid_input_paused() { return g_grid_pauses > 0; }

GridInputPause::GridInputPause() {
  // A count and not a flag, so pauses may nest: with two alive, the end of one leaves the grid
  // paused.
  ++g_grid_pauses;
  if (menu_object != nullptr) grid_apply_focus(menu_object);
}

GridInputPause::~GridInputPause() {
  --g_grid_pauses;
  // The grid object may have been destroyed during the pause, hence the test; the count is lowered
  // either way.
  if (menu_object != nullptr) grid_apply_focus(menu_object);
}

int32_t catalogue_entry_count(MenuObject* m) {
  // Mode 4 lists the global handle table, so its count and its data both bypass the parameter
  // table.
  if (m->mode == 4) return int32_t(global_handle_table_count());
  return int32_t(catalogue_entry_total(m->catalogue_table()));
}

uint8_t catalogue_entry_is_large(MenuObject* m, int32_t i) { return catalogue_level_large(m->catalogue_table(), i); }

const void* catalogue_entry_data(MenuObject* m, int32_t i) {
  if (m->mode == 4) return unlockable_entry_content(i);
  return catalogue_level_record(m->catalogue_table(), i);
}

}  // namespace vantor
