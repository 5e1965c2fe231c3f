// Widgets on the screens that make them, in the running title on the gl
// plug-in under Xvfb: each screen is opened as the title opens it, a frame
// with the widget is read back, the widget is hidden, and a second frame
// differs from the first inside the widget's place on the screen, so what
// the screen shows there is the widget's drawing. Skipped where there is no
// display.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "frontend/constants.h"
#include "data/records/player_record_constants.h"
#include "data/records/player_record_profile.h"
#include "data/records/player_record_services.h"
#include "frontend/screens/profile_entry_screen.h"
#include "frontend/screens/result_screens.h"
#include "front_flow.h"
#include "gl_title_capture.h"
#include "widget_capture.h"
#include "support/temp_dir.h"
#include "ui/controls/ui_time_readout.h"
#include "platform/bytes/byte_io.h"
#include "ui/elements/ui_radial_wipe.h"

namespace vantor::host {
namespace {

struct WidgetCase {
  const char* name;
  bool boot;                          // opened from the main menu once the title booted to it
  std::function<void()> open;         // the screen opened as the title opens it
  std::function<UiElement*()> find;   // the widget once its screen stands, else null
};

struct Walk {
  const WidgetCase* c = nullptr;
  bool opened = false;
  test::WidgetCapture seen;
} g_walk;

constexpr int kSettleFrames = 4;

void before(int frame) {
  if (g_walk.c->boot && !g_walk.opened) {
    if (test::boot_to_front_end(frame) || !test::main_menu_ready()) return;
    g_walk.c->open();
    g_walk.opened = true;
  }
  g_walk.seen.take_away(frame);
}

bool capture(int frame) {
  return g_walk.seen.capture(frame, g_walk.seen.captures == 0 ? g_walk.c->find() : nullptr, kSettleFrames);
}

const WidgetCase kCases[] = {
    {"the play result page's time readout", false,
     [] { result_screen_open(frontend_constants::kActionPlayResult); },
     []() -> UiElement* {
       auto* s = test::on_stage<PlayResultScreen>();
       return s != nullptr ? s->time_readout : nullptr;
     }},
    {"the running upgrade's wipe on the profile entry screen", true,
     [] {
       // The active user's first entry is half-way through its unlock.
       uint8_t* entry = active_profile_entry(0);
       ASSERT_NE(entry, nullptr);
       using namespace record_const;
       store_be32(entry + rec::pe_state, 2);
       const int32_t total = profile_entry_work_seconds(entry);
       ASSERT_GT(total, 1);
       store_be64(entry + rec::pe_deadline, record_services().time_now() + uint64_t(total / 2));
       selected_entry_index = 0;
       entry_screen_open(frontend_constants::kActionProfileEntry);
     },
     []() -> UiElement* {
       auto* s = test::on_stage<ProfileEntryScreen>();
       return s != nullptr ? s->work_wipe : nullptr;
     }},
};

TEST(GlTitleScreenWidgetsTest, EachWidgetDrawsInItsPlaceOnItsScreen) {
  const std::string skip = test::gl_title_skip_reason();
  if (!skip.empty()) GTEST_SKIP() << skip;
  for (const WidgetCase& c : kCases) {
    SCOPED_TRACE(c.name);
    g_walk = Walk{};
    g_walk.c = &c;
    test::TitleScript script;
    script.frames = c.boot ? 1500 : 300;
    script.first_state = c.boot;
    script.scene = false;
    if (!c.boot) script.show = c.open;
    script.before_frame = &before;
    script.capture = &capture;
    test::run_and_expect_widget_drawn(script, g_walk.seen.rect);
  }
}

}  // namespace
}  // namespace vantor::host
