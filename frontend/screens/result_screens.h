// The pages after a play: the play result screen that counts the score up
// step by step and offers a replay, and, for the record tables' grid kinds,
// the records result screen on the records screen base that counts its
// values up over time with a tick, beside the three-slot indicator of the
// earned flags.
#pragma once

#include <cstdint>
#include <string>

#include "core/bases/catalogue_record.h"
#include "frontend/screens/ranking_screen.h"
#include "online/services/online_services.h"
#include "ui/lists/ui_list_view.h"
#include "ui/lists/ui_value_row.h"
#include "ui/widgets/ui_list_widget.h"
#include "ui/toolkit/ui_screen.h"

namespace vantor {

class UiAnimatedIcon;
class UiButtonA;
class UiDoubleText;
class UiModelView;
class UiFramedLabel;
class UiImage;
class UiImageBox;
class UiStack;
class UiText;
class UiTimeReadout;
struct PlayResults;

// One step of the count-up: 1 below 300, else target / 150, and 1 where the
// step would pass the target; nothing at or above the target.
uint64_t result_count_step(uint64_t shown, uint64_t target);
uint32_t result_count_step(uint32_t shown, uint32_t target);
// 355 from the first point above the best score, else 354.
int32_t result_score_caption(uint64_t shown, uint64_t best);

// The award marks the finished play earned (0 to 3); 2 without a result object.
int32_t results_mark_count();
// The title's number: the award threshold the marks point at (2 marks the
// third award's, 1 the second's, 0 the first's); 0 with three marks or no item.
uint64_t results_title_target(int32_t marks);

// The pad's order: the sign-in button (signed out), the leave button, the
// replay button.
class PlayResultScreen : public ItemRankingScreen {
 public:
  PlayResultScreen(int32_t page_id, ElementParams* record);
  void refresh() override;  // result_screen_refresh: the base's, then one count-up step
  bool on_back() override;  // go_back
  // The leave button over the replay button, under the panels.
  void place_buttons() override;
  // The item to play again: the selected item, not the one the screen was built for.
  uint32_t item() override;  // result_screen_selected_item

  UiText* score_caption = nullptr;
  UiText* score_value = nullptr;
  UiText* count_caption = nullptr;
  UiText* count_value = nullptr;
  UiText* replay_count_text = nullptr;
  UiText* title_text = nullptr;
  UiText* refill_caption = nullptr;  // third row, only when session_flag is 0
  UiText* message_text = nullptr;
  // The play's time, minutes and seconds in its frame.
  UiTimeReadout* time_readout = nullptr;
  float play_time = 0.0f;
  UiStack* row_stack = nullptr;
  UiStack* left_stack = nullptr;
  UiStack* right_stack = nullptr;
  UiButtonA* back_button = nullptr;
  UiButtonA* replay_button = nullptr;
  uint64_t best_score = 0;
  uint64_t target_score = 0;
  uint64_t shown_score = 0;
  uint32_t target_count = 0;
  uint32_t shown_count = 0;
  int32_t allowance_copy = 0;
  uint32_t session_value = 0;
  uint8_t session_flag = 0;
};
void result_screen_open(int32_t argument);
PlayResultScreen* result_screen_create(int32_t argument);
// The event routine behind the screen's adaptors: a press (5) on the leave
// or the replay button; the rest goes to the ranking screen's routine.
// Answers 1.
int32_t result_screen_on_event(void* screen, UiElement* element, int32_t kind, const UiInputEvent* event);
// Back from the result: a fresh history under the main menu, then event 61.
// Answers 1.
int32_t results_screen_leave();

// --- The records screen base ---

// What a records page is about: its hint key and three tier values (the
// third for one earned flag, the second for two, the first for three).
struct RecordsEntryRecord {
  std::string text_key;
  int32_t slot = 0;  // the entry's kind, 0 to 17
  uint64_t tiers[3] = {};
};

// One record of the records table's selected column: its number, the
// player's name line and the grouped value, shaded by the row's parity; it
// keeps a copy of the record it shows.
class RecordRow : public UiValueRow {
 public:
  RecordRow(int32_t index, UiListView* owner, float width, float height);  // record_row_construct
  void fill(const CatalogueRecord& shown);                                  // record_row_fill

  CatalogueRecord record;
};

// The rows of the records table beside a page's content: the records of
// the table's selected column, in table order.
class RecordsTableSource : public UiListAdapter {
 public:
  int32_t row_count() override;                                             // records_base_row_count
  UiValueRow* create_row(float width, float height, int32_t index) override;  // records_base_create_row
  void bind_row(UiValueRow* row, int32_t index) override;                   // records_base_fill_row

  UiListView* records_list = nullptr;  // the status panel's list of rows
};

// The page's table rows (the source), the table's notices (the listener)
// and the online services' notices (joined at build, left at destruction).
// The table is the status panel on the caption frame, beside the content.
class RecordsScreenBase : public UiScreen, public RecordsTableSource, public UiListListener, public OnlineListener {
 public:
  RecordsScreenBase(int32_t page_id, const char* name, ElementParams* record);  // records_base_construct
  ~RecordsScreenBase() override;                                                 // records_base_destruct

