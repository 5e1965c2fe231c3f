#include "frontend/economy/continue_offer_screen.h"

#include <cstdio>

#include <spdlog/spdlog.h>

#include "core/text/action_queue.h"
#include "core/text/message_texts.h"
#include "core/text/number_format.h"
#include "data/records/player_record_wallet.h"
#include "frontend/constants.h"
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
#include "ui/animation/stage_transitions.h"
#include "ui/text/ui_text.h"
#include "ui/toolkit/ui_modal_stack.h"
#include "ui/toolkit/ui_stage.h"
#include "ui/widgets/action_queue_views.h"
#include "ui/widgets/ui_titled_panel.h"

namespace vantor {

namespace fc = frontend_constants;

namespace {

PlaySessionObject* play_rules() { return static_cast<PlaySessionObject*>(service_registry_get(play_rules_slot)); }

UiText* centred_text(UiScreen* screen, const char* string, float y) {
  auto* text = new UiText;
  ui_text_set_string(text, string);
  ui_text_set_halign(text, 2);
  ui_element_set_centre(text, fc::kPlainPageX, y);
  screen->add_child(text);
  return text;
}

void decline_label(ContinueOfferScreen* screen) {
  char label[128];
  std::snprintf(label, sizeof label, fc::kContinueDeclineFormat, get_message_text(fc::kContinueDeclineMessage),
                continue_offer_seconds(screen->offer_time));
  ui_list_widget_set_item_text(screen->list, screen->decline_button, label);
}

// Both ways out show the plain in-play layer.
void offer_close(ContinueOfferScreen* screen) {
  screen->closed = 1;
  ui_overlay_show(action_queue_get(), 1, nullptr);
}

}  // namespace

int32_t continue_offer_seconds(float offer_time) { return float_to_int32_saturating(offer_time); }

ContinueOfferScreen::ContinueOfferScreen(int32_t, ElementParams* record)
    : UiScreen(nullptr, fc::kContinueOfferName, record) {
  ui_screen_prepare(this);
  panel = ui_titled_panel_b_construct(0, get_message_text(fc::kContinueCaptionMessage), nullptr);
  ui_screen_set_header(this, panel, fc::kContinuePanelWidth, fc::kContinuePanelHeight);
  PlaySessionObject* rules = play_rules();
  const int32_t price = continue_offer_price(rules);
  if (script_game_vars.game_mode != 4) {
    const ParticipantRecord* local = play_record_get(play_state(), -1);
    const int64_t score = local != nullptr ? local->score : 0;
    char number[64];
    score_caption_text = centred_text(this, get_message_text(fc::kContinueScoreMessage), fc::kContinueTextY[0]);
    score_text = centred_text(this, format_number_grouped(number, sizeof number, score), fc::kContinueTextY[1]);
    goal_caption_text = centred_text(this, get_message_text(fc::kContinueGoalMessage), fc::kContinueTextY[2]);
    const uint32_t goal = goal_score_get(rules, goal_level_get(rules, score));
    goal_text = centred_text(this, format_number_grouped(number, sizeof number, int64_t(goal)), fc::kContinueTextY[3]);
  }
  char label[64];
  std::snprintf(label, sizeof label, fc::kContinueLabelFormat, get_message_text(fc::kContinueLabelMessage), price,
                get_message_text(fc::kEconomyTokensMessage));
  list = ui_list_widget_create(this);
  continue_button = ui_list_widget_add_text_item(list, label);
  decline_button = ui_list_widget_add_text_item(list, "");
  root_centre_y = fc::kContinueRowsY;
  ui_screen_attach_root(this, list);
  offer_time = float(economy_params_get().continue_seconds);
  decline_label(this);
  ui_menu_list_measure(list);
  ui_screen_centre_elements(this);
  ui_element_set_centre(panel, fc::kPlainPageX, fc::kContinuePanelY);
}

void ContinueOfferScreen::update(float dt) {
  UiScreen::update(dt);
  if (closed) return;
  // The notice of a shortfall holds the countdown.
  if (ui_modal_any_open() == 0) {
    offer_time -= dt;
    if (!(offer_time > fc::kContinueExpiry)) {
      continue_offer_decline(this);
      return;
    }
  }
  decline_label(this);
}

bool ContinueOfferScreen::on_item_event(UiElement* item, int32_t kind, const UiInputEvent* event) {
  if (UiScreen::on_item_event(item, kind, event)) return true;
  if (item == nullptr || closed) return false;
  if (item == continue_button) {
    continue_offer_accept(this);
    return true;
  }
  if (item == decline_button) {
    continue_offer_decline(this);
    return true;
  }
  return false;
}

bool ContinueOfferScreen::on_back() {
  if (!closed) continue_offer_decline(this);
  return true;
}

bool continue_offer_accept(ContinueOfferScreen* screen) {
  PlaySessionObject* rules = play_rules();
  PlayerRecord* record = active_player_record_get();
  const int32_t price = continue_offer_price(rules);
  if (record == nullptr || price < 0 || rush_balance_try_deduct(*record, uint32_t(price)) == 0) {
    shortfall_dialog_open(1, nullptr, -1);
    return false;
  }
  spdlog::info("continue offer: taken for {} rush", price);
  offer_close(screen);
  continue_apply(rules);
  play_phase_resume();
  active_record_save();
  return true;
}

void continue_offer_decline(ContinueOfferScreen* screen) {
  spdlog::info("continue offer: declined");
  offer_close(screen);
  play_continue_refuse();
  play_phase_resume();
}

ContinueOfferScreen* continue_screen_create(int32_t argument) {
  auto* screen = screen_from_record<ContinueOfferScreen>(fc::kPlainPageHeaderMode, fc::kContinueOpenSound, argument);
  screen->layout();
  return screen;
}

void continue_screen_open(int32_t argument) {
  if (ui_stage_current() == nullptr) return;
  const Vec4 start{fc::kScreenWidth, 0.0f, 0.0f, 0.0f};
  ui_stage_show(continue_screen_create(argument), ui_new_element_d(&start, 0));
}

}  // namespace vantor
