/*
 * Shows the result of an online team game for a fixed time and then leaves by itself. build makes
 * the frame, the message label and a hidden list, but no tiles. Once the enter stage has ended,
 * show makes them from the session's local member and the player table's result mode, sets the
 * message, and ends in arrange, which places whatever exists so far. step adds up the time and
 * sends the leave event a single time.
 */
#include "frontend/after_play/outcome_tiles_screen.h"

#include "core/session/game_session.h"
#include "core/session/session_member.h"
#include "core/text/action_queue.h"
#include "core/text/message_texts.h"
#include "frontend/constants.h"
#include "frontend/flow/action_table.h"
#include "frontend/screens/screen_pattern.h"
#include "game/flow/player_table.h"
#include "online/services/online_services.h"
#include "ui/bars/ui_panel_host.h"
#include "ui/elements/persistent_overlay.h"
#include "ui/text/ui_text.h"
#include "ui/toolkit/ui_globals.h"
#include "ui/toolkit/ui_palette.h"
#include "ui/widgets/framed_widgets.h"
#include "ui/widgets/ui_list_widget.h"

namespace vantor {

namespace fc = frontend_constants;

OutcomeTile::OutcomeTile(float value, uint8_t highlighted_)
    : UiCompositeE(fc::kOutcomeTileName), tile_value(value), highlighted(highlighted_) {
  model = fc::kClimbMarkModel;
}

void OutcomeTile::restart_highlight() {
  if (highlighted != 0) ui_composite_e_spin_burst(this);
}

// Mode 1 lights neither tile. Otherwise mode and team together choose the side: n 2 with t 0 gives
// tile 0 and message 452, n 2 with t 1 gives tile 1 and 453, and n 3 with t 0 also gives tile 1. A
// missing local member arrives as t -1, which counts as not 0.
TileOutcome outcome_tiles_pick(int32_t n, int32_t t) {
  if (n == 1) return {-1, 454};
  // The local team's tile for mode 2, the other team's for any other mode.
  const bool first = n == 2 ? t == 0 : t != 0;
  return {first ? 0 : 1, first ? 452 : 453};
}

OutcomeTilesScreen::OutcomeTilesScreen(int32_t argument) : FrontScreen(argument, fc::kOutcomeTilesName, 1) {}

bool OutcomeTilesScreen::build() {
  FrontScreen::build();
  frame = new UiFramedWidgetA(fc::kOutcomeFrameName, 2);
  ui_screen_set_header(this, frame, fc::kOutcomeFrameWidth, fc::kOutcomeFrameHeight);
  message_label = new UiText(fc::kOutcomeMessageName);
  ui_text_set_halign(message_label, 2);
  ui_text_set_font(message_label, 4);
  frame->add_child(message_label);
  OnlineServices* services = online_services_existing();
  if (GameSession* session = services != nullptr ? online_session_get(services) : nullptr)
    game_session_start_once(session);
  UiMenuColumn* list = ui_list_widget_create(this);
  ui_screen_attach_root(this, list);
  ui_element_set_visible(list, 0);
  // The empty list collects no input: the screen leaves by itself.
  ui_element_set_pointer_target(list, 0);
  if (UiPanelHost* host = ui_panel_host_get()) ui_panel_host_clear_text(host);
  if (UiPersistentOverlay* overlay = ui_overlay_get()) ui_overlay_show_log(overlay, 1);
  first_tile = second_tile = nullptr;
  return true;
}

void OutcomeTilesScreen::arrange() {
  ui_screen_centre_elements(this);
  float b[4] = {};
  ui_element_get_bounds(b, frame);
  const float w = b[2] - b[0], h = b[3] - b[1], k = fc::kCentring;
  ui_element_set_centre(frame, fc::kScreenCentreX, fc::kOutcomeFrameY);
  // The label and the tiles are children of the frame, so their places are worked out from the
  // frame's measured size and not from the screen.
  ui_element_set_position(message_label, w * k, h * k - fc::kOutcomeMessageOffset, 0.0f);
  if (first_tile != nullptr) ui_element_set_centre(first_tile, w * k - fc::kOutcomeTileX, h * k + fc::kOutcomeTileY);
  if (second_tile != nullptr) ui_element_set_centre(second_tile, w * k + fc::kOutcomeTileX, h * k + fc::kOutcomeTileY);
  frame->set_size(fc::kOutcomeFrameWidth, fc::kOutcomeFrameHeight);
}

void OutcomeTilesScreen::on_stage_enter_end(UiStageRef* stage) {
  FrontScreen::on_stage_enter_end(stage);
  show();
}

void OutcomeTilesScreen::show() {
  OnlineServices* services = online_services_existing();
  GameSession* session = services != nullptr ? online_session_get(services) : nullptr;
  // The test on first_tile lets show run again without adding a second pair of tiles. With no
  // session the tiles and the message are left out and only the placing is done.
  if (session != nullptr && first_tile == nullptr) {
    const SessionMember* local = game_session_local_member(session);
    const int32_t t = local != nullptr ? member_team(local) : -1;
    const PlayerTable* table = player_tiles_table_get();
    // With no player table the mode falls back to 1, so both tiles stay plain and message 454 is
    // shown.
    const TileOutcome outcome = outcome_tiles_pick(table != nullptr ? table->result_mode : 1, t);
    OutcomeTile** tiles[2] = {&first_tile, &second_tile};
    for (int i = 0; i < 2; ++i) {
      const uint8_t lit = outcome.highlighted == i ? 1 : 0;
      auto* tile = new OutcomeTile(lit != 0 ? fc::kOutcomeLitValue : fc::kOutcomePlainValue, lit);
      ui_composite_e_construct(tile, 1);
      tile->colour = ui_colour_palette[i == 0 ? 79 : 80];
      frame->add_child(tile);
      tile->restart_highlight();
      *tiles[i] = tile;
    }
    ui_text_set_string(message_label, get_message_text(outcome.message));
  }
  arrange();
}

void OutcomeTilesScreen::step(float dt) {
  elapsed = float(double(elapsed) + double(dt));
  if (elapsed >= fc::kOutcomeDisplayTime && continued == 0) {
    // The queue is emptied before the event goes out, so nothing queued earlier is left when it is
    // handled. elapsed stays over the limit afterwards, so continued is what stops a second event
    // on the next step.
    action_queue_clear(action_queue_get());
    action_dispatch_event(&action_state, fc::kLevelProgressLeaveEvent);
    continued = 1;
  }
}

bool OutcomeTilesScreen::on_item_event(UiElement* item, int32_t kind, const UiInputEvent* event) {
  return FrontScreen::on_item_event(item, kind, event);
}

OutcomeTilesScreen* outcome_tiles_screen_create(int32_t argument) {
  return front_screen_create<OutcomeTilesScreen>(argument);
}

void outcome_tiles_screen_open(int32_t argument) { screen_open_swing(&outcome_tiles_screen_create, argument); }

}  // namespace vantor
