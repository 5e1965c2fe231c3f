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

// The widget's place on the screen: its bounds moved by its world place.
void screen_rect(UiElement* e, float* r) {
  e->update_bounds();
  float b[4];
  ui_element_get_bounds(b, e);
  const Mat44* w = ui_element_world_matrix(e);
  r[0] = b[0] + w->m[3][0];
  r[1] = b[1] + w->m[3][1];
  r[2] = b[2] + w->m[3][0];
  r[3] = b[3] + w->m[3][1];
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

constexpr int kSettleFrames = 4;

void before(int frame) {
  if (g_walk.c->boot && !g_walk.opened) {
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
    UiElement* w = g_walk.c->find();
    if (w == nullptr || !ui_element_is_visible(w)) return false;
    if (++g_walk.seen_frames < kSettleFrames) return false;
    g_walk.widget = w;
    screen_rect(w, g_walk.rect);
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
    vantor::test::TempDir dir;
    g_walk = Walk{};
    g_walk.c = &c;
    // An earlier run's boot in this process must not stand for this one's.
    test::boot_reset();
    test::TitleScript script;
    script.frames = c.boot ? 1500 : 300;
    script.first_state = c.boot;
    script.scene = false;
    if (!c.boot) script.show = c.open;
    script.before_frame = &before;
    script.capture = &capture;
    const test::TitleScriptRun run = test::run_title_with_script(test::sample_game_root(), dir.path(), script);
    EXPECT_EQ(run.result, 0);
    if (!run.backend_installed) GTEST_SKIP() << "the gl plug-in could not run here";
    ASSERT_EQ(run.captures.size(), 2u);
    const test::TitleCapture& a = run.captures[0];
    const test::TitleCapture& b = run.captures[1];
    ASSERT_TRUE(a.ok && b.ok);
    const float* r = g_walk.rect;
    ASSERT_GT(r[2] - r[0], 0.0f);
    ASSERT_GT(r[3] - r[1], 0.0f);
    EXPECT_GE(test::capture_pixels_differing(a, b, r), 20) << "in " << r[0] << "," << r[1] << " to " << r[2] << "," << r[3];
  }
}

}  // namespace
}  // namespace vantor::host
