// The running title, headless on the null plug-in, read through its element
// tree: on the grid the details screen shows the item callout beside the
// selected item, and with no online service its rows end on the player's
// own score; the persistent overlay's message log places each line the
// online services post as an item of its scrolling list, newest last, and
// shows later lines on the items it already has.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/text/message_texts.h"
#include "core/text/number_format.h"
#include "frontend/screens/item_screens.h"
#include "frontend/screens/main_menu_screen.h"
#include "game/flow/state_manager.h"
#include "kiln/input/input_system.h"
#include "online/platform/user_records.h"
#include "online/services/online_services.h"
#include "support/temp_dir.h"
#include "title_boot.h"
#include "ui/constants.h"
#include "ui/dialogs/item_callout.h"
#include "ui/elements/message_log.h"
#include "ui/elements/persistent_overlay.h"
#include "ui/text/ui_text.h"
#include "ui/toolkit/ui_manager.h"
#include "ui/toolkit/ui_game_services.h"

namespace vantor::host {
namespace {

namespace ki = kiln::input;
namespace uc = ui_constants;

constexpr int kFrameLimit = 9000;
constexpr int kLines = 26;

struct Seen {
  test::PadWalk pad;
  int stage = 0;
  int grid_at = -1;
  // The callout.
  bool on_screen = false;
  bool beside_item = false;
  int32_t mode = -1;
  int32_t shown = -1;
  std::vector<std::string> rows;
  std::vector<std::string> expected_rows;
  // The log.
  int posted = 0;
  bool each_line_placed = true;
  bool newest_last = true;
  size_t most_placed = 0;
  std::set<UiElement*> items;
};
Seen g;

// Whether the element and every ancestor up to the UI manager's roots show.
bool showing(const UiElement* e) {
  for (; e != nullptr; e = e->parent)
    if (ui_element_get_visible_flag(e) == 0) return false;
  return true;
}

std::string text_of(UiElement* item) {
  auto* text = dynamic_cast<UiText*>(ui_element_get_child(item, 0));
  return text != nullptr ? ui_text_get_string(text) : "";
}

void look_at_the_callout(GridItemDetailsScreen* screen) {
  UiItemCallout* c = screen->dialog;
  if (c == nullptr) return;
  g.on_screen = showing(c) && showing(c->body) && c->parent == screen->content && screen->content->parent == screen;
  // The body lies beside the item's place, inside the screen.
  Vec4 at, panel;
  ui_element_get_position(&at, c);
  ui_element_get_position(&panel, c->panel);
  const float left = at.x + panel.x;
  const float top = at.y + panel.y;
  g.beside_item = (c->side == 1 || c->side == 2) && left >= 0.0f &&
                  left + ui_callout_body_width(c) <= uc::kReferenceWidth && top >= 0.0f &&
                  top + ui_callout_body_height(c) <= uc::kReferenceHeight;
  g.mode = c->mode;
  // With no online service the first row is the score row without a score
  // and the second shows the player's own score for the selected item.
  UiGridItem sel;
  if (ui_game_services().grid_selected_item(&sel)) {
    char score[64];
    format_number_grouped(score, sizeof score, ui_game_services().own_item_score(sel.index));
    const auto line = [](const char* value) {
      char text[256];
      std::snprintf(text, sizeof text, uc::kCalloutScoreFormat, get_message_text(uc::kCalloutScoreMessage), value);
      return std::string(text);
    };
    g.expected_rows = {line(get_message_text(uc::kCalloutPlaceholder)), line(score)};
  }
  g.shown = c->shown;
  g.rows.clear();
  for (UiValueRow* r : c->list->rows) {
    auto* row = static_cast<UiCalloutRow*>(r);
    g.rows.push_back(row->label != nullptr ? ui_text_get_string(row->label) : "");
  }
}

// One line a frame; after each, the log's list holds one item per line in
// the lines' order.
void post_and_read() {
  UiPersistentOverlay* overlay = ui_overlay_get();
  OnlineServices* online = get_online_services();
  if (overlay == nullptr || overlay->log == nullptr || online == nullptr) return;
  UiMessageLog* log = overlay->log;
  if (g.posted > 0) {
    UiScrollList* list = log->list;
    if (ui_scroll_list_placed_count(list) != ui_message_log_line_count(log)) g.each_line_placed = false;
    size_t i = 0;
    float last_top = -1e9f;
    for (UiElement* item : list->placed) {
      if (item->parent != list->content || text_of(item) != log->lines[i]->text) g.each_line_placed = false;
      Vec4 p;
      ui_element_get_position(&p, item);
      if (p.y <= last_top) g.newest_last = false;
      last_top = p.y;
      g.items.insert(item);
      ++i;
    }
    g.most_placed = std::max(g.most_placed, list->placed.size());
  }
  if (g.posted < kLines) {
    online_services_broadcast_refresh(online);
    ++g.posted;
  }
}

void drive(int frame) {
  if (frame >= kFrameLimit || g.stage == 3) state_manager_request_quit();
  if (g.pad.busy(frame)) return;
  switch (g.stage) {
    case 0:  // the main menu: A opens the grid
      if (test::on_stage<MainMenuScreen>() == nullptr || !test::front_idle()) return;
      g.pad.press(frame, ki::X_INPUT_GAMEPAD_A);
      g.stage = 1;
      return;
    case 1:  // the grid stands; the callout waits, then picks its rows
      if (!test::grid_ready()) return;
      if (g.grid_at < 0) g.grid_at = frame;
      look_at_the_callout(test::on_stage<GridItemDetailsScreen>());
      // The callout picks its rows after a wait on the network clock.
      if (frame < g.grid_at + 90 || g.mode == 1) return;
      g.stage = 2;
      return;
    case 2:
      post_and_read();
      if (g.posted == kLines && g.items.size() > 0 && frame > g.grid_at + 90 + kLines + 2) g.stage = 3;
      return;
    default:
      return;
  }
}

TEST(TitleLists, TheGridShowsTheItemCalloutAndTheLogRecyclesItsLineItems) {
  g = Seen{};
  vantor::test::TempDir dir;
  const test::TitleScriptRun run = test::run_sample_walk(dir.path(), kFrameLimit + 1, &drive);
  user_record_default_init(&user_records[0]);
  EXPECT_EQ(run.result, 0);
  ASSERT_GE(g.grid_at, 0) << "the grid was not reached";
  EXPECT_TRUE(g.on_screen);
  EXPECT_TRUE(g.beside_item);
  EXPECT_EQ(g.shown, 1) << "the selected item is open";
  EXPECT_EQ(g.mode, 4) << "no online service: the player's own score";
  EXPECT_EQ(g.rows, g.expected_rows);
  ASSERT_EQ(g.posted, kLines);
  EXPECT_TRUE(g.each_line_placed);
  EXPECT_TRUE(g.newest_last);
  EXPECT_EQ(g.most_placed, size_t(uc::kLogLines));
  EXPECT_EQ(g.items.size(), size_t(uc::kLogLines)) << "later lines show on the items made for earlier ones";
}

}  // namespace
}  // namespace vantor::host
