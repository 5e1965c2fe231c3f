// The floating texts: label and message submission, their ageing over the
// recorded frames and the frame step, suspension, reset, and the drawing's
// positions, sizes, colours and alpha through recording UI draw hooks.
#include "render/floating_messages/floating_messages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "render/api/frame_step.h"
#include "render/play/play_source.h"
#include "render/play/play_source_absent.h"
#include "render/ui_hooks/ui_draw_hooks.h"

namespace vantor {
namespace {

namespace fc = floating_text_constants;

// One recorded text draw. The text and both colours are copied, so they stay valid after the hook
// returns.
struct Drawn {
  std::string text;
  float x, y, size;
  Vec4 first, second;
};
std::vector<Drawn> g_drawn;
Vec4 g_palette[64];

// A fixed camera: the screen point is the world point's x and y.
bool project(Vec4* out, const Vec4* in) {
  // A negative z stands for a point with no screen place; z = 0 still projects.
  if (in->z < 0.0f) return false;
  *out = {in->x, in->y, 0.0f, 1.0f};
  return true;
}
void draw(float x, float y, const char* text, int32_t, int32_t, int32_t, const Vec4* c1, const Vec4* c2,
          const Vec4* c3, float size, float) {
  // Compares addresses, not values: the third colour must point into the installed palette itself.
  EXPECT_EQ(c3, &g_palette[fc::kTextThirdColour]);
  g_drawn.push_back({text, x, y, size, *c1, *c2});
}

class Suspending : public AbsentRenderPlaySource {
 public:
  // Read anew at each call, so a test can suspend and resume in its middle.
  uint8_t play_is_suspended(uint8_t) override { return suspended; }
  uint8_t suspended = 0;
};

class FloatingTextsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The floating texts outlive a single test, so they are emptied here and again in TearDown.
    floating_texts_reset();
    g_drawn.clear();
    // Each entry carries its own index in x, so a drawn colour tells which entries were mixed:
    // 11.25 is a quarter of the way from entry 11 to 12.
    for (int i = 0; i < 64; ++i) g_palette[i] = {float(i), 0.0f, 0.0f, 1.0f};
    UiDrawHooks hooks;
    hooks.project_to_screen = &project;
    hooks.draw_text_at = &draw;
    hooks.palette = g_palette;
    ui_draw_hooks_set(hooks);
    render_play_source_set(&source);
    saved_step = step_length;
    // A quarter is exact in binary, so summed ages have no rounding error: eight steps make
    // exactly 2.0.
    step_length = 0.25f;
  }
  void TearDown() override {
    ui_draw_hooks_set(UiDrawHooks{});
    // Unhooks the source before the fixture, which owns it, is destroyed.
    render_play_source_set(nullptr);
    step_length = saved_step;
    floating_texts_reset();
  }
  void label(const char* text, float fade = 0.0f, float x = 10.0f) {
    const Vec4 at{x, 100.0f, 1.0f, 1.0f};
    // The text goes through "%s", so a percent sign in it is not read as a format.
    label_printf(&at, fade, 0.5f, 7, "%s", text);
  }
  std::vector<Drawn> drawn() {
    // Cleared first, so the result holds this one drawing and not earlier ones.
    g_drawn.clear();
    floating_texts_draw();
    return g_drawn;
  }
  void steps(int n) {
    for (int i = 0; i < n; ++i) floating_texts_step();
  }
  Suspending source;
  float saved_step = 0.0f;
};

TEST_F(FloatingTextsTest, LabelsLiveThirtyOneRecordedFramesAndRiseAsTheyAge) {
  label("100");
  EXPECT_TRUE(drawn().empty());  // not yet recorded
  struct Case {
    int steps;  // in total since the submission
    bool shown;
  };
  // The counts are totals; the loop steps only the difference, so the case of 31 adds 16 steps to
  // the 15 already done.
  const Case cases[] = {{1, true}, {15, true}, {31, true}, {32, false}};
  int done = 0;
  // Starts far below any label, so the first comparison passes and later ones need a smaller y,
  // which is higher on the screen.
  float last_y = 1e9f;
  for (const Case& c : cases) {
    steps(c.steps - done);
    done = c.steps;
    const std::vector<Drawn> d = drawn();
    ASSERT_EQ(d.size(), c.shown ? 1u : 0u) << c.steps;
    if (!c.shown) continue;
    // Age n: t = n A, q = 1 - t^2, rise q H M, colours from entries 11/12.
    const float t = float(c.steps) * fc::kLabelAgeStep;
    // kFadeBase - q comes back to t squared, the blend weight used below: at t = 0.5 it is 0.25,
    // which puts first.x at 11.25 and second.x at 13.25.
    const float q = std::fma(-t, t, fc::kFadeBase);
    EXPECT_FLOAT_EQ(d[0].y, 100.0f - q * fc::kLabelRise * fc::kProjectHalving) << c.steps;
    EXPECT_LT(d[0].y, last_y) << "rises";
    last_y = d[0].y;
    EXPECT_EQ(d[0].x, 10.0f);
    EXPECT_EQ(d[0].size, 0.5f);
    EXPECT_FLOAT_EQ(d[0].first.x, 11.0f + (12.0f - 11.0f) * (fc::kFadeBase - q));
    EXPECT_FLOAT_EQ(d[0].second.x, 13.0f + (14.0f - 13.0f) * (fc::kFadeBase - q));
    EXPECT_EQ(d[0].first.w, 1.0f);  // fade 0: the high alpha
  }
  EXPECT_EQ(floating_labels_live(), 0u);
}