  virtual void build();                     // records_base_build
  void layout() override;                   // records_base_layout
  virtual UiElement* create_content();      // records_base_create_content
  // The selected item's record of parameter table 0; null without one.
  virtual const RecordsEntryRecord* entry_record();  // records_base_entry_record
  virtual int32_t records_kind() = 0;
  virtual void shown() {}                   // records_base_shown
  void on_stage_enter_end(UiStageRef* stage) override;  // then shown
  bool handle_input(int32_t kind, const UiInputEvent* event) override;  // records_base_handle_input
  void update_caption();                    // records_base_update_caption
  // The records of the grid's selected item in the current view; false
  // (nothing asked) without a selected item.
  virtual bool request_records();           // records_base_request_records
  bool is_busy();                           // records_base_is_busy
  void show_busy();                         // records_base_show_busy
  void hide_busy();                         // records_base_hide_busy
  void show_status();                       // records_base_show_status
  void start_online();                      // records_base_start_online
  void poll_online();                       // records_base_poll_online
  void check_completion();                  // records_base_check_completion
  void set_status_mode(int32_t mode);
  // The status panel's mode (3 before it is made).
  int32_t status_mode() const;
  // The table let the focus go: the caption's parts again once no list of
  // the program is open.
  virtual void table_closed();  // records_base_table_closed
  void row_chosen(UiValueRow* row) override;  // records_base_row_chosen: the player's gamer card
  void focus_left() override { table_closed(); }
  void on_refresh() override;            // records_base_services_ready
  void on_reset(uint32_t) override;      // records_base_services_failed
  void show_icons(uint8_t shown);

  int32_t page_id;
  UiListView* status_panel = nullptr;
  UiElement* content = nullptr;
  UiFramedLabel* caption_frame = nullptr;
  UiAnimatedIcon* busy_icon = nullptr;
  UiImage* view_icons[3] = {};
  UiImageBox* image_box = nullptr;
  UiElement* icon_group = nullptr;
  uint8_t listening = 0;
  int32_t view = 2;
  uint8_t request_running = 0;
  uint8_t waiting_for_services = 0;
  RecordsEntryRecord default_entry;  // what the default entry_record answers
};

// The status mode that says why online play is not there, from the
// multiplayer status the source answers.
int32_t records_status_mode(uint32_t (*status)());

// --- The three-slot indicator ---

struct SlotRecord {
  uint64_t value = 0;
  uint8_t flags[3] = {};  // record order: slot 2, slot 1, slot 0
};

class TripleSlotIndicator : public UiElement {
 public:
  TripleSlotIndicator(uint8_t show_value, float base_offset);  // triple_slot_construct
  virtual void build(const SlotRecord* record);                // triple_slot_build
  void layout() override;                                      // triple_slot_layout
  virtual float slot_spread();
  virtual float slot_offset_x() { return 0.0f; }
  virtual float slot_offset_y();

  // Each form: a tilted holder, an inner part the form's animator turns,
  // and the shape of the form in it.
  UiElement* set_holders[3] = {};
  UiModelView* set_marks[3] = {};
  UiElement* unset_holders[3] = {};
  UiModelView* unset_marks[3] = {};
  UiText* value_text = nullptr;
  float base_offset;
  uint8_t show_value;
};

// --- The records result screen ---

// start at fraction 0 and below, target at 1 and above, truncated between.
uint64_t value_interpolate(uint64_t start, uint64_t target, float fraction);

class RecordsResultScreen : public RecordsScreenBase {
 public:
  RecordsResultScreen(int32_t page_id, ElementParams* record);
  void build() override;                  // play_result_build
  UiElement* create_content() override;   // play_result_build_summary
  void layout() override;                 // play_result_layout
  void update(float dt) override;         // play_result_update
  bool on_item_event(UiElement* item, int32_t kind, const UiInputEvent* event) override;  // play_result_item_chosen
  bool on_back() override;                // play_result_back
  void shown() override;                  // play_result_shown
  int32_t records_kind() override { return 7; }
  // One queued notice per update once the page was shown, none while a modal page is open.
  void show_next_notice();

  UiMenuColumn* list = nullptr;
  UiListTextEntry* event_row = nullptr;
  UiListTextEntry* back_row = nullptr;
  UiStack* value_stack = nullptr;  // null when no flag was earned
  UiText* hint_text = nullptr;
  TripleSlotIndicator* indicator = nullptr;
  UiDoubleText* value_lines[3] = {};  // labels 125, 227 and 44
  uint64_t result_total = 0;
  uint64_t tier_value = 0;
  uint64_t result_count = 0;
  float progress = 0.0f;
  uint8_t shown_flag = 0;
  int32_t earned = 0;
};
void play_result_open(int32_t page_id);
RecordsResultScreen* play_result_create(int32_t page_id);
// Whether the online services can take a records request now: their
// network member's context is ready.
bool records_services_ready();

// The result object as the records result reads it (null: none).
SlotRecord result_slot_record(const PlayResults* results);

}  // namespace vantor
