/*
 * Shows a timed offer to continue play for a price in tokens and carries out the answer. Button
 * releases and pad presses go through continue_offer_on_event, while going back and running out of
 * time decline directly. Both answers close the screen first, then change the play session and
 * resume the phase. After that the closed field keeps the countdown, the event function and
 * on_back from answering a second time.
 */
#include "frontend/economy/continue_offer_screen.h"

#include <cstdio>

#include <spdlog/spdlog.h>

#include "core/text/action_queue.h"
#include "core/text/message_texts.h"
#include "core/text/number_format.h"
#include "data/records/player_record_wallet.h"
#include "frontend/constants.h"
#include "frontend/menus/menu_list_screen.h"
#include "frontend/screens/economy_dialogs.h"
#include "frontend/screens/profile_entry_screen.h"
#include "frontend/screens/screen_pattern.h"
#include "game/data/data_lookup.h"
#include "game/play/play_continue.h"
#include "game/play/play_phase.h"
#include "game/play/play_session.h"
#include "game/play/play_state.h"
#include "platform/maths/float_convert.h"
#include "platform/system/service_registry.h"
#include "script/script_game_vars.h"
#include "sound/frontend/sound_triggers.h"
#include "ui/constants.h"
#include "ui/animation/stage_transitions.h"
#include "ui/text/text_panel.h"
#include "ui/text/ui_text.h"
#include "ui/toolkit/ui_input.h"
#include "ui/toolkit/ui_modal_stack.h"
#include "ui/toolkit/ui_stage.h"
#include "ui/widgets/action_queue_views.h"
#include "ui/widgets/framed_widgets.h"
#include "ui/widgets/ui_buttons.h"

