// The general panel's match clock and side bars: the shown minutes and
// seconds, the warning colours and the beep a second in the last ten
// seconds, and the side fills by share.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "render/passes/pass_driver.h"
#include "ui/controls/ui_dial_gauge.h"
#include "ui/hud/hud_constants.h"
#include "ui/hud/hud_mode_panels.h"
#include "ui/text/ui_text.h"
#include "ui/toolkit/ui_palette.h"
#include "ui/ui_test_support.h"
#include "ui/widgets/ui_image.h"

namespace vantor {
namespace {

namespace hc = hud_constants;

// Drives the general HUD panel's clock update against a fake game whose mode, clock words, session
// time and side shares each test sets directly. A test fills those fields, hangs a panel under the
// screen parent, runs the update, then reads back texts, colours, visibility and the sounds caught
// by the recorder. The beep timer and the render pulse are globals outside the panel, so they
// outlive a panel and have to be zeroed between cases and tests.
class FakeClockGame : public FakeUiGame {
 public:
  int32_t script_game_mode() override { return mode; }
  uint8_t play_single_record() override { return single; }
  void script_clock_words(UiClockWords* out) override { *out = words; }
  float session_clock_seconds() override { return session; }
  int32_t side_game_enabled() override { return sides_on; }
  // Indexes the array directly, so the side must be 0 or 1.
  float side_share(int32_t side) override { return shares[side]; }

