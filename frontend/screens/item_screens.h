// The screens about the grid's selected item: the details panel beside the
// grid (badges, awards, requirement, the records view, the unlock notice)
// and the item play screen in front of play (play button, consumable
// columns, description, the next award's value).
#pragma once

#include <cstdint>

#include "frontend/model/item_descriptor.h"
#include "frontend/screens/ranking_screen.h"
#include "ui/toolkit/ui_screen.h"

namespace vantor {

class PlayerRecord;
class UiButtonA;
class UiFramedWidgetA;
class UiFramedWidgetB;
class UiImage;
class UiImageBox;
class UiItemCallout;
class UiStack;
class UiText;

// Key bits of the details screen: X opens the records view, Y the item's
// information.
inline constexpr uint32_t kUiKeyRecords = 0x0800;
inline constexpr uint32_t kUiKeyInfo = 0x1000;

class GridItemDetailsScreen : public UiScreen {
 public:
  GridItemDetailsScreen(int32_t argument, ElementParams* record);
  ~GridItemDetailsScreen() override;
  void on_stage_enter_begin(UiStageRef* stage) override;  // show
  void on_stage_leave_begin(UiStageRef* stage) override;  // hide
  bool on_back() override;                                 // grid_details_back
  bool handle_input(int32_t kind, const UiInputEvent* event) override;  // grid_details_input
  void update(float dt) override;                          // the page update, then grid_details_step
  void step();                                             // grid_details_step

  int32_t table_kind = -1;
  uint8_t active = 0;
  const void* shown_descriptor = nullptr;
  uint8_t notice_done = 0;
  uint8_t content_attached = 0;
  UiElement* content = nullptr;
  UiElement* details = nullptr;
  UiFramedWidgetA* info_frame = nullptr;
  UiText* caption = nullptr;
  UiImageBox* image_box = nullptr;
  UiElement* badges = nullptr;
  UiFramedWidgetA* badge_label = nullptr;
  UiText* badge_label_text = nullptr;  // the label's own text
  UiText* badge_text_a = nullptr;
  UiText* badge_text_b = nullptr;
  UiImage* badge_images_a[6] = {};
  UiImage* badge_images_b[6] = {};
  int32_t shown_badge_a = -1;
  int32_t shown_badge_b = -1;
  UiItemCallout* dialog = nullptr;  // child: the item callout beside the grid
};
void grid_details_open(int32_t argument);
// The same page sliding in from the side: the grid's page about the level
// when play comes back to the grid.
void level_detail_open(int32_t argument);
GridItemDetailsScreen* grid_details_create(int32_t argument);
void grid_details_refresh(GridItemDetailsScreen* screen);
void grid_details_select(GridItemDetailsScreen* screen);
// The unlock notice's check against the queue's points word; true when the
// notice was pushed.
bool grid_details_unlock_notice(GridItemDetailsScreen* screen, uint32_t current);
// The message of a badge index (-1 to 5) of row A or B; 0 outside.
int32_t grid_details_badge_message(int32_t index, bool row_b);

// The records view's badge words, written just before it opens (-1: none).
struct RecordsViewBadges {
  int32_t badge_a = -1;
  int32_t badge_b = -1;
};
RecordsViewBadges& records_view_badges();

// The number of award thresholds the active player's best value for the
// selected item reaches, 0 to 3.
uint32_t item_awards_earned();

// The pad's order: the sign-in button (signed out), play, the buy buttons
// by column, the entry shop, the item shop. Play has the focus at first.
class ItemPlayScreen : public ItemRankingScreen {
 public:
  ItemPlayScreen(int32_t page_id, ElementParams* record);  // item_play_screen_construct
  bool handle_input(int32_t kind, const UiInputEvent* event) override;  // Start: the short pause list
  bool on_back() override;  // item_play_screen_go_back
  void update(float dt) override;  // the ranking page's update, then the tiles of owned consumables
  // The play button with the two shop buttons under the panels.
  void place_buttons() override;

  UiFramedWidgetB* consumable_frame = nullptr;
  UiElement* optional_element = nullptr;
  UiImage* consumable_tiles[6] = {};
  UiButtonA* buy_buttons[6] = {};
  UiButtonA* entries_button = nullptr;  // opens the entry shop
  UiButtonA* items_button = nullptr;    // opens the item shop
  UiText* consumable_labels[6] = {};
  UiStack* description_row = nullptr;
  UiText* description_text = nullptr;
  UiText* target_text = nullptr;
  UiElement* optional_button = nullptr;
  UiButtonA* play_button = nullptr;
  GridItemDescriptor play_data;  // the selected item's, copied at construction
};
// Made, refreshed and laid out; the opener shows it.
ItemPlayScreen* item_play_screen_create(int32_t page_id);
void item_play_screen_open(int32_t page_id);
// The event routine behind the screen's adaptors: a press (5) on the play
// button, a consumable tile, a buy button or a shop button; the rest goes
// to the ranking screen's routine. Answers 1.
int32_t item_play_screen_on_event(void* screen, UiElement* element, int32_t kind, const UiInputEvent* event);
// The item's name and description in a modal dialog.
void item_info_dialog_open(const GridItemDescriptor& d);
// Play may start only while the allowance is above 0.
bool play_allowance_permits(int32_t allowance);
// Requests play of the grid's item `id`: the local join's grid plays it
// with its joined users, any other grid with the one player.
void grid_item_play_request(int32_t id);
// The play button: requests play for the item when the allowance permits.
bool item_play_request(int32_t allowance);
// The play button: with entries to play with the timed entries open; with
// no plays left the allowance dialog; else the level plays without an
// entry. Without a record the request is refused.
bool item_play_start(PlayerRecord* record);
// Whether the active record shows consumables (0 without a record).
uint8_t item_play_consumables_shown();
void item_play_consumables_shown_set(uint8_t shown);

}  // namespace vantor
