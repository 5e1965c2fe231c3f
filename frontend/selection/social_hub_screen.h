// The social hub: three picture buttons shown while the front end is in
// the grid's details mode: the plays left (or the time to the next refill)
// opening the friend selection, the pending requests opening their
// selection for a player signed in online (the online-required notice
// otherwise), and a third that posts its front-end event. Built on a new
// calendar day for a player signed in online, it asks the daily prompt,
// whose answer stamps the day into the player's record. On a pad the
// shoulders (and up and down, while the grid behind does not take them)
// move the focus over the shown buttons (the first once they show), A
// presses the focused one and B goes back.
#pragma once

#include <cstdint>

#include "ui/dialogs/message_dialogs.h"
#include "ui/toolkit/ui_page.h"

namespace vantor {

class PlayerRecord;
class UiImageButton;
class UiText;

// A page with no content: its buttons stand on the page itself.
class SocialHubScreen : public UiContentPage {
 public:
  explicit SocialHubScreen(int32_t page_id);  // social_hub_construct
  void build() {}
  void update(float dt) override;  // social_hub_update
  bool handle_input(int32_t kind, const UiInputEvent* event) override;
  // Shows the daily prompt the construction found due.
  void on_stage_enter_end(UiStageRef* stage) override;

  UiElement* requests_holder = nullptr;
  UiText* count_text = nullptr;
  char count_buffer[128] = {};
  UiImageButton* allowance_button = nullptr;
  UiText* allowance_text = nullptr;
  UiImageButton* requests_button = nullptr;
  UiImageButton* third_button = nullptr;
  // The page's title over the buttons, shown with them.
  UiText* title_text = nullptr;
  uint8_t daily_prompt_due = 0;
  int32_t focus = -1;  // the pad's button: 0 allowance, 1 requests, 2 third; -1 while hidden
};

SocialHubScreen* social_hub_create(int32_t page_id);
void social_hub_open(int32_t page_id);
// Every adaptor of the hub reaches it; answers 1.
int32_t social_hub_on_event(void* hub, UiElement* element, int32_t kind, const UiInputEvent* event);
// The allowance button's label of the active record: the plays left, or
// the minutes and seconds to the refill while none are left.
void social_allowance_label(const PlayerRecord& record, char* out, size_t size);

class DailyPromptDialog : public UiMessageDialog {
 public:
  DailyPromptDialog();           // daily_prompt_construct
  int32_t on_accept() override;  // daily_prompt_first_option
  int32_t on_cancel() override;  // daily_prompt_second_option
};

class OnlineRequiredDialog : public UiMessageDialog {
 public:
  OnlineRequiredDialog();  // online_required_construct
};

}  // namespace vantor