  int32_t mode = 2;
  uint8_t single = 0;
  UiClockWords words;
  float session = 0.0f;
  int32_t sides_on = 1;
  float shares[2] = {0.5f, 0.5f};
};

// Hands the tests a UI already running on the fake clock game, with both globals at zero on the
// way in and on the way out, so that a countdown left half run cannot silence or shift a beep in
// the next test.
class HudClockTest : public UiTest {
 protected:
  void SetUp() override {
    // The fake goes in before the setup, so whatever the setup asks of the game is answered by it.
    ui_game_services_set(&game_);
    ui_setup();
    hud_clock_beep_timer = 0.0f;
    render_pulse_level = 0.0f;
  }
  void TearDown() override {
    hud_clock_beep_timer = 0.0f;
    render_pulse_level = 0.0f;
    UiTest::TearDown();
  }
  UiHudGeneralPanel* make_panel() {
    auto* panel = new UiHudGeneralPanel;
    ui_manager_screen_parent_get()->add_child(panel);
    return panel;
  }
  // Joins the minutes part and the seconds part. Part 1 between them is not read; the colon in the
  // result comes from here.
  static std::string shown(const UiHudGeneralPanel* panel) {
    return std::string(ui_text_get_string(panel->clock_parts[0])) + ":" + ui_text_get_string(panel->clock_parts[2]);
  }
  // Exact comparison, meant for colours copied from the palette and not computed.
  static bool same(const Vec4& a, const Vec4& b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }
  FakeClockGame game_;
  SoundRecorder sounds_;
};

TEST_F(HudClockTest, TheClockShowsTheSecondsLeftWithWarningColoursAndABeepInTheLastTen) {
  // If the two palette entries were equal, the colour checks below would pass whichever one the
  // panel chose.
  ASSERT_FALSE(same(ui_colour_palette[hc::kClockWarningColour], ui_colour_palette[hc::kTextColour]));
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The rows sit on the edges. 10.9 is cut to 10 and warns, 11.0 does not; 59.5 shows 0:59 and is
  // not rounded up; 5000 gives 83 minutes 20. In mode 4 the huge counter stops at 1000 seconds,
  // 16:40. A negative time and not-a-number both show 0:00 in the warning colours but stay silent,
  // while exactly 0.0 still beeps.
  struct Case {
    int32_t mode;
    float left;  // the round's time less the seconds played (mode 4: the counter)
    const char* text;
    bool warning;
    bool beep;
  } cases[] = {
      {2, -3.0f, "0:00", true, false}, {2, 0.0f, "0:00", true, true},   {2, 10.9f, "0:10", true, true},
      {2, 11.0f, "0:11", false, false}, {2, 59.5f, "0:59", false, false}, {2, 60.0f, "1:00", false, false},
      {2, 5000.0f, "83:20", false, false}, {4, 999.0f, "16:39", false, false}, {4, 1e9f, "16:40", false, false},
      {4, nan, "0:00", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " left " << c.left);
    game_.mode = c.mode;
    game_.words = UiClockWords{};
    game_.words.time = 100000.0f;
    // Floats near 100000 are 1/128 apart, so 10.9 comes back as about 10.898, which still shows
    // 0:10.
    game_.words.elapsed = 100000.0f - c.left;
    game_.words.counter = c.left;
    if (c.mode == 2 && c.left > 60.0f) {  // clear of the float's rounding
      game_.words.time = c.left;
      game_.words.elapsed = 0.0f;
    }
    // A beep in the row before leaves almost a second on the timer, which would keep this row
    // silent.
    hud_clock_beep_timer = 0.0f;
    UiHudGeneralPanel* panel = make_panel();
    // Cleared after the panel is made, so that only sounds of the clock update are counted.
    SoundRecorder::clear();
    ui_hud_general_panel_update_clock(panel);
    EXPECT_EQ(shown(panel), c.text);
    EXPECT_EQ(panel->clock_text->visible, 1);
    const Vec4& colour = panel->clock_parts[0]->colour;
    EXPECT_TRUE(same(colour, ui_colour_palette[c.warning ? hc::kClockWarningColour : hc::kTextColour]));
    EXPECT_TRUE(same(panel->clock_parts[2]->colour2,
                     ui_colour_palette[c.warning ? hc::kClockWarningColour2 : hc::kTextColour2]));
    EXPECT_EQ(panel->calm, c.warning ? 0 : 1);
    const auto ids = SoundRecorder::take();
    EXPECT_EQ(!ids.empty() && ids.back() == uint32_t(hc::kClockBeepSound), c.beep);
    ui_element_release(panel);
    step(0.0f);
  }
}

// The clock words never advance in the loop: the round stays at 5 seconds left, and the spacing of
// the beeps comes from the timer alone.
TEST_F(HudClockTest, BeepsComeOneSecondApartAndTheRenderPulseRisesEvenWhileSuspended) {
  game_.words.time = 100.0f;
  game_.words.elapsed = 95.0f;
  UiHudGeneralPanel* panel = make_panel();
  const float dt = game_.step_length();
  int beeps = 0;
  for (int frame = 0; frame < 120; ++frame) {
    ui_hud_general_panel_update_clock(panel);
    beeps += int(SoundRecorder::take().size());
  }
  EXPECT_EQ(beeps, 2);  // frames 0 and 60
  // The timer starts at 0, gains 1 at each of the two beeps and loses dt in each of the 120
  // frames, which leaves 2 - 120 * dt. The tolerance takes up the rounding of the repeated
  // subtraction.
  EXPECT_NEAR(hud_clock_beep_timer, 1.0f - 120 * dt + 1.0f, 1e-3f);

  // Suspended: silent, yet the pulse rises and the timer runs.
  game_.suspended = 1;
  // At zero the timer is due, so the silence that follows comes from the suspension and not from
  // waiting.
  hud_clock_beep_timer = 0.0f;
  render_pulse_level = 0.0f;
  ui_hud_general_panel_update_clock(panel);
  EXPECT_TRUE(SoundRecorder::take().empty());
  EXPECT_FLOAT_EQ(render_pulse_level, hc::kClockPulseStep);
  EXPECT_FLOAT_EQ(hud_clock_beep_timer, 1.0f - dt);

  // Leaving the last ten seconds resets the timer: the next countdown beeps at once.
  game_.suspended = 0;
  // 100 - 50 leaves 50 seconds, well outside the warning, while the timer still holds 1 - dt; only
  // a reset can bring it to exactly 0.
  game_.words.elapsed = 50.0f;
  ui_hud_general_panel_update_clock(panel);
  EXPECT_EQ(hud_clock_beep_timer, 0.0f);
}

// The dial takes the whole round as its maximum and the time left as its value: 120 - 30 = 90 of
// 120.
TEST_F(HudClockTest, TheDialBesideTheClockSweepsTheRoundsTimeLeft) {
  game_.mode = 2;
  game_.words = UiClockWords{};
  game_.words.time = 120.0f;
  game_.words.elapsed = 30.0f;
  UiHudGeneralPanel* panel = make_panel();
  ui_hud_general_panel_update_clock(panel);
  ASSERT_NE(panel->dial, nullptr);
  EXPECT_EQ(ui_element_get_parent(panel->dial), panel->bar);
  EXPECT_EQ(panel->dial->visible, 1);
  EXPECT_EQ(panel->dial->max_value, 120.0);
  EXPECT_EQ(panel->dial->value, 90.0);
  // The sweep image is read only after the dial's own update, which carries value and maximum over
  // into its progress.
  panel->dial->update(0.0f);
  EXPECT_FLOAT_EQ(panel->dial->sweep_image->progress, ui_dial_gauge_sweep(90.0, 120.0));
  // The sides' counter has no whole time to sweep: no dial; nor without a clock.
  for (int32_t mode : {4, 0}) {
    game_.mode = mode;
    ui_hud_general_panel_update_clock(panel);
    EXPECT_EQ(panel->dial->visible, 0) << mode;
  }
  ui_element_release(panel);
  step(0.0f);
}

// The bar shows in every listed mode but 0. The clock on it needs mode 2, or mode 4 with the side
// game enabled; mode 2 ignores that switch.
TEST_F(HudClockTest, ModesWithoutAClockHideIt) {
  struct Case {
    int32_t mode;
    int32_t sides_on;
    bool bar;
    bool clock;
  } cases[] = {{0, 1, false, false}, {1, 1, true, false}, {4, 0, true, false}, {4, 1, true, true}, {2, 0, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode);
    game_.mode = c.mode;
    game_.sides_on = c.sides_on;
    UiHudGeneralPanel* panel = make_panel();
    ui_hud_general_panel_update_clock(panel);
    EXPECT_EQ(panel->bar->visible, c.bar ? 1 : 0);
    EXPECT_EQ(panel->clock_text->visible, c.clock ? 1 : 0);
    ui_element_release(panel);
    step(0.0f);
  }
}

TEST_F(HudClockTest, ASingleRecordPlayCountsFromTheSharedStartOnTheSessionClock) {
  game_.single = 1;
  game_.words.time = 90.0f;
  game_.words.start = 20.0f;
  game_.session = 45.0f;  // 90 + 20 - 45 = 65
  UiHudGeneralPanel* panel = make_panel();
  ui_hud_general_panel_update_clock(panel);
  EXPECT_EQ(shown(panel), "1:05");
  // Uncapped, 90 + 20 - 0 would be 110 seconds, 1:50; the cap at 90 gives 1:30.
  game_.session = 0.0f;  // never more than the round's time
  ui_hud_general_panel_update_clock(panel);
  EXPECT_EQ(shown(panel), "1:30");
}

// The fills run opposite to the shares: share 0 gives the full kSideFillScale, 0.5 half of it, and
// 1 a scale of zero with the image still flagged visible.
TEST_F(HudClockTest, EachSideFillShrinksWithItsShareAndSideZeroEndsAtTheAnchor) {
  game_.single = 1;
  game_.mode = 4;
  UiHudGeneralPanel* panel = make_panel();
  ASSERT_NE(panel->side_fill[0], nullptr);
  // A parameter block without side colours leaves both fills white.
  for (UiImage* fill : panel->side_fill)
    for (const Vec4& c : {fill->colour, fill->second_colour}) {
      EXPECT_EQ(c.x, 1.0f);
      EXPECT_EQ(c.y, 1.0f);
      EXPECT_EQ(c.z, 1.0f);
      EXPECT_EQ(c.w, 1.0f);
    }
  for (float share : {0.0f, 0.5f, 1.0f}) {
    SCOPED_TRACE(share);
    game_.shares[0] = share;
    game_.shares[1] = 1.0f - share;
    panel->update(0.0f);
    for (int32_t side = 0; side < 2; ++side) {
      const float expected = (1.0f - game_.shares[side]) * hc::kSideFillScale;
      EXPECT_FLOAT_EQ(panel->side_fill[side]->local_transform.m[0][0], expected);
      EXPECT_EQ(panel->side_fill[side]->visible, 1);
      EXPECT_EQ(panel->side_back[side]->visible, 1);
    }
    // Side 0 grows leftwards, so its left edge plus its scaled width must land on the anchor at
    // every share. Side 1 grows rightwards and simply starts there.
    const float w = panel->side_fill[0]->bounds[2] - panel->side_fill[0]->bounds[0];
    EXPECT_FLOAT_EQ(panel->side_fill[0]->local_transform.m[3][0] + w * (1.0f - share) * hc::kSideFillScale,
                    panel->fill_anchor_x);
    EXPECT_FLOAT_EQ(panel->side_fill[1]->local_transform.m[3][0], panel->fill_anchor_x);
    EXPECT_EQ(panel->marker->visible, 1);
  }
}

}  // namespace
}  // namespace vantor