TEST_F(FloatingTextsTest, TheNinthLabelIsDroppedUntilTheOldestFrameIsFreed) {
  for (int i = 0; i < 8; ++i) label(std::to_string(i).c_str());
  label("dropped");
  EXPECT_EQ(floating_labels_live(), 8u);
  // Recording the eight labels does not free their slots, so the next submission is dropped as
  // well.
  steps(1);
  label("still dropped");
  std::vector<Drawn> d = drawn();
  ASSERT_EQ(d.size(), 8u);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(d[size_t(i)].text, std::to_string(i));
  steps(31);  // the 32nd step frees the first frame's eight
  EXPECT_EQ(floating_labels_live(), 0u);
  // A freed slot takes new text again, and neither dropped label turns up later.
  label("back");
  steps(1);
  d = drawn();
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0].text, "back");
  // Drawing changes nothing: twice gives the same.
  EXPECT_EQ(drawn().size(), 1u);
}

// Labels that would land on one another (kills at one point) stack one under
// the other; a label with room keeps its place.
TEST_F(FloatingTextsTest, LabelsAtOnePointStackInsteadOfOverlapping) {
  label("100");
  label("250");
  label("1000");
  // Same height but 590 units to the right, so it has no neighbour to make way for.
  label("50", 0.0f, 600.0f);
  steps(1);
  const std::vector<Drawn> d = drawn();
  ASSERT_EQ(d.size(), 4u);
  // The line height scales with the text size, which is 0.5 for labels made by label().
  const float line = fc::kLabelStackLine * 0.5f;
  const float t = fc::kLabelAgeStep;
  const float at = 100.0f - std::fma(-t, t, fc::kFadeBase) * fc::kLabelRise * fc::kProjectHalving;
  // The first label keeps the unstacked height of age 1. The loop below checks the three pairs by
  // absolute distance, so it does not fix which way the stack grows.
  EXPECT_FLOAT_EQ(d[0].y, at);
  EXPECT_FLOAT_EQ(d[3].y, at) << "far from the others";
  for (size_t a = 0; a < 3; ++a)
    for (size_t b = a + 1; b < 3; ++b) EXPECT_GE(std::fabs(d[a].y - d[b].y), line) << a << " " << b;
}

TEST_F(FloatingTextsTest, TextsAreTruncatedToTheirBuffers) {
  const std::string long_text(80, 'x');
  label(long_text.c_str());
  const Vec4 at{0.0f, 0.0f, 1.0f, 1.0f};
  message_printf(&at, 0.0f, 5.0f, 0, "%s", long_text.c_str());
  steps(1);
  const std::vector<Drawn> d = drawn();
  ASSERT_EQ(d.size(), 2u);
  // Labels are drawn before messages, so d[0] is the label. Of 80 characters it keeps 15 and the
  // message 63.
  EXPECT_EQ(d[0].text, std::string(15, 'x'));
  EXPECT_EQ(d[1].text, std::string(63, 'x'));
}

TEST_F(FloatingTextsTest, MessagesAgeByTheFrameStepAndShrinkAtTheirEnd) {
  const Vec4 at{50.0f, 60.0f, 1.0f, 1.0f};
  message_printf(&at, 0.0f, 2.0f, 3, "milestone");
  // Step 0.25: ages 0, 0.5 (ramp 0), 1.5 (ramp 0.5), 2.0 (expired).
  struct Case {
    int steps;
    float ramp;
    bool shown;
  };
  // Step totals again. Unlike a label, a message is drawn with no step taken, and it is gone as
  // soon as its age reaches the duration: 8 x 0.25 = 2.0.
  const Case cases[] = {{0, 0.0f, true}, {2, 0.0f, true}, {6, 0.5f, true}, {8, 0.0f, false}};
  int done = 0;
  for (const Case& c : cases) {
    steps(c.steps - done);
    done = c.steps;
    const std::vector<Drawn> d = drawn();
    ASSERT_EQ(d.size(), c.shown ? 1u : 0u) << c.steps;
    if (!c.shown) continue;
    // At ramp 0.5, q is 1 - 0.25 = 0.75: the size falls to 0.75 and the colours move a quarter of
    // the way, to 15.25 and 17.25.
    const float q = std::fma(-c.ramp, c.ramp, fc::kFadeBase);
    EXPECT_FLOAT_EQ(d[0].size, q) << c.steps;
    EXPECT_EQ(d[0].y, 60.0f);  // messages do not rise
    EXPECT_FLOAT_EQ(d[0].first.x, 15.0f + (fc::kFadeBase - q));
    EXPECT_FLOAT_EQ(d[0].second.x, 17.0f + (fc::kFadeBase - q));
  }
  EXPECT_EQ(floating_messages_live(), 0u);
}

