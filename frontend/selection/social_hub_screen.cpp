/*
 * Builds the social hub page, keeps its buttons in step with the front end's mode and answers
 * presses on them. The constructor creates the parts hidden and notes whether the daily prompt is
 * due; on_stage_enter_end pushes that prompt, and update shows or hides the parts and refreshes
 * their texts. Pointer events arrive through the handler adaptors and the pad's confirm key
 * through handle_input. Both end in social_hub_on_event, so a button has one action however it is
 * pressed. The focus index is -1 while the parts are hidden and 0 to 2 while they are shown.
 */
#include "frontend/selection/social_hub_screen.h"

#include <cstdio>

#include <spdlog/spdlog.h>

#include "core/text/keyed_texts.h"
#include "core/text/message_texts.h"
#include "data/records/player_record.h"
#include "data/records/player_record_services.h"
#include "data/records/player_record_wallet.h"
#include "data/requests/request_entries.h"
#include "frontend/constants.h"
#include "frontend/flow/action_table.h"
#include "frontend/menu_scene/menu_scene.h"
#include "frontend/model/menu_object.h"
#include "frontend/screens/economy_dialogs.h"
#include "frontend/screens/profile_entry_screen.h"
#include "frontend/screens/screen_pattern.h"
#include "frontend/selection/selection_dialogs.h"
#include "online/people/pending_requests.h"
#include "online/platform/platform_services.h"
#include "sound/frontend/sound_triggers.h"
#include "ui/constants.h"
#include "ui/text/text_panel.h"
#include "ui/text/ui_text.h"
#include "ui/toolkit/ui_globals.h"
#include "ui/toolkit/ui_input.h"
#include "ui/toolkit/ui_input_handler.h"
#include "ui/toolkit/ui_modal_stack.h"
#include "ui/widgets/ui_buttons.h"

