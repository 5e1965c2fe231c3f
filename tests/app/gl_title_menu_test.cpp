// The first menu screen in the running title on the gl plug-in under a real
// X server (Xvfb): the three-item menu shows on the main stage with its
// panel, highlight and labels at their places; a scripted pad then presses
// down, which moves the highlight to the second item with its sound, and
// accept, which plays its sound, flashes the item and delivers it to the
// screen only after the flash. Skipped where there is no display.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "frontend/constants.h"
#include "frontend/screens/first_menu_screen.h"
#include "gl_title_capture.h"
#include "kiln/input/input_system.h"
#include "online/platform/platform_services.h"
#include "sound/sound_layer.h"
#include "support/source_dir.h"
#include "support/temp_dir.h"
#include "tools/sample_ui.h"
#include "ui/widgets/nine_image_frame.h"
#include "ui/text/ui_text.h"

namespace vantor::host {
namespace {

namespace ki = kiln::input;

const char* const kTexts[3] = {"PLAY", "OPTIONS", "QUIT"};
constexpr int kDownAt = 5, kAcceptAt = 12, kFrames = 90;

struct Rgb {
  float r, g, b;
};

// What the title thread saw after a captured frame.
struct Seen {
  float list_x = 0, list_y = 0, width = 0;
  float row_y[3] = {};       // the entries' centres in the list
  float pen[3][2] = {};      // the labels' pens on the screen
  Vec4 highlight{};          // the colour the highlight was drawn with
  int32_t selected = -1;
  uint8_t flashing = 0;
};

FirstMenuScreen* g_screen = nullptr;
std::vector<std::pair<int, uint32_t>> g_sounds;  // (frame, id)
int g_frame = 0;
std::vector<Seen> g_seen;
int g_delivered_at = -1;
std::vector<int32_t> g_chosen;

// The front-end model's opening sound plays beside the menu; only the menu's own sounds count here.
void observe(int32_t id) {
  if (id != front_constants::kSoundFrontOpening) g_sounds.emplace_back(g_frame, uint32_t(id));
}

void press(uint16_t buttons) {
  ki::X_INPUT_GAMEPAD pad;
  pad.buttons = buttons;
  test::title_input_system()->InjectState(0, pad);
}

Seen look() {
  Seen s;
  UiMenuColumn* list = g_screen->list;
  const Mat44* m = ui_element_world_matrix(list);
  s.list_x = m->m[3][0];
  s.list_y = m->m[3][1];
  float b[4];
  ui_element_get_bounds(b, list);
  s.width = b[2] - b[0];
  for (int i = 0; i < 3; ++i) {
    s.row_y[i] = g_screen->items[i]->placed_y;
    const Mat44* t = ui_element_world_matrix(g_screen->items[i]->text);
    s.pen[i][0] = t->m[3][0];
    s.pen[i][1] = t->m[3][1];
  }
  s.highlight = list->highlight->colour;
  s.selected = list->selected;
  s.flashing = ui_colour_blink_is_active(&list->blink0);
  return s;
}

Rgb rgb_of(const uint8_t* p) { return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f}; }

::testing::AssertionResult near(const uint8_t* p, const Rgb& want, float tolerance = 3.0f) {
  const float w[3] = {want.r * 255.0f, want.g * 255.0f, want.b * 255.0f};
  for (int i = 0; i < 3; ++i)
    if (std::abs(float(p[i]) - w[i]) > tolerance)
      return ::testing::AssertionFailure() << "got " << int(p[0]) << "," << int(p[1]) << "," << int(p[2]) << " want "
                                           << w[0] << "," << w[1] << "," << w[2];
  return ::testing::AssertionSuccess();
}

bool differs(const uint8_t* a, const uint8_t* b) {
  for (int i = 0; i < 3; ++i)
    if (std::abs(int(a[i]) - int(b[i])) > 24) return true;
  return false;
}

// The highlight screens its soft-fill centre, tinted, over the panel.
Rgb highlighted(const Vec4& colour, const Rgb& panel) {
  const tools::SampleRgba& c = tools::kSampleSkins[2].centre_colour;
  const Rgb s{c.r / 255.0f * colour.x, c.g / 255.0f * colour.y, c.b / 255.0f * colour.z};
  return {s.r + panel.r * (1 - s.r), s.g + panel.g * (1 - s.g), s.b + panel.b * (1 - s.b)};
}

TEST(GlTitleUiMenuTest, TheMenuShowsMovesItsHighlightAndDeliversAnItemAfterTheFlash) {
  const std::string skip = test::gl_title_skip_reason();
  if (!skip.empty()) GTEST_SKIP() << skip;
  vantor::test::TempDir dir;
  g_sounds.clear();
  g_seen.clear();
  g_chosen.clear();
  g_delivered_at = -1;
  test::TitleScript script;
  script.frames = kFrames;
  script.first_state = false;
  script.scene = false;
  script.show = [] {
    user_records[0].slot = 0;  // the front end's user on controller 0
    g_screen = first_menu_screen_show(kTexts);
    sound_trigger_observer_set(&observe);
    press(0);
  };
  script.before_frame = [](int frame) {
    g_frame = frame;
    if (frame == kDownAt) press(ki::X_INPUT_GAMEPAD_DPAD_DOWN);
    if (frame == kDownAt + 2 || frame == kAcceptAt + 2) press(0);
    if (frame == kAcceptAt) press(ki::X_INPUT_GAMEPAD_A);
  };
  script.capture = [](int frame) {
    g_chosen = g_screen->chosen;
    if (g_delivered_at < 0 && !g_chosen.empty()) g_delivered_at = frame;
    const bool take = frame == kDownAt - 1 || frame == kAcceptAt - 1 || frame == kAcceptAt;
    if (take) g_seen.push_back(look());
    return take;
  };
  const test::TitleScriptRun run = test::run_title_with_script(test::sample_game_root(), dir.path(), script);
  sound_trigger_observer_set(nullptr);
  user_record_default_init(&user_records[0]);
  EXPECT_EQ(run.result, 0);
  if (!run.backend_installed) GTEST_SKIP() << "the gl plug-in could not run here";
  ASSERT_EQ(run.frames, kFrames);
  ASSERT_EQ(run.captures.size(), 3u);
  ASSERT_EQ(g_seen.size(), 3u);
  for (const test::TitleCapture& c : run.captures) {
    ASSERT_TRUE(c.ok);
    ASSERT_EQ(c.rgba.size(), size_t{c.width} * c.height * 4);
  }


  // Before any input: the first item is selected; the panel fills the
  // column, the highlight lies over the first row only.
  {
    const test::TitleCapture& c = run.captures[0];
    const Seen& s = g_seen[0];
    EXPECT_EQ(s.selected, 0);
    auto at = [&](float x, float y) { return c.at(uint32_t(x), uint32_t(y)); };
    const float x = s.list_x + s.width * 0.85f;
    const uint8_t* panel = at(x, s.list_y + s.row_y[2]);
    // The panel's frames: the back frame reaches out beyond the column, the
    // front rim lines its edge; beside the panel the clear screen (dimmed by
    // the panel fade; the run leaves out the scene behind the front end)
    // shows.
    const float y1 = s.list_y + s.row_y[1];
    const uint8_t* outside = at(s.list_x - 40, y1);
    EXPECT_TRUE(differs(at(s.list_x - 6, y1), outside)) << "the back frame";
    EXPECT_TRUE(differs(at(s.list_x + 3, y1), panel)) << "the front rim";
    EXPECT_TRUE(near(at(s.list_x + s.width + 40, y1), rgb_of(outside)));
    EXPECT_FALSE(differs(outside, at(20, 20)));
    EXPECT_TRUE(near(at(x, s.list_y + s.row_y[1]), rgb_of(panel))) << "the second row is not highlighted";
    EXPECT_TRUE(near(at(x, s.list_y + s.row_y[0]), highlighted(s.highlight, rgb_of(panel)), 4.0f));
    // Every label: a lit dot of its first letter white, an unlit one not.
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(kTexts[i]);
      const uint32_t code = uint32_t(kTexts[i][0]);
      const float top = s.pen[i][1] - tools::kFontCellHeight;
      int lit = -1, unlit = -1;
      for (int d = 0; d < 35; ++d) {
        int& slot = tools::font_dot_lit(code, d % 5, d / 5) ? lit : unlit;
        if (slot < 0) slot = d;
      }
      ASSERT_GE(lit, 0);
      ASSERT_GE(unlit, 0);
      const uint8_t* on = at(s.pen[i][0] + 1 + lit % 5, top + 1 + 2 * (lit / 5));
      const uint8_t* off = at(s.pen[i][0] + 1 + unlit % 5, top + 1 + 2 * (unlit / 5));
      // The labels sit on half pixels: a dot's light spreads over two rows.
      for (int ch = 0; ch < 3; ++ch) EXPECT_GT(on[ch], 150) << ch;
      EXPECT_TRUE(differs(on, off));
    }
  }

