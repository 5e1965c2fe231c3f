// More widgets on the screens that make them, in the running title on the
// gl plug-in under Xvfb: the title boots to the main menu, the screen is
// opened as the title opens it (and driven to the widget where a key or a
// purchase shows it), a frame with the widget is read back, the widget is
// hidden, and a second frame differs from the first inside the widget's
// place on the screen. Skipped where there is no display.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "data/records/player_record.h"
#include "data/records/player_record_constants.h"
#include "data/records/player_record_profile.h"
#include "frontend/constants.h"
#include "frontend/economy/entry_shop_screen.h"
#include "frontend/economy/item_shop_screen.h"
#include "frontend/flow/action_table.h"
#include "frontend/info_screens/scrolling_document_screen.h"
#include "frontend/join/local_join_screen.h"
#include "frontend/screens/item_screens.h"
#include "frontend/screens/main_menu_screen.h"
#include "frontend/screens/profile_entry_screen.h"
#include "front_flow.h"
#include "gl_title_capture.h"
#include "widget_capture.h"
#include "platform/bytes/byte_io.h"
#include "support/temp_dir.h"
#include "ui/controls/ui_dial_gauge.h"
#include "ui/dialogs/message_dialogs.h"
#include "ui/widgets/ui_stack.h"
#include "ui/elements/ui_effect_element.h"
#include "ui/hud/hud_layer.h"
#include "ui/hud/hud_mode_panels.h"
#include "ui/hud/hud_participants.h"
#include "ui/lists/ui_text_image_item.h"
#include "game/flow/state_requests.h"
#include "ui/notices/message_notice.h"
#include "ui/records/detail_rows.h"
#include "ui/records/record_rows.h"
#include "ui/text/text_panel.h"
#include "ui/toolkit/popup_layers.h"
#include "ui/toolkit/ui_input.h"
#include "ui/toolkit/ui_modal_stack.h"

