#include "frontend/screens/front_screen.h"

#include <cstring>

#include "core/text/action_queue.h"
#include "core/session/game_session.h"
#include "core/text/message_texts.h"
#include "core/text/text_copy.h"
#include "core/text/text_services.h"
#include "data/formats/data_arena.h"
#include "frontend/constants.h"
#include "game/data/data_lookup.h"
#include "game/data/data_records.h"
#include "game/play/play_item.h"
#include "online/services/online_services.h"

namespace vantor {

namespace fc = frontend_constants;

namespace {
ElementParams front_params() {
  ElementParams params;
  element_params_init(&params, fc::kFrontScreenPanelFlag, fc::kFrontScreenOpenSound);
  return params;
}
// The record lives until the base has copied it.
ElementParams* record_of(ElementParams&& params) { return &params; }
}  // namespace

FrontScreen::FrontScreen(int32_t argument, const char* descriptor, int32_t kind_)
    : UiScreen(nullptr, descriptor, record_of(front_params())), page_id(argument), kind(kind_) {}

uint32_t front_screen_online_kind() {
  OnlineServices* services = get_online_services();
  GameSession* session = services != nullptr ? online_session_get(services) : nullptr;
  if (session == nullptr) return online_game_kind_get();
  // The session's item carries the kind in its mode word.
  const PlayItemRecord* item = play_item_find(int32_t(game_session_data_id(session)));
  return item != nullptr ? uint32_t(item->mode_id) : fc::kNoOnlineKind;
}

bool FrontScreen::build() {
  ui_screen_prepare(this);
  if (kind == 1) {
    const uint32_t k = front_screen_online_kind();
    if (k != fc::kNoOnlineKind) {
      params.name = get_message_text(int32_t(message_id_for_slot18(k)));
      auto info = std::make_unique<UiHeaderDescription>();
      str_copy_trunc128(info->first, get_message_text(id_table_lookup(page_id)));
      info->kind = fc::kFrontPanelInfoStyle;
      params.header_description = std::move(info);
    }
  }
  params.footer_mode = fc::kFrontPanelStyle;
  // The panel shows the new page's titles from its build on; the page fills
  // it again whenever it gets the focus.
  return panel_refresh();
}

void FrontScreen::update(float dt) {
  UiScreen::update(dt);
  if (halted == 0) step(dt);
}

void front_screen_halt(FrontScreen* screen) { screen->halted = 1; }

}  // namespace vantor
