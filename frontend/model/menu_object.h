// The level-select grid: cells of MenuGridItems keyed by row x columns +
// column, four layout modes, the selection, availability and award-tier
// queries, and the UI element through which the grid takes input. One
// instance at a time, in `menu_object`; the pointer variant serves pointer
// input and the controller variant pads.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "core/bases/data_handle.h"
#include "core/bases/ui_input_event.h"
#include "platform/maths/random.h"
#include "platform/maths/vector_math.h"

namespace vantor {

class UiElement;
struct ParamsTable;
class PlayerRecord;

struct MenuGridItem {
  const void* record = nullptr;  // the level record (mode 4: the entry's content); null when stale
  int32_t element_index = -1;
  int32_t kind = 0;  // 0 one cell; 3 top-left, 4 top-right, 1 bottom-left, 2 bottom-right quarter
  uint8_t decoration = 0;
  uint8_t data[128] = {};
  uint32_t data_length = 0;
  std::string display_name;
  uint64_t value = 0;
  std::string label;
};
void menu_grid_item_copy(MenuGridItem* destination, const MenuGridItem* source);

using MenuItemMap = std::map<int32_t, MenuGridItem>;

class MenuObject {
 public:
  MenuObject();  // menu_object_construct
  virtual ~MenuObject();

  virtual void menu_grid_set_mode(int32_t mode, int32_t size);
  virtual void menu_grid_leave();
  virtual void menu_grid_update(float dt);
  virtual void attach_input_handler();
  // The level table of the current mode: the shared block's sub-table of
  // mode_index; null when stale.
  virtual const ParamsTable* catalogue_table();

  int32_t mode = 0;
  int32_t mode_index = -1;
  RandomMt19937 random;
  MenuItemMap item_map;
  int32_t column_count = 0;
  int32_t row_count = 0;
  int32_t last_content_row = 0;
  int32_t selected_column = 0;
  int32_t selected_row = 0;
  UiElement* grid_element = nullptr;
  uint8_t focus_flag = 0;
  uint8_t catalogue_applied = 0;
};

class PointerMenuObject : public MenuObject {
 public:
  PointerMenuObject();
  void menu_grid_set_mode(int32_t mode, int32_t size) override;
  void menu_grid_update(float dt) override;
  void attach_input_handler() override;

  uint8_t dragging = 0;
  float press_time = 0.0f;
  float scroll_velocity = 0.0f;
  float last_pointer[3] = {};
};

class ControllerMenuObject : public MenuObject {
 public:
  ControllerMenuObject();
  void menu_grid_set_mode(int32_t mode, int32_t size) override;
  void attach_input_handler() override;

  uint8_t repeating = 0;
  float repeat_timer = 0.0f;
};

extern MenuObject* menu_object;
// Creates `menu_object` when there is none, as the game object's
// pointer-input byte chooses.
MenuObject* menu_object_ensure();
void menu_object_destroy_global();

// Level entries and groups of a catalogue table (null: empty).
uint32_t catalogue_group_count(const ParamsTable* table);
uint32_t catalogue_entry_total(const ParamsTable* table);
// Levels the layouts lay out: the groups' level counts when there are
// groups, else the entries, and never more than the entries.
int32_t catalogue_level_count(const ParamsTable* table);
// The level record of entry i, null when stale or out of range.
const void* catalogue_level_record(const ParamsTable* table, int32_t i);
uint8_t catalogue_level_large(const ParamsTable* table, int32_t i);
uint8_t catalogue_level_bonus(const ParamsTable* table, int32_t i);
// The content block of unlockable entry i (mode 4), null when stale.
const void* unlockable_entry_content(int32_t i);

// Queries and commands.
MenuGridItem* grid_item_at(MenuObject* m, int32_t column, int32_t row);
MenuGridItem* grid_selected_item(MenuObject* m);
uint8_t grid_item_unlocked(MenuObject* m, int32_t column, int32_t row);
uint8_t grid_selected_item_unlocked(MenuObject* m);
int32_t grid_item_tier(MenuObject* m, int32_t column, int32_t row);
int32_t grid_selected_item_tier(MenuObject* m);
void grid_select_element(MenuObject* m, int32_t element);
void grid_select_highest_unlocked(MenuObject* m);
void grid_select_last_chosen(MenuObject* m);
// The selected item kept as its table's last choice in the record (the
// cursor that grid_select_last_chosen reads); nothing without either.
void grid_remember_chosen(MenuObject* m, PlayerRecord* r);
void front_set_focus_flag(MenuObject* m, uint8_t flag);
// While it lives the grid behind a page takes no input, whatever the flow
// sets its focus flag to; then it follows the flag again.
class GridInputPause {
 public:
  GridInputPause();
  ~GridInputPause();
  GridInputPause(const GridInputPause&) = delete;
  GridInputPause& operator=(const GridInputPause&) = delete;
};
bool grid_input_paused();
int32_t catalogue_entry_count(MenuObject* m);
uint8_t catalogue_entry_is_large(MenuObject* m, int32_t i);
const void* catalogue_entry_data(MenuObject* m, int32_t i);

// The selected item's placement on the drum, lifted by its tier; false
// without a selected item or a scene.
bool menu_grid_item_anchor(Mat44* out, const MenuObject* m);

// The active user's record, null when no user controls the front end.
PlayerRecord* menu_active_player_record();

// The online record of every item's level, copied in once the catalogue
// has settled: after a mode switch, then whenever it reports changes.
void menu_grid_apply_catalogue(MenuObject* m);
// The grid element's events; 1 when used.
int32_t controller_menu_on_input(ControllerMenuObject* m, const UiInputEvent& event);
int32_t pointer_menu_on_input(PointerMenuObject* m, const UiInputEvent& event);
void pointer_menu_pick(PointerMenuObject* m, const UiInputEvent& event);
void pointer_menu_drag(PointerMenuObject* m, const UiInputEvent& event, float dt);

// Layouts.
void menu_grid_layout(MenuObject* m, int32_t start_column);
void menu_grid_build_pairs(MenuObject* m);
void menu_grid_build_table(MenuObject* m);
void menu_grid_recentre(MenuObject* m);

}  // namespace vantor
