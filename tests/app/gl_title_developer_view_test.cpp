// The developer view in the running title on the gl plug-in under Xvfb: a
// player reaches play through the front end with --developer_view=true; the
// free camera is on from the start of play, the world stands still, the
// presented frame shows the text line on its rectangle and the axes, and the
// right stick turns the view (the frames before and after differ); LB + RB
// + BACK switches the camera off and play runs again. Without the flag the
// same place of the frame shows none of it. Skipped where there is no
// display.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "entities/participants/participant.h"
#include "front_flow.h"
#include "game/play/play_state.h"
#include "gl_title_capture.h"
#include "kiln/input/input_system.h"
#include "render/camera/projection.h"
#include "render/immediate/constants.h"
#include "support/log_capture.h"
#include "support/source_dir.h"
#include "support/temp_dir.h"

namespace vantor::host {
namespace {

namespace ki = kiln::input;
namespace ic = immediate_constants;

// Frames of running play: the first capture, the right stick held, the
// second capture, the switch combination held.
constexpr int kFirstCapture = 20, kStickFrom = 25, kStickTo = 55, kSecondCapture = 60;
constexpr int kSwitchFrom = 70, kSwitchTo = 74, kPlayFrames = 110;

struct Seen {
  std::vector<int> capture_frames;  // the running-play frames captured
  std::vector<Mat44> view_projection;
  std::vector<Vec4> participant;
  std::vector<uint8_t> free_camera;
  uint8_t free_camera_at_end = 1;
  uint8_t suspended_at_end = 1;
} g_seen;

test::LevelPlay g_play;

const Participant* entry_participant() {
  const PlayEntry* e = play_entry_get(play_state(), 0);
  return e ? e->participant_link : nullptr;
}

void pad(uint16_t buttons, int16_t right_x) {
  ki::X_INPUT_GAMEPAD state;
  state.buttons = buttons;
  state.thumb_rx = right_x;
  if (ki::InputSystem* input = test::title_input_system()) input->InjectState(0, state);
}

void before_frame(int frame) {
  test::level_play_frame(frame);
  const int f = g_play.running_frames;
  if (f == kStickFrom) pad(0, 32000);
  if (f == kStickTo || f == kSwitchTo) pad(0, 0);
  if (f == kSwitchFrom)
    pad(ki::X_INPUT_GAMEPAD_LEFT_SHOULDER | ki::X_INPUT_GAMEPAD_RIGHT_SHOULDER | ki::X_INPUT_GAMEPAD_BACK, 0);
}

bool capture(int) {
  const int f = g_play.running_frames;
  if (f != kFirstCapture && f != kSecondCapture) return false;
  if (!g_seen.capture_frames.empty() && g_seen.capture_frames.back() == f) return false;
  g_seen.capture_frames.push_back(f);
  g_seen.free_camera.push_back(free_camera_enabled);
  g_seen.view_projection.push_back(game_camera_view_projection);
  const Participant* p = entry_participant();
  g_seen.participant.push_back(p ? p->position : Vec4{});
  return true;
}

test::TitleScriptRun run(bool developer_view) {
  g_seen = Seen{};
  g_play = test::LevelPlay{};
  g_play.frames_in_play = kPlayFrames;
  g_play.in_play = [] {
    g_seen.free_camera_at_end = free_camera_enabled;
    g_seen.suspended_at_end = play_is_suspended(0);
  };
  test::level_play_begin(&g_play);
  vantor::test::TempDir dir;
  test::TitleScript script;
  script.frames = 3000;
  script.before_frame = &before_frame;
  script.capture = &capture;
  if (developer_view) script.extra_args = {"--developer_view=true"};
  return test::run_title_with_script(test::sample_game_root(), dir.path(), script);
}

// The text line's rectangle: kTextAcross of the frame's width in, its top
// kTextMargin - kTextPadding below the frame's top, one 16-pixel line and
// its padding high; only its start is checked (its width follows the frame
// number).
int box_left(const test::TitleCapture& c) {
  return int(std::floor(float(c.width) * ic::kTextAcross) - ic::kTextPadding);
}
constexpr int kBoxTop = int(ic::kTextMargin - ic::kTextPadding);
constexpr int kBoxWidth = 160, kBoxHeight = 16 + 2 * int(ic::kTextPadding);

int white_in_box(const test::TitleCapture& c) {
  const int left = box_left(c);
  int n = 0;
  for (int y = kBoxTop; y < kBoxTop + kBoxHeight; ++y)
    for (int x = left; x < left + kBoxWidth; ++x) {
      const uint8_t* p = c.at(uint32_t(x), uint32_t(y));
      n += p[0] > 240 && p[1] > 240 && p[2] > 240 ? 1 : 0;
    }
  return n;
}

// The rectangle's colour over the frame in its top padding rows, where no
// glyph reaches.
int box_in_padding(const test::TitleCapture& c) {
  const int left = box_left(c);
  int n = 0;
  for (int y = kBoxTop; y < kBoxTop + int(ic::kTextPadding) - 1; ++y)
    for (int x = left; x < left + kBoxWidth; ++x) {
      const uint8_t* p = c.at(uint32_t(x), uint32_t(y));
      n += p[2] >= p[0] + 16 && p[2] >= 40 ? 1 : 0;
    }
  return n;
}

// Within two pixels of the projection of an axis' middle, a pixel of that
// axis' colour (0 red x, 1 green y, 2 blue z).
bool axis_seen(const test::TitleCapture& c, const Mat44& view_projection, int axis) {
  Vec4 mid{0, 0, 0, 1};
  (&mid.x)[axis] = ic::kAxisLength * 0.5f;
  Vec4 q;
  vec4_transform_mat4(&q, &mid, &view_projection);
  if (q.w <= 0.0f) return false;
  const int cx = int(std::lround((q.x / q.w + 1.0f) * 0.5f * float(c.width) - 0.5f));
  const int cy = int(std::lround((1.0f - q.y / q.w) * 0.5f * float(c.height) - 0.5f));
  for (int y = cy - 2; y <= cy + 2; ++y)
    for (int x = cx - 2; x <= cx + 2; ++x) {
      if (x < 0 || y < 0 || x >= int(c.width) || y >= int(c.height)) continue;
      const uint8_t* p = c.at(uint32_t(x), uint32_t(y));
      bool strong = true;
      for (int k = 0; k < 3; ++k) strong &= k == axis ? p[k] > 200 : p[k] < 90;
      if (strong) return true;
    }
  return false;
}

// The axes seen: one may point along the view and show as a dot.
int axes_seen(const test::TitleCapture& c, const Mat44& view_projection) {
  return axis_seen(c, view_projection, 0) + axis_seen(c, view_projection, 1) + axis_seen(c, view_projection, 2);
}

TEST(GlTitleDeveloperViewTest, TheFreeCameraFliesOverTheStillWorldWithTheGridAxesAndTextLine) {
  const std::string skip = test::gl_title_skip_reason();
  if (!skip.empty()) GTEST_SKIP() << skip;
  LogCapture log;
  const test::TitleScriptRun on = run(true);
  const std::string lines = log.take();
  EXPECT_EQ(on.result, 0);
  if (!on.backend_installed) GTEST_SKIP() << "the gl plug-in could not run here";
  ASSERT_EQ(g_play.reached, (std::vector<std::string>{"main menu", "grid", "item play", "play"}));
  ASSERT_EQ(on.captures.size(), 2u);
  const test::TitleCapture &before = on.captures[0], &after = on.captures[1];
  ASSERT_TRUE(before.ok && after.ok);
  EXPECT_EQ(g_seen.free_camera, (std::vector<uint8_t>{1, 1}));
  // The world stands still while the camera flies.
  EXPECT_EQ(g_seen.participant[0].x, g_seen.participant[1].x);
  EXPECT_EQ(g_seen.participant[0].y, g_seen.participant[1].y);
  EXPECT_GT(white_in_box(before), 40);
  EXPECT_GT(box_in_padding(before), kBoxWidth * 2);
  EXPECT_GE(axes_seen(before, g_seen.view_projection[0]), 2);
  // The stick turned the view: the camera and the frame changed.
  EXPECT_NE(g_seen.view_projection[0].m[0][0], g_seen.view_projection[1].m[0][0]);
  int changed = 0;
  for (size_t i = 0; i + 3 < before.rgba.size(); i += 4)
    changed += std::abs(before.rgba[i] - after.rgba[i]) + std::abs(before.rgba[i + 1] - after.rgba[i + 1]) > 24;
  EXPECT_GT(changed, int(before.width * before.height / 50)) << changed;
  // The combination switched it off: play runs again.
  EXPECT_EQ(g_seen.free_camera_at_end, 0);
  EXPECT_EQ(g_seen.suspended_at_end, 0);
  EXPECT_NE(lines.find("developer view: free camera on"), std::string::npos);
  EXPECT_NE(lines.find("developer view: free camera off"), std::string::npos);

  const test::TitleScriptRun off = run(false);
  EXPECT_EQ(off.result, 0);
  ASSERT_EQ(off.captures.size(), 2u);
  EXPECT_EQ(g_seen.free_camera, (std::vector<uint8_t>{0, 0}));
  EXPECT_EQ(white_in_box(off.captures[0]), 0);
  EXPECT_EQ(axes_seen(off.captures[0], g_seen.view_projection[0]), 0);
}

}  // namespace
}  // namespace vantor::host
