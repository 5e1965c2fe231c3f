// The running title on the gl plug-in under a real X server (Xvfb), over
// the sample data root: booted with pad 0, the main menu's second entry
// opens the challenge grid, the pad walks to an item's cell and starts it (a
// held start passes its consumables with B). Once the participant is past
// its spawn and the field's mesh has faded in, three frames are read back,
// the field's mesh record switched on only for the middle one. The field is
// the item's kind, and over its box on the screen the mesh lights pixels
// that are darker in the frames on both sides. One boot per item, each a
// field kind that only tests played before.
// Skipped where there is no display.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <string>

#include "core/bases/shaped_kind.h"
#include "frontend/economy/consumable_screen.h"
#include "front_flow.h"
#include "gl_title_capture.h"
#include "play_scene.h"
#include "kiln/input/input_system.h"
#include "render/camera/projection.h"
#include "render/passes/named_record.h"
#include "render/passes/render_workers.h"
#include "support/temp_dir.h"
#include "title_boot.h"

namespace vantor::host {
namespace {

namespace ki = kiln::input;

constexpr int kFrameLimit = 6000;
// How much brighter (the sum of the three channels) a pixel the mesh lights is.
constexpr int kLit = 30;

struct Case {
  const char* name;
  int32_t index;  // the item's element on the challenge grid
  int32_t kind;   // the field kind it plays on
};
const Case kCases[] = {
    {"cylinder", 4, 1},  {"sphere", 5, 2}, {"torus", 6, 3},  {"strip", 7, 4},      {"capsule", 8, 6},
    {"band", 9, 7},      {"domes", 10, 10}, {"wall", 11, 11}, {"ring", 12, 12},    {"rect", 13, 13},
    {"lens", 14, 14},    {"cap", 15, 15},  {"trapezoid", 16, 16}, {"hexagon", 17, 17},
};

struct Seen {
  test::StepWalk walk;
  int first = -1;  // the first frame read back
  int32_t kind = -1;
  Vec4 extent;
  Mat44 view_projection;
} g_seen;
const Case* g_case = nullptr;
int g_frame = 0;

void press(uint16_t buttons) { g_seen.walk.pad.press(g_frame, buttons); }

MainMenuScreen* menu_standing() {
  MainMenuScreen* menu = test::on_stage<MainMenuScreen>();
  return menu != nullptr && test::idle() && menu->move_direction == 0 ? menu : nullptr;
}

const test::WalkStep kSteps[] = {
    {"main menu", [] { return menu_standing() != nullptr; }, 0},
    {"the challenge entry",
     [] {
       MainMenuScreen* menu = menu_standing();
       if (menu == nullptr) return false;
       if (menu->selected == menu->entry_second) return true;
       press(ki::X_INPUT_GAMEPAD_DPAD_RIGHT);
       return false;
     },
     ki::X_INPUT_GAMEPAD_A},
    {"the challenge grid", test::challenge_grid_ready, 0},
    {"the item's cell",
     [] {
       if (!test::challenge_grid_ready()) return false;
       uint16_t toward = 0;
       if (test::grid_toward(g_case->index, &toward)) return true;
       if (toward != 0) press(toward);
       return false;
     },
     ki::X_INPUT_GAMEPAD_A},
    {"the field shown",
     [] {
       // A play held at its start offers its consumables first: B plays on.
       if (test::on_stage<ConsumableScreen>() != nullptr && test::idle() && !g_seen.walk.pad.busy(g_frame)) {
         press(ki::X_INPUT_GAMEPAD_B);
         return false;
       }
       return test::play_field_mesh_shown();
     },
     0, [] { g_seen.first = g_frame + 1; }},
};

void before(int frame) {
  g_frame = frame;
  if (g_seen.first < 0) {
    g_seen.walk.drive(frame, kSteps, std::size(kSteps), kFrameLimit);
    return;
  }
  // Only the middle one of the three frames read back draws the mesh.
  if (NamedRecord* r = test::play_field_mesh_record()) r->enabled = frame == g_seen.first + 1 ? 1 : 0;
}

bool capture(int frame) {
  if (g_seen.first < 0 || frame < g_seen.first) return false;
  if (frame == g_seen.first + 1) {
    render_worker_wait_idle();
    g_seen.kind = play_field_shape->get_kind();
    g_seen.extent = play_field_shape->bounds;
    g_seen.view_projection = game_camera_view_projection;
  }
  if (frame == g_seen.first + 2) state_manager_request_quit();
  return frame <= g_seen.first + 2;
}

int brightness(const uint8_t* p) { return p[0] + p[1] + p[2]; }

// The field's box on the screen, clamped to the frame; the whole frame
// where a corner stands behind the camera.
void field_box(const test::TitleCapture& c, int* x0, int* y0, int* x1, int* y1) {
  *x0 = int(c.width), *y0 = int(c.height), *x1 = 0, *y1 = 0;
  for (int corner = 0; corner < 8; ++corner) {
    const Vec4& e = g_seen.extent;
    const Vec4 p{corner & 1 ? e.x : -e.x, corner & 2 ? e.y : -e.y, corner & 4 ? e.z : -e.z, 1.0f};
    Vec4 q;
    vec4_transform_mat4(&q, &p, &g_seen.view_projection);
    if (!(q.w > 0.0f)) {
      *x0 = *y0 = 0, *x1 = int(c.width) - 1, *y1 = int(c.height) - 1;
      return;
    }
    const int x = int(std::lround((q.x / q.w + 1.0f) * 0.5f * float(c.width)));
    const int y = int(std::lround((1.0f - q.y / q.w) * 0.5f * float(c.height)));
    *x0 = std::min(*x0, x), *y0 = std::min(*y0, y), *x1 = std::max(*x1, x), *y1 = std::max(*y1, y);
  }
  *x0 = std::max(*x0, 0), *y0 = std::max(*y0, 0);
  *x1 = std::min(*x1, int(c.width) - 1), *y1 = std::min(*y1, int(c.height) - 1);
}

class GlTitleFieldKindsTest : public ::testing::TestWithParam<Case> {};

TEST_P(GlTitleFieldKindsTest, TheItemFromTheMenusShowsItsFieldInPlay) {
  const std::string skip = test::gl_title_skip_reason();
  if (!skip.empty()) GTEST_SKIP() << skip;
  g_case = &GetParam();
  g_seen = Seen{};
  vantor::test::TempDir dir;
  test::boot_reset();
  const test::TitleScriptRun run = test::run_title_frames(test::sample_game_root(), dir.path(), kFrameLimit, before, capture);
  EXPECT_EQ(run.result, 0);
  if (!run.backend_installed) GTEST_SKIP() << "the gl plug-in could not run here";
  ASSERT_EQ(g_seen.walk.reached, test::StepWalk::names(kSteps, std::size(kSteps)));
  EXPECT_EQ(g_seen.kind, g_case->kind);
  ASSERT_EQ(run.captures.size(), 3u) << "the field shown at frame " << g_seen.first;
  const test::TitleCapture& before_on = run.captures[0];
  const test::TitleCapture& on = run.captures[1];
  const test::TitleCapture& after_on = run.captures[2];
  for (const test::TitleCapture* c : {&before_on, &on, &after_on}) {
    ASSERT_TRUE(c->ok);
    ASSERT_EQ(c->rgba.size(), size_t{c->width} * c->height * 4);
  }
  int x0, y0, x1, y1;
  field_box(on, &x0, &y0, &x1, &y1);
  ASSERT_LT(x0, x1);
  ASSERT_LT(y0, y1);
  // What moves from frame to frame is brighter on one side of the middle
  // frame and darker on the other; the mesh lights pixels that are darker
  // on both.
  int lit = 0, dimmed = 0;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const int b = brightness(on.at(uint32_t(x), uint32_t(y)));
      const int a = brightness(before_on.at(uint32_t(x), uint32_t(y)));
      const int c = brightness(after_on.at(uint32_t(x), uint32_t(y)));
      lit += b - a > kLit && b - c > kLit ? 1 : 0;
      dimmed += a - b > kLit && c - b > kLit ? 1 : 0;
    }
  EXPECT_GT(lit, dimmed) << lit << " pixels lit by the mesh, " << dimmed << " dimmed, over " << x0 << "," << y0
                         << " to " << x1 << "," << y1;
}

INSTANTIATE_TEST_SUITE_P(EachKind, GlTitleFieldKindsTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vantor::host