namespace vantor {

namespace fc = frontend_constants;

namespace {

PlaySessionObject* play_rules() { return static_cast<PlaySessionObject*>(service_registry_get(play_rules_slot)); }

UiText* centred_text(ContinueOfferScreen* screen, const char* string, float y) {
  auto* text = new UiText;
  ui_text_set_string(text, string);
  ui_text_set_halign(text, 2);
  ui_element_set_centre(text, fc::kPlainPageX, y);
  ui_element_add_child(screen, text);
  return text;
}

UiButtonA* offer_button(ContinueOfferScreen* screen, const char* label) {
  UiButtonA* button = ui_button_a_create(label);
  ui_button_b_resize(button, fc::kContinueButtonWidth, fc::kContinueButtonHeight);
  ui_element_add_child(screen, button);
  ui_element_set_handler(button, new UiHandlerAdaptor(screen, &continue_offer_on_event));
  return button;
}

// Both side by side on one line; the decline's label changes every frame.
void place_buttons(ContinueOfferScreen* screen) {
  ui_element_set_centre(screen->continue_button, fc::kContinueButtonX[0], fc::kContinueButtonY);
  ui_element_set_centre(screen->decline_button, fc::kContinueButtonX[1], fc::kContinueButtonY);
}

void focus_on(ContinueOfferScreen* screen, UiButtonA* button) {
  // Cleared before the new button is lit, so passing the button that already has the focus leaves
  // it lit.
  if (screen->focus != nullptr) ui_element_set_pointer_inside(screen->focus, 0);
  screen->focus = button;
  if (button != nullptr) ui_element_set_pointer_inside(button, 1);
}

// Needs the decline button and offer_time to be in place, so the constructor calls it only after
// setting both.
void decline_label(ContinueOfferScreen* screen) {
  char label[128];
  std::snprintf(label, sizeof label, fc::kContinueDeclineFormat, get_message_text(fc::kContinueDeclineMessage),
                continue_offer_seconds(screen->offer_time));
  ui_button_a_set_text(screen->decline_button, label);
}

// Both ways out show the plain in-play layer.
void offer_close(ContinueOfferScreen* screen) {
  // Set before the layer changes, so an event that arrives from here on finds the offer already
  // answered.
  screen->closed = 1;
  ui_overlay_show(action_queue_get(), 1, nullptr);
}

}  // namespace

int32_t continue_offer_seconds(float offer_time) { return float_to_int32_saturating(offer_time); }

ContinueOfferScreen::ContinueOfferScreen(int32_t)
    : UiContentPage(nullptr, fc::kContinueOfferName, ScreenRecord(fc::kPlainPageHeaderMode, fc::kContinueOpenSound).get()) {
  const MenuFrame frame = menu_frame_add(this, fc::kContinuePanelStyle, fc::kContinuePanelWidth,
                                         fc::kContinuePanelHeight, fc::kContinueCaptionMessage);
  panel = frame.panel;
  caption = frame.caption;
  ui_element_set_handler(panel, new UiHandlerAdaptor(this, &continue_offer_on_event));
  PlaySessionObject* rules = play_rules();
  const int32_t price = continue_offer_price(rules);
  // In game mode 4 the page has no score and goal lines, and the four text members are not
  // assigned here.
  if (script_game_vars.game_mode != 4) {
    const ParticipantRecord* local = play_record_get(play_state(), -1);
    const int64_t score = local != nullptr ? local->score : 0;
    char number[64];
    score_caption_text = centred_text(this, get_message_text(fc::kContinueScoreMessage), fc::kContinueTextY[0]);
    score_text = centred_text(this, format_number_grouped(number, sizeof number, score), fc::kContinueTextY[1]);
    goal_caption_text = centred_text(this, get_message_text(fc::kContinueGoalMessage), fc::kContinueTextY[2]);
    // Found in two steps: the score gives the level, and the level gives the goal. Without a
    // participant record the score counts as 0, so the goal shown is the one for a score of 0.
    const uint32_t goal = goal_score_get(rules, goal_level_get(rules, score));
    goal_text = centred_text(this, format_number_grouped(number, sizeof number, int64_t(goal)), fc::kContinueTextY[3]);
  }
  char label[64];
  // A label longer than 63 characters is cut to fit the buffer.
  std::snprintf(label, sizeof label, fc::kContinueLabelFormat, get_message_text(fc::kContinueLabelMessage), price,
                get_message_text(fc::kEconomyTokensMessage));
  continue_button = offer_button(this, label);
  decline_button = offer_button(this, "");
  offer_time = float(economy_params_get().continue_seconds);
  decline_label(this);
  ui_element_set_pointer_target(this, 1);
  // The pad's focus shows from the start, on the continue button.
  focus_on(this, continue_button);
}

void ContinueOfferScreen::layout() {
  UiContentPage::layout();
  ui_element_set_centre(caption, fc::kPlainPageX, fc::kContinueCaptionY);
  place_buttons(this);
}

void ContinueOfferScreen::update(float dt) {
  UiContentPage::update(dt);
  // The page's own update still runs after an answer, but the countdown does not, so a closed
  // offer cannot expire into a second decline.
  if (closed) return;
  // The notice of a shortfall holds the countdown.
  if (ui_modal_any_open() == 0) {
    offer_time -= dt;
    // Reaching the limit exactly counts as expired. Written as a negated comparison, it also ends
    // the offer if the time is not a number, where a plain less-or-equal test would never come
    // true.
    if (!(offer_time > fc::kContinueExpiry)) {
      continue_offer_decline(this);
      return;
    }
  }
  decline_label(this);
  place_buttons(this);
}

int32_t continue_offer_on_event(void* target, UiElement* element, int32_t kind, const UiInputEvent*) {
  auto* screen = static_cast<ContinueOfferScreen*>(target);
  // Only a release inside counts, so a press dragged off a button answers nothing.
  if (kind != kUiPointerReleaseInside || element == nullptr || screen->closed) return 1;
  if (element == screen->continue_button)
    continue_offer_accept(screen);
  else if (element == screen->decline_button)
    continue_offer_decline(screen);
  return 1;
}

bool ContinueOfferScreen::handle_input(int32_t kind, const UiInputEvent* event) {
  bool answer = true;
  uint32_t key = 0;
  if (ui_page_pad_input_begin(this, kind, event, &answer, &key)) return answer;
  // Two buttons in a row: either way round moves to the other one.
  if ((key & (kUiKeyUp | kUiKeyDown | kUiKeyLeft | kUiKeyRight)) != 0) {
    // Any focus other than the continue button, null included, moves to the continue button.
    focus_on(this, focus == continue_button ? decline_button : continue_button);
    sound_trigger(ui_constants::kSoundMove);
    return true;
  }
  // A pad press is handed to the same event function with the focused button as its element, so it
  // accepts or declines just as the pointer does.
  if (pad_press_focused(this, &continue_offer_on_event, focus, nullptr, event)) return true;
  return UiContentPage::handle_input(kind, event);
}

bool ContinueOfferScreen::on_back() {
  // Going back counts as a decline. Once the offer is closed it is still claimed, but does nothing
  // more.
  if (!closed) continue_offer_decline(this);
  return true;
}

bool continue_offer_accept(ContinueOfferScreen* screen) {
  PlaySessionObject* rules = play_rules();
  PlayerRecord* record = active_player_record_get();
  // Asked for again and not kept from the label, so the charge is the session's price at the
  // moment of accepting.
  const int32_t price = continue_offer_price(rules);
  // The order matters: a negative price is refused before the cast, which would turn -1 into
  // 4294967295, and the deduction runs only when a record exists and the price is valid.
  if (record == nullptr || price < 0 || tokens_try_deduct(*record, uint32_t(price)) == 0) {
    // The screen is not closed on this path, so the offer remains and the player can try again.
    // The last argument is -1 where the consumable screen passes the index of a consumable.
    shortfall_dialog_open(1, nullptr, -1);
    return false;
  }
  spdlog::info("continue offer: taken for {} rush", price);
  offer_close(screen);
  // Applied before the phase resumes, so play goes on from the changed session. The record is
  // saved last, with the tokens already deducted.
  continue_apply(rules);
  play_phase_resume();
  active_record_save();
  return true;
}

// Shared by the decline button, the back action and the countdown. It does not test closed itself,
// so each of those does so before calling.
void continue_offer_decline(ContinueOfferScreen* screen) {
  spdlog::info("continue offer: declined");
  offer_close(screen);
  // The refusal comes before the resume, so the phase goes on with the offer already turned down.
  play_continue_refuse();
  play_phase_resume();
}

ContinueOfferScreen* continue_screen_create(int32_t argument) {
  return screen_create<ContinueOfferScreen>(argument);
}

void continue_screen_open(int32_t argument) {
  // Without a current stage no screen is made, so no countdown starts and play is left as it was.
  if (ui_stage_current() == nullptr) return;
  const Vec4 start{fc::kScreenWidth, 0.0f, 0.0f, 0.0f};
  ui_stage_show(continue_screen_create(argument), ui_new_element_d(&start, 0));
}

}  // namespace vantor
