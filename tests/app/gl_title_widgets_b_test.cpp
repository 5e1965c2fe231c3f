// The list kinds and the prompt on the screens that make them, in the
// running title on the gl plug-in under Xvfb: the command list's column,
// the controls' column and the extras' quit prompt over the main menu. Each
// screen is opened once the title booted to the main menu, a frame with the
// widget is read back, the widget is hidden, and a second frame differs
// from the first inside the widget's place, so what shows there is the
// widget's drawing. Skipped where there is no display.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "frontend/menus/pause_lists.h"
#include "frontend/online_screens/online_setup_screens.h"
#include "frontend/settings/option_layout_screen.h"
#include "front_flow.h"
#include "gl_title_capture.h"
#include "widget_capture.h"
#include "support/temp_dir.h"
#include "title_boot.h"
#include "ui/widgets/ui_list_widget.h"
#include "ui/text/ui_text.h"
#include "ui/toolkit/ui_modal_stack.h"

namespace vantor::host {
namespace {

struct WidgetCase {
  const char* name;
  std::function<void()> open;  // the screen opened as the title opens it
  // The widget once its screen stands, else null; the parts whose places
  // make up the widget's place on the screen.
  std::function<UiElement*(std::vector<UiElement*>* parts)> find;
};

// The parts' places on the screen joined: each one's bounds moved by its
// world place.
void screen_rect(const std::vector<UiElement*>& parts, float* r) {
  r[0] = r[1] = 1e9f;
  r[2] = r[3] = -1e9f;
  for (UiElement* e : parts) {
    e->update_bounds();
    float b[4];
    ui_element_get_bounds(b, e);
    const Mat44* w = ui_element_world_matrix(e);
    r[0] = std::min(r[0], b[0] + w->m[3][0]);
    r[1] = std::min(r[1], b[1] + w->m[3][1]);
    r[2] = std::max(r[2], b[2] + w->m[3][0]);
    r[3] = std::max(r[3], b[3] + w->m[3][1]);
  }
}

struct Walk {
  const WidgetCase* c = nullptr;
  UiElement* widget = nullptr;
  int seen_frames = 0;
  int hidden_at = -1;
  int captures = 0;
  bool opened = false;
  float rect[4] = {};
} g_walk;

constexpr int kSettleFrames = 8;

void before(int frame) {
  if (!g_walk.opened) {
    if (test::boot_to_front_end(frame) || !test::main_menu_ready()) return;
    g_walk.c->open();
    g_walk.opened = true;
  }
  if (g_walk.captures == 1 && g_walk.hidden_at < 0) {
    ui_element_set_visible(g_walk.widget, 0);
    g_walk.hidden_at = frame;
  }
}

bool capture(int frame) {
  if (g_walk.captures == 0) {
    std::vector<UiElement*> parts;
    UiElement* w = g_walk.opened ? g_walk.c->find(&parts) : nullptr;
    if (w == nullptr || !ui_element_is_visible(w)) return false;
    if (++g_walk.seen_frames < kSettleFrames) return false;
    g_walk.widget = w;
    screen_rect(parts, g_walk.rect);
    ++g_walk.captures;
    return true;
  }
  if (g_walk.captures == 1 && g_walk.hidden_at >= 0 && frame >= g_walk.hidden_at + 2) {
    ++g_walk.captures;
    return true;
  }
  return false;
}

const WidgetCase kCases[] = {
    {"the command list's column", [] { three_command_screen_open(0); },
     [](std::vector<UiElement*>* parts) -> UiElement* {
       auto* s = test::on_stage<ThreeCommandScreen>();
       auto* list = s != nullptr ? dynamic_cast<UiMenuColumn*>(s->root) : nullptr;
       if (list == nullptr) return nullptr;
       for (int32_t i = 0; i < list->count; ++i) parts->push_back(list->entries[i]->label());
       return list;
     }},
    {"the controls' column", [] { option_screen_open(0); },
     [](std::vector<UiElement*>* parts) -> UiElement* {
       auto* s = test::on_stage<OptionLayoutScreen>();
       if (s == nullptr || dynamic_cast<UiMenuColumn*>(s->root) == nullptr) return nullptr;
       parts->push_back(s->list);
       return s->list;
     }},
    {"the extras' quit prompt", [] { ui_modal_push(new ExtrasQuitPrompt, 0); },
     [](std::vector<UiElement*>* parts) -> UiElement* {
       auto* p = dynamic_cast<ExtrasQuitPrompt*>(ui_modal_top());
       if (p == nullptr) return nullptr;
       parts->push_back(p);
       return p;
     }},
};

TEST(GlTitleWidgetsBTest, EachListKindAndThePromptDrawInTheirPlacesOnTheirScreens) {
  const std::string skip = test::gl_title_skip_reason();
  if (!skip.empty()) GTEST_SKIP() << skip;
  for (const WidgetCase& c : kCases) {
    SCOPED_TRACE(c.name);
    g_walk = Walk{};
    g_walk.c = &c;
    test::TitleScript script;
    script.frames = 1500;
    script.first_state = true;
    script.scene = false;
    script.before_frame = &before;
    script.capture = &capture;
    test::run_and_expect_widget_drawn(script, g_walk.rect);
  }
}

}  // namespace
}  // namespace vantor::host