namespace vantor {

namespace fc = frontend_constants;

namespace {

// Null when the image button cannot be created, which is why later code tests the button pointers
// before using them. The adaptor carries the hub along as the target of social_hub_on_event.
UiImageButton* picture_button(SocialHubScreen* hub, UiElement* parent, const char* picture, float y) {
  UiImageButton* button = ui_image_button_create(picture, 0, fc::kSocialButtonX, y);
  if (button == nullptr) return nullptr;
  ui_element_set_handler(button, new UiHandlerAdaptor(hub, &social_hub_on_event));
  ui_element_add_child(parent, button);
  return button;
}

// A null button is accepted so that the constructor can call this straight after picture_button;
// the label is then null too, and update skips it.
UiText* label_on(UiElement* button, const char* string) {
  if (button == nullptr) return nullptr;
  auto* text = new UiText(fc::kSocialTextName);
  ui_text_set_halign(text, 0);
  ui_element_set_position(text, fc::kSocialTextX, fc::kSocialTextY, 0.0f);
  ui_text_set_string(text, string);
  ui_element_add_child(button, text);
  return text;
}

// Shown and enabled, or hidden and disabled, the three buttons first and
// the count text last.
void show_parts(SocialHubScreen* hub, uint8_t on) {
  if (hub->title_text != nullptr) ui_element_set_visible(hub->title_text, on);
  UiElement* parts[] = {hub->allowance_button, hub->requests_button, hub->third_button, hub->count_text};
  for (UiElement* e : parts)
    if (e != nullptr) ui_element_set_visible(e, on);
  for (UiElement* e : parts)
    if (e != nullptr) ui_element_set_enabled(e, on);
}

// The buttons in the pad's order, top to bottom.
UiImageButton* hub_button(SocialHubScreen* hub, int32_t index) {
  // The case numbers are the values of focus, and the wrap-around in handle_input counts on there
  // being three. The hidden value -1 falls to the default and gives null.
  switch (index) {
    case 0: return hub->allowance_button;
    case 1: return hub->requests_button;
    case 2: return hub->third_button;
    default: return nullptr;
  }
}

// The old button loses its pointer mark before the new one gets it, so two buttons are not marked
// at once. Moving to -1 only clears the old mark, and moving away from -1 only sets the new one.
void hub_focus(SocialHubScreen* hub, int32_t index) {
  if (UiImageButton* old = hub_button(hub, hub->focus)) ui_element_set_pointer_inside(old, 0);
  hub->focus = index;
  if (UiImageButton* now = hub_button(hub, index)) ui_element_set_pointer_inside(now, 1);
}

// The answer of either option: the day stamped and saved; without a
// controlling user nothing is written.
void stamp_prompt_day() {
  if (PlayerRecord* record = menu_active_player_record()) {
    day_stamp_now(*record);
    active_record_save();
  }
}

}  // namespace

void social_allowance_label(const PlayerRecord& record, char* out, size_t size) {
  const int32_t left = play_allowance(record);
  // Only an allowance of exactly zero turns to the refill time below.
  if (left != 0) {
    std::snprintf(out, size, fc::kSocialAllowanceFormat, left);
    return;
  }
  // 125 seconds give 2 and 5. A negative answer is shown as 0 and 0, because dividing it would put
  // minus signs into the label.
  const int32_t s = allowance_seconds_left();
  std::snprintf(out, size, fc::kSocialRefillFormat, s >= 0 ? s / 60 : 0, s >= 0 ? s % 60 : 0);
}

// The ScreenRecord temporary lives until the base constructor has returned.
SocialHubScreen::SocialHubScreen(int32_t)
    : UiContentPage(nullptr, fc::kSocialHubName, ScreenRecord(1, fc::kSocialHubOpenSound).get()) {
  allowance_button = picture_button(this, this, fc::kSocialAllowancePicture, fc::kSocialAllowanceY);
  allowance_text = label_on(allowance_button, "");
  third_button = picture_button(this, this, fc::kSocialThirdPicture, fc::kSocialThirdY);
  requests_holder = new UiElement(fc::kSocialHolderName);
  requests_button = picture_button(this, requests_holder, fc::kSocialRequestsPicture, fc::kSocialRequestsY);
  count_text = label_on(requests_button, count_buffer);
  ui_element_add_child(this, requests_holder);
  title_text = new UiText(fc::kSocialTextName);
  ui_text_set_halign(title_text, 2);
  ui_text_set_string(title_text, text_lookup_by_key(fc::kSocialHubTitleKey));
  ui_element_set_centre(title_text, fc::kSocialButtonX, fc::kSocialTitleY);
  ui_element_add_child(this, title_text);
  // Hidden to match focus at -1; the first update in the hub's mode shows the parts and sets the
  // focus.
  show_parts(this, 0);
  ui_element_set_pointer_target(this, 1);
  // The pending requests as the platform has them now.
  request_entries_refresh(0);
  const PlayerRecord* record = menu_active_player_record();
  // Decided now, pushed once the hub stands: the stage's switch drops the
  // dialogs pushed before it ends.
  if (record != nullptr && day_changed(*record) != 0 && user_signin_level(0) == fc::kSignedInOnline)
    daily_prompt_due = 1;
}

void SocialHubScreen::on_stage_enter_end(UiStageRef* stage) {
  UiContentPage::on_stage_enter_end(stage);
  if (daily_prompt_due == 0) return;
  // Cleared before the push, so entering the stage again does not ask a second time.
  daily_prompt_due = 0;
  if (ui_modal_push(new DailyPromptDialog, 0) != 0) spdlog::info("social hub: the daily prompt is shown");
}

void SocialHubScreen::update(float dt) {
  UiContentPage::update(dt);
  if (front_end_mode() != uint32_t(fc::kSocialHubMode)) {
    show_parts(this, 0);
    // With the focus at -1 handle_input takes no button keys, and the next showing starts at the
    // first button again.
    if (focus != -1) hub_focus(this, -1);
    return;
  }
  if (count_text != nullptr) {
    const int32_t n = request_entry_count();
    if (n > 0) std::snprintf(count_buffer, sizeof count_buffer, fc::kSocialCountFormat, n);
    ui_text_set_halign(count_text, 0);
    ui_text_set_string(count_text, count_buffer);
  }
  // Without a controlling user there are no record values to show.
  char label[32] = {};
  // Without a record the label stays the empty string of its initialiser, which blanks the text
  // below.
  if (const PlayerRecord* record = menu_active_player_record()) social_allowance_label(*record, label, sizeof label);
  if (allowance_text != nullptr) {
    ui_text_set_string(allowance_text, label);
    ui_element_set_position(allowance_text, fc::kSocialTextX, fc::kSocialTextY, 0.0f);
  }
  show_parts(this, 1);
  // Only the first update after a hidden spell gets here with -1; later ones leave the player's
  // choice alone.
  if (focus == -1) hub_focus(this, 0);
}

bool SocialHubScreen::handle_input(int32_t kind, const UiInputEvent* event) {
  bool answer = true;
  uint32_t key = 0;
  // A true result means the shared pad handling has settled the event, and its answer is passed
  // on. Otherwise key holds what the tests below look at.
  if (ui_page_pad_input_begin(this, kind, event, &answer, &key)) return answer;
  // Hidden, the buttons take nothing.
  if (focus < 0) return false;
  // The grid behind takes the d-pad while it has the focus: the shoulders
  // move along the buttons too.
  const uint32_t next = kUiKeyDown | fc::kSocialHubNextKey, previous = kUiKeyUp | fc::kSocialHubPreviousKey;
  if ((key & (next | previous)) != 0) {
    // Previous adds 2 instead of taking 1 away, so the remainder is never taken of a negative
    // number: from 0 it gives 2 % 3 = 2, while next from 2 gives 3 % 3 = 0. With both directions
    // down, next wins.
    hub_focus(this, (focus + ((key & next) != 0 ? 1 : 2)) % 3);
    sound_trigger(ui_constants::kSoundMove);
    return true;
  }
  if ((key & kUiKeyConfirm) != 0) {
    social_hub_on_event(this, hub_button(this, focus), kUiPointerReleaseInside, event);
    return true;
  }
  return false;
}

int32_t social_hub_on_event(void* target, UiElement* element, int32_t kind, const UiInputEvent*) {
  // The target comes back from a void pointer, so it must have been handed over as a
  // SocialHubScreen and not as one of its bases.
  auto* hub = static_cast<SocialHubScreen*>(target);
  // The null test matters because a button that could not be created is null as well, and a null
  // element would match it below.
  if (kind != kUiPointerReleaseInside || element == nullptr) return 1;
  if (element == hub->requests_button) {
    // Asked at the press and not remembered from the construction, so a sign-in made while the hub
    // is open counts.
    if (user_signin_level(0) == fc::kSignedInOnline)
      request_dialog_open();
    else
      ui_modal_push(new OnlineRequiredDialog, 0);
  } else if (element == hub->third_button) {
    action_dispatch_event(&action_state, fc::kSocialThirdEvent);
  } else if (element == hub->allowance_button) {
    friend_dialog_open();
  }
  return 1;
}

SocialHubScreen* social_hub_create(int32_t page_id) { return screen_create<SocialHubScreen>(page_id); }
void social_hub_open(int32_t page_id) {
  if (screen_show<SocialHubScreen>(page_id) != nullptr) spdlog::info("social hub: open");
}

DailyPromptDialog::DailyPromptDialog() : UiMessageDialog(0, 0, get_message_text(fc::kDailyPromptCaptionMessage)) {
  ui_message_dialog_fill(this, get_message_text(fc::kDailyPromptTextMessage), get_message_text(23),
                         get_message_text(24));
}

int32_t DailyPromptDialog::on_accept() {
  ui_modal_close_with_sound_b(this);
  // Stamping uses nothing of the dialog, so it can follow the close.
  stamp_prompt_day();
  return 1;
}

int32_t DailyPromptDialog::on_cancel() {
  ui_modal_cancel_with_sound(this);
  stamp_prompt_day();
  return 1;
}

// Neither answer is overridden, so both options do what UiMessageDialog does with them, and no day
// is stamped.
OnlineRequiredDialog::OnlineRequiredDialog()
    : UiMessageDialog(0, 0, get_message_text(fc::kOnlineRequiredCaptionMessage)) {
  ui_message_dialog_fill(this, get_message_text(fc::kOnlineRequiredTextMessage),
                         get_message_text(fc::kOnlineRequiredFirstMessage), get_message_text(24));
}

}  // namespace vantor
