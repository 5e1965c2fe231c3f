// The screens after a play on the online list base: the session summary
// (the play field's picture, the score counted up over the first second
// and the three choices) and the play results (the play entries ranked by
// score beside the awards earned, the score and the target of the next
// award).
#pragma once

#include <cstdint>

#include "frontend/after_play/online_list_screen.h"

namespace vantor {

class RankedEntryList;
class UiDoubleText;
class UiImage;
class UiListTextEntry;
class UiStack;

// The score shown t seconds after the summary was built: the score times t
// (single precision, truncated) during the first second, then the score.
uint64_t summary_shown_score(uint64_t score, float t);
// The picture of a play-field kind; null for a kind without one.
const char* summary_field_picture(int32_t kind);
// The selected item's record through the selected table's handle; null
// while the handle is stale.
const void* selected_params_record(int32_t selector, int32_t index);
// Back to the menu: the queue reset to action 20, then event 11 or 12 by
// the menu state (3 or 4; any other posts nothing).
void summary_return_to_menu();

class SessionSummaryScreen : public OnlineListScreen {
 public:
  explicit SessionSummaryScreen(void* owner);  // summary_screen_construct
  void build() override;                       // summary_screen_build
  const void* selected_record() override;      // summary_screen_selected_record
  UiElement* build_summary() override;         // summary_screen_build_summary
  void layout() override;                      // summary_screen_layout
  void update(float dt) override;              // summary_screen_update
  bool on_item_event(UiElement* item, int32_t kind, const UiInputEvent* event) override;  // summary_screen_on_item
  bool on_back() override;                     // summary_screen_back

  UiListTextEntry* choice_87 = nullptr;
  UiListTextEntry* choice_89 = nullptr;
  UiListTextEntry* choice_109 = nullptr;
  UiDoubleText* score_row = nullptr;
  UiDoubleText* second_row = nullptr;
  UiImage* image = nullptr;
  UiStack* stack = nullptr;
  float timer = 0.0f;
  uint64_t score = 0;
};
SessionSummaryScreen* summary_screen_create(void* owner);
void summary_screen_show(int32_t owner);

// The award count's title (415 without awards, else 414 with the count)
// and the target the count picks (the targets top first): the next award's,
// as the play's HUD showed it, the low one without awards, the middle one
// after one, the top one after two and after all three.
int32_t results_award_count(const void* session);
uint64_t results_target_pick(int32_t awards, const uint32_t targets[3]);

class PlayResultsScreen : public OnlineListScreen {
 public:
  explicit PlayResultsScreen(void* owner);  // results_screen_construct
  void build() override;                    // results_screen_build
  const void* selected_record() override;   // results_screen_selected_record
  UiElement* build_summary() override;      // results_screen_build_summary
  void layout() override;                   // results_screen_layout
  bool on_item_event(UiElement* item, int32_t kind, const UiInputEvent* event) override;  // results_screen_on_item

  UiStack* summary_stack = nullptr;
  int64_t score = 0;
  uint64_t target = 0;
  UiDoubleText* score_row = nullptr;
  UiDoubleText* target_row = nullptr;
  UiDoubleText* team_rows[2] = {};  // a team play's totals, first team first
  UiListTextEntry* third_item = nullptr;
  UiListTextEntry* first_item = nullptr;
  UiListTextEntry* second_item = nullptr;
  RankedEntryList* ranked_list = nullptr;
  UiText* title = nullptr;
};
PlayResultsScreen* results_screen_create(void* owner);
void results_screen_show(int32_t owner);

}  // namespace vantor