TEST_F(FloatingTextsTest, AFifthMessageIsDroppedAndAZeroDurationIsNeverLive) {
  const Vec4 at{0.0f, 0.0f, 1.0f, 1.0f};
  message_printf(&at, 0.0f, 0.0f, 0, "never");
  EXPECT_EQ(floating_messages_live(), 0u);
  // Four messages fit; the fifth, m4, is dropped and the older ones stay.
  for (int i = 0; i < 5; ++i) message_printf(&at, 0.0f, 9.0f, 0, "m%d", i);
  EXPECT_EQ(floating_messages_live(), 4u);
  const std::vector<Drawn> d = drawn();
  ASSERT_EQ(d.size(), 4u);
  EXPECT_EQ(d[0].text, "m0");  // the zero-duration slot was taken at once
  EXPECT_EQ(d[3].text, "m3");
}

TEST_F(FloatingTextsTest, AlphaFollowsTheFadeMagnitude) {
  struct Case {
    float fade;
    float alpha;
  };
  // The sign of the fade does not matter, so -4 and 4 expect the same value. Zero gives the high
  // alpha, and 1000 is far enough to be held at the low one.
  const Case cases[] = {{0.0f, float(fc::kHighAlpha)},
                        {-4.0f, std::fma(-4.0f, fc::kFadeRate, fc::kFadeBase)},
                        {4.0f, std::fma(-4.0f, fc::kFadeRate, fc::kFadeBase)},
                        {1000.0f, float(fc::kLowAlpha)}};
  for (const Case& c : cases) {
    // Empties the slots, so each case draws exactly one label.
    floating_texts_reset();
    label("a", c.fade);
    steps(1);
    const std::vector<Drawn> d = drawn();
    ASSERT_EQ(d.size(), 1u);
    EXPECT_FLOAT_EQ(d[0].first.w, c.alpha) << c.fade;
    EXPECT_FLOAT_EQ(d[0].second.w, c.alpha) << c.fade;
  }
}

TEST_F(FloatingTextsTest, SuspensionHoldsLabelsAndTheMessagesClock) {
  label("held");
  const Vec4 at{0.0f, 0.0f, 1.0f, 1.0f};
  message_printf(&at, 0.0f, 1.0f, 0, "held");
  source.suspended = 1;
  label("during");
  // At 0.25 a step this would be 25 units of age, far beyond the message's duration of 1 and the
  // labels' 31 frames, had the clock run.
  steps(100);
  // Submitting still works while suspended: the label made before and the one made during both
  // hold slots.
  EXPECT_EQ(floating_labels_live(), 2u);
  EXPECT_EQ(floating_messages_live(), 1u);  // the frame step is 0 while suspended
  EXPECT_TRUE(drawn().size() == 1u);       // only the message: no label recorded yet
  source.suspended = 0;
  steps(1);  // both labels are recorded together
  // Two labels and the message, whose age is now only 0.25.
  EXPECT_EQ(drawn().size(), 3u);
  // With the step above this is the 32nd since resuming; the hundred suspended steps count for
  // nothing.
  steps(31);
  EXPECT_EQ(floating_labels_live(), 0u);
}

TEST_F(FloatingTextsTest, ResetLeavesNothingAndEightFreeLabels) {
  label("a");
  // Ages the label first, so the reset has to clear a recorded frame and not just a waiting
  // submission.
  steps(3);
  const Vec4 at{0.0f, 0.0f, 1.0f, 1.0f};
  message_printf(&at, 0.0f, 9.0f, 0, "m");
  floating_texts_reset();
  EXPECT_TRUE(drawn().empty());
  // Nine tries for eight slots: a slot leaked by the reset would leave fewer than eight live.
  for (int i = 0; i < 9; ++i) label("b");
  EXPECT_EQ(floating_labels_live(), 8u);
}

TEST_F(FloatingTextsTest, APointWithNoScreenPlaceIsNotDrawn) {
  const Vec4 behind{0.0f, 0.0f, -1.0f, 1.0f};
  label_printf(&behind, 0.0f, 1.0f, 0, "behind");
  steps(1);
  EXPECT_TRUE(drawn().empty());
  // The label keeps its slot although it cannot be drawn; being live does not depend on being
  // visible.
  EXPECT_EQ(floating_labels_live(), 1u);
}

}  // namespace
}  // namespace vantor