namespace vantor::host {
namespace {

namespace fc = frontend_constants;
using namespace record_const;

struct WidgetCase {
  const char* name;
  bool play;                        // open runs at the title's third frame, not at the main menu
  int settle;                       // frames the widget stands before it is read
  float half;                       // for a widget without bounds: half the box round its place
  std::function<void()> open;       // once, when the main menu stands (not for a play)
  std::function<bool()> drive;      // each frame after open until true: what shows the widget
  std::function<UiElement*()> find;  // the widget once it shows, else null
  // Takes the widget off the frame (null: hidden); the clock shows its dial
  // again every frame, so the dial is moved off the screen instead.
  std::function<void(UiElement*)> take_away;
};

struct Walk {
  const WidgetCase* c = nullptr;
  bool opened = false;
  bool driven = false;
  test::WidgetCapture seen;
} g_walk;

void before(int frame) {
  const WidgetCase& c = *g_walk.c;
  if (c.play) {
    if (!g_walk.opened && frame >= 3) {
      c.open();
      g_walk.opened = true;
    }
  } else if (!g_walk.opened) {
    if (test::boot_to_front_end(frame) || !test::main_menu_ready()) return;
    c.open();
    g_walk.opened = true;
    return;
  }
  if (!c.play && !g_walk.driven) g_walk.driven = !c.drive || c.drive();
  g_walk.seen.take_away(frame, c.take_away);
}

bool capture(int frame) {
  const WidgetCase& c = *g_walk.c;
  if (!g_walk.seen.capture(frame, g_walk.seen.captures == 0 ? c.find() : nullptr, c.settle, c.half)) return false;
  if (g_walk.seen.captures == 2) state_manager_request_quit();
  return true;
}

// The active record's upgrade entry i owned at the level, shown in the shop,
// with coins to raise it.
void item_owned(int32_t i, uint32_t level) {
  PlayerRecord* r = active_player_record_get();
  ASSERT_NE(r, nullptr);
  r->set_u32(PlayerRecord::upgrade(i), 3);
  r->set_u32(PlayerRecord::upgrade(i) + 4, level);
  r->set_i32(rec::selected_upgrade_entry, i);
  r->set_i32(rec::credits, 100000);
}

// The pad's info key to the standing screen, once it stands idle.
template <class Screen>
bool info_key() {
  Screen* s = test::on_stage<Screen>();
  if (s == nullptr || !test::idle()) return false;
  UiInputEvent e{};
  e.reserved_word = kUiKeyInfo;
  s->handle_input(kUiInputList, &e);
  return true;
}

template <class Row>
UiElement* modal_top_as() {
  return dynamic_cast<Row*>(ui_modal_top());
}

PopupLayer* g_popup = nullptr;

const WidgetCase kCases[] = {
    {"the dial gauge beside the HUD's match clock", true, 45, 0,
     [] {
       frontend_request_set(1, 0x1);  // user 0 takes part
       play_request_from_table(0, 0, 6);
     },
     nullptr,
     []() -> UiElement* {
       if (hud_layer_current == nullptr || hud_shown == 0) return nullptr;
       auto* hud = dynamic_cast<UiHudParticipants*>(hud_layer_current->display_root);
       auto* clock = hud != nullptr ? dynamic_cast<UiHudGeneralPanel*>(hud->mode_panel) : nullptr;
       return clock != nullptr ? clock->dial : nullptr;
     },
     [](UiElement* dial) { ui_element_set_position(dial, -4000.0f, -4000.0f, 0.0f); }},
    {"the join badge on the local join", false, 8, 20,
     [] { action_dispatch_event(&action_state, fc::kActionLocalJoin); }, nullptr,
     []() -> UiElement* {
       auto* s = test::on_stage<LocalJoinScreen>();
       return s != nullptr && s->slots[0] != nullptr ? s->slots[0]->badge : nullptr;
     }},
    {"the detail row from the item shop's info key", false, 8, 0,
     [] {
       item_owned(0, 1);
       action_dispatch_event(&action_state, fc::kActionItemShop);
     },
     &info_key<ItemShopScreen>, &modal_top_as<UiDetailRow>},
    {"the record row from the entry shop's info key", false, 8, 0,
     [] {
       uint8_t* entry = active_profile_entry(0);
       ASSERT_NE(entry, nullptr);
       store_be32(entry + rec::pe_state, 3);
       selected_entry_index = 0;
       action_dispatch_event(&action_state, fc::kActionEntryShop);
     },
     &info_key<EntryShopScreen>, &modal_top_as<UiRecordRow>},
    {"the effect element on the item shop's pulse", false, 4, 30,
     [] {
       item_owned(0, 1);
       action_dispatch_event(&action_state, fc::kActionItemShop);
     },
     []() -> bool {
       auto* s = test::on_stage<ItemShopScreen>();
       if (s == nullptr || !test::idle() || s->shop_mode != 3) return false;
       s->on_item_event(s->buy_row, 1, nullptr);
       return true;
     },
     []() -> UiElement* {
       auto* s = test::on_stage<ItemShopScreen>();
       return s != nullptr ? s->level_effect : nullptr;
     }},
    {"the text and image item over the credits' roll", false, 8, 0,
     [] { action_dispatch_event(&action_state, fc::kActionDocument); }, nullptr,
     []() -> UiElement* {
       auto* s = test::on_stage<ScrollingDocumentScreen>();
       return s != nullptr && s->title_item != nullptr ? s->title_item->target : nullptr;
     }},
    {"the button column of the main menu's exit", false, 8, 0,
     [] { ui_modal_push(new ExitConfirmDialog, 0); }, nullptr,
     []() -> UiElement* {
       auto* dialog = dynamic_cast<ExitConfirmDialog*>(ui_modal_top());
       return dialog != nullptr ? dialog->buttons : nullptr;
     }},
    {"a script's message as a message notice", false, 30, 0,
     [] { g_popup = popup_layer_create("PLAY_BONUS_TIME", 1, 1, 1.0f); }, nullptr,
     []() -> UiElement* {
       auto* notice = g_popup != nullptr ? dynamic_cast<UiMessageNoticePage*>(g_popup->content) : nullptr;
       return notice != nullptr && ui_notice_page_is_shown(notice) ? notice : nullptr;
     }},
};

void run_case(const WidgetCase& c) {
  g_walk = Walk{};
  g_walk.c = &c;
  g_popup = nullptr;
  test::TitleScript script;
  script.frames = 1800;
  script.before_frame = &before;
  script.capture = &capture;
  test::run_and_expect_widget_drawn(script, g_walk.seen.rect);
}

TEST(GlTitleWidgetsCTest, EachWidgetDrawsInItsPlaceOnItsScreen) {
  const std::string skip = test::gl_title_skip_reason();
  if (!skip.empty()) GTEST_SKIP() << skip;
  for (const WidgetCase& c : kCases) {
    SCOPED_TRACE(c.name);
    run_case(c);
  }
}

}  // namespace
}  // namespace vantor::host
