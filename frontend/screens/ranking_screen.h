// The screen base about the grid's selected item: a ranking list of the
// record catalogue's records beside a title panel with the item's kind,
// name and three award icons. Users not signed in online see a notice and
// a sign-in button instead of the ranking. The page's content is a hidden
// root panel whose close marker, when it has one, stands in the title
// panel. Up and down move the pad's focus over the screen's buttons in the
// order they were added, A presses the focused one and B the close marker
// (without one, the page's back).
#pragma once

#include <cstdint>

#include "core/bases/catalogue_record.h"
#include "core/bases/ui_input_event.h"
#include "ui/animation/ui_colour_fade.h"
#include "ui/lists/ui_value_row.h"
#include "ui/widgets/ui_scroll_list.h"
#include <vector>

#include "ui/toolkit/ui_input_handler.h"
#include "ui/toolkit/ui_page.h"

namespace vantor {

class UiButtonA;
class UiImage;
class UiStack;
class UiText;
class UiTitledPanel;
class UiListView;

// One ranked record: a value row that keeps a copy of the record it
// shows. The item screens' scrolling list lays it out with texts of its
// own (ranking_row_create); the ranking table binds it as a value row.
class RankingRow : public UiValueRow {
 public:
  // Mode 0, parts 113, the table element as owner (null in a scroll list).
  RankingRow(float width, float height, int32_t index, UiListView* table);
  void update_bounds() override;  // ranking_row_bounds

  UiText* position_text = nullptr;
  UiText* name_text = nullptr;
  UiText* value_text = nullptr;
  UiStack* lines = nullptr;
  float row_width = 0.0f;
  CatalogueRecord record;
};
// The table row shows the record: number, name line and grouped value.
void ranking_row_set_record(RankingRow* row, const CatalogueRecord& record);
RankingRow* ranking_row_create(int32_t index, const CatalogueRecord& record, float width);
// The gamer card of the player whose identity starts the record's data
// block (an empty identity when the record carries none).
void catalogue_record_card_show(const CatalogueRecord& record);
int32_t ranking_row_fill(RankingRow* row, int32_t index, const CatalogueRecord& record);

// Ranking states: signed out, not asked yet, waiting, rows shown.
inline constexpr uint32_t kRankingSignedOut = 1;
inline constexpr uint32_t kRankingNotAsked = 2;
inline constexpr uint32_t kRankingWaiting = 3;
inline constexpr uint32_t kRankingShown = 4;

class ItemRankingScreen : public UiContentPage, public UiScrollListSource {
 public:
  // item_ranking_screen_construct.
  ItemRankingScreen(int32_t page_id, uint8_t close_flag, uint32_t item_id, uint32_t awards_earned,
                    const char* name, ElementParams* record);

  virtual void refresh();         // item_ranking_screen_refresh
  // The page update, then the refresh; a new focus is told to the queue's
  // newest entry, so a step back to the page focuses it again.
  void update(float dt) override;
  // item_ranking_screen_start: the content centred, the ranking list in
  // its panel, the buttons placed.
  void layout() override;
  // The content and the ranking list without the buttons.
  void layout_panels();
  // The derived screens' own buttons.
  virtual void place_buttons() = 0;
  bool handle_input(int32_t kind, const UiInputEvent* event) override;
  void page_restore_extra(int32_t extra) override;
  virtual uint32_t item() { return play_item; }  // item_ranking_screen_item

  int32_t item_count() override;  // ranking_source_item_count
  UiElement* create_item(int32_t index) override;              // ranking_source_create_row
  uint8_t reuse_item(int32_t index, UiElement* row) override;  // ranking_source_update_row

  uint32_t play_item;
  uint32_t awards_earned;
  float gap_height;
  UiTitledPanel* root_panel = nullptr;  // the content, hidden
  UiElement* close_control = nullptr;
  UiStack* main_stack = nullptr;
  UiStack* columns_row = nullptr;
  UiStack* right_column = nullptr;
  UiStack* title_content = nullptr;
  UiStack* award_row = nullptr;
  UiTitledPanel* list_panel = nullptr;
  UiTitledPanel* title_panel = nullptr;
  UiImage* award_icons[3] = {};
  UiScrollList* ranking_list = nullptr;
  UiButtonA* signin_button = nullptr;
  UiText* status_text = nullptr;
  uint32_t ranking_state = 0;
  uint32_t shown_state = 0;
  std::vector<UiButtonA*> pad_buttons;  // the pad's order
  int32_t focus = -1;                   // into pad_buttons; -1 with none
  int32_t announced_focus = -1;         // the focus last told to the queue
  // A pad's A flashes the focused button and presses it once the flash has
  // run out; until then the pads' list input is taken without effect.
  UiButtonA* pending_press = nullptr;
  UiInputEvent pending_event{};
  UiColourBlink press_blink{};  // times the wait, as the button's own flash shows it
};

// The active user's best score of a level (progress table 0).
int64_t level_best_score(int32_t level);
// The platform's sign-in view for the user.
void ranking_platform_forward(int32_t user);

// The press event of the screen's buttons.
inline constexpr int32_t kRankingPressEvent = 5;

// The button takes the routine's adaptor and the next place in the pad's
// order, as a child of the parent (null: the screen); the first one added
// takes the focus. Answers the button.
UiButtonA* item_ranking_screen_add_button(ItemRankingScreen* screen, UiButtonA* button, UiHandlerRoutine routine,
                                          UiElement* parent = nullptr);
void item_ranking_screen_focus(ItemRankingScreen* screen, int32_t index);
// The focused button; null with none.
UiButtonA* item_ranking_screen_focused(const ItemRankingScreen* screen);
// The buttons' indices in the order they stand on the screen: top to
// bottom, left to right on one line.
std::vector<int32_t> item_ranking_screen_screen_order(ItemRankingScreen* screen);
// The buttons centred on x, one under the other from the centre y of the
// first, each step apart.
void item_ranking_screen_stack_buttons(const std::vector<UiButtonA*>& buttons, float x, float y, float step);
bool ranking_rows_ready(ItemRankingScreen* screen, int32_t index);
// The event routine behind the screen's adaptors: a press (5) on the
// sign-in button or the close control; any other code or element is
// consumed without effect. Answers 1.
int32_t item_ranking_screen_on_event(void* screen, UiElement* source, int32_t kind, const UiInputEvent* event);

}  // namespace vantor