  // Down moved the selection to the second item with sound 25, once, and
  // the highlight pixels followed it.
  {
    const test::TitleCapture& c = run.captures[1];
    const Seen& s = g_seen[1];
    EXPECT_EQ(s.selected, 1);
    auto at = [&](float x, float y) { return c.at(uint32_t(x), uint32_t(y)); };
    const float x = s.list_x + s.width * 0.85f;
    const uint8_t* panel = at(x, s.list_y + s.row_y[2]);
    EXPECT_TRUE(near(at(x, s.list_y + s.row_y[0]), rgb_of(panel))) << "the first row lost the highlight";
    EXPECT_TRUE(near(at(x, s.list_y + s.row_y[1]), highlighted(s.highlight, rgb_of(panel)), 4.0f));
  }
  std::vector<std::pair<int, uint32_t>> before_accept, after_accept;
  for (const auto& s : g_sounds) (s.first < kAcceptAt ? before_accept : after_accept).push_back(s);
  EXPECT_EQ(before_accept, (std::vector<std::pair<int, uint32_t>>{{kDownAt, 25}}));

  // Accept: sound 27, the flash starts in the second row's highlight, and
  // the screen gets the second item only once the flash has run out.
  ASSERT_FALSE(after_accept.empty());
  EXPECT_EQ(after_accept.front(), (std::pair<int, uint32_t>{kAcceptAt, 27}));
  {
    const test::TitleCapture& c = run.captures[2];
    const Seen& s = g_seen[2];
    EXPECT_TRUE(s.flashing);
    Vec4 flash;
    ui_colour_pair_second(&flash, 0);
    EXPECT_NEAR(s.highlight.x, flash.x, 1e-5);
    EXPECT_NEAR(s.highlight.y, flash.y, 1e-5);
    auto at = [&](float x, float y) { return c.at(uint32_t(x), uint32_t(y)); };
    const float x = s.list_x + s.width * 0.85f;
    const uint8_t* panel = at(x, s.list_y + s.row_y[2]);
    EXPECT_TRUE(near(at(x, s.list_y + s.row_y[1]), highlighted(flash, rgb_of(panel)), 4.0f));
  }
  EXPECT_EQ(g_chosen, std::vector<int32_t>{1});
  // Six phases of the blink, each its length and the update that ends it.
  const int phase_steps = int(std::ceil(ui_constants::kBlinkPhaseLength * 60.0f - 1e-3)) + 1;
  EXPECT_GE(g_delivered_at, kAcceptAt + 6 * phase_steps - 1);
}

}  // namespace
}  // namespace vantor::host
