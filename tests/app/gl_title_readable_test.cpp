// The title played through the README's pad scripts on the gl plug-in under
// Xvfb: every so many frames, once the stage has settled, each visible text
// of the screen stands inside the screen, and its box holds drawn text (some
// pixels apart from the box's ground). A blank page, a text drawn past the
// edge or a text covered by a panel fails. Skipped where there is no display.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "gl_title_capture.h"
#include "kiln/xam/pad_script.h"
#include "kiln/xam/xam_input.h"
#include "support/temp_dir.h"
#include "ui/constants.h"
#include "ui/text/ui_text.h"
#include "ui/toolkit/ui_manager.h"
#include "ui/toolkit/ui_modal_stack.h"
#include "ui/toolkit/ui_stage.h"

namespace vantor::host {
namespace {

namespace uc = ui_constants;

// The frames looked at: the kFirst-th after each page has settled on the
// stage and every text stands still (a page draws its content from its
// first frames), and one in every kEvery once all has stood still for
// kSettled frames.
constexpr int kFirst = 4;
constexpr int kEvery = 100;
constexpr int kSettled = 20;

struct TextBox {
  std::string text;
  float box[4];  // left, top, right, bottom in screen units
};
struct Look {
  int frame;
  std::vector<TextBox> texts;
};
std::vector<Look> g_looks;
int g_idle_since = -1;

// A text shown flat on the screen (no turn, no scale, at the screen's depth):
// its box, the measured bounds moved by its place.
bool flat_box(UiText* text, float* out) {
  const Mat44* w = ui_element_world_matrix(text);
  const auto near = [](float a, float b) { return std::fabs(a - b) < 1e-3f; };
  if (!near(w->m[0][0], 1) || !near(w->m[1][1], 1) || !near(w->m[0][1], 0) || !near(w->m[1][0], 0) ||
      !near(w->m[3][2], 0))
    return false;
  text->update_bounds();
  out[0] = text->bounds[0] + w->m[3][0];
  out[1] = text->bounds[1] + w->m[3][1];
  out[2] = text->bounds[2] + w->m[3][0];
  out[3] = text->bounds[3] + w->m[3][1];
  // One wholly off the screen (a page parked aside) shows nothing at all.
  if (out[2] <= 0.0f || out[0] >= uc::kReferenceWidth || out[3] <= 0.0f || out[1] >= uc::kReferenceHeight)
    return false;
  return out[2] > out[0] && out[3] > out[1];
}

void collect(UiElement* e, std::vector<TextBox>* out) {
  if (e == nullptr || ui_element_is_visible(e) == 0) return;
  if (auto* t = dynamic_cast<UiText*>(e)) {
    const std::string s = ui_text_get_string(t);
    TextBox b;
    // Texts of no letters, and faded ones, show nothing to find.
    if (s.find_first_not_of(" \n\t") != std::string::npos && t->colour.w > 0.5f && flat_box(t, b.box)) {
      b.text = s;
      out->push_back(b);
    }
  }
  for (UiElement* child : e->children) collect(child, out);
}

// Whether every text stands where it stood in the frame before: a notice or
// a HUD sliding on its own stage moves while the page's stage stands still.
bool same_places(const std::vector<TextBox>& a, const std::vector<TextBox>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::fabs(a[i].box[0] - b[i].box[0]) > 0.5f || std::fabs(a[i].box[1] - b[i].box[1]) > 0.5f) return false;
  return true;
}

std::vector<TextBox> g_before;

bool look(int frame) {
  // A modal page stands over the page under it: only its own texts show.
  std::vector<TextBox> texts;
  UiElement* top = ui_modal_top();
  collect(top != nullptr ? top : ui_manager_root_get(), &texts);
  const bool still = !ui_stage_current_busy() && same_places(texts, g_before);
  g_before = texts;
  if (!still) {
    g_idle_since = -1;
    return false;
  }
  if (g_idle_since < 0) g_idle_since = frame;
  const bool first = frame - g_idle_since == kFirst;
  if (!first && (frame % kEvery != 0 || frame - g_idle_since < kSettled)) return false;
  g_looks.push_back(Look{frame, std::move(texts)});
  return true;
}

// How many of the box's pixels stand apart from its ground (the median of
// each channel), by hue as much as by brightness: how well a text reads on
// its ground is the palette's matter, not this.
int ink_pixels(const test::TitleCapture& c, const float* box) {
  const float sx = float(c.width) / uc::kReferenceWidth, sy = float(c.height) / uc::kReferenceHeight;
  const int x0 = std::max(0, int(box[0] * sx)), y0 = std::max(0, int(box[1] * sy));
  const int x1 = std::min(int(c.width), int(std::ceil(box[2] * sx))), y1 = std::min(int(c.height), int(std::ceil(box[3] * sy)));
  std::vector<const uint8_t*> pixels;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) pixels.push_back(c.at(uint32_t(x), uint32_t(y)));
  if (pixels.empty()) return 0;
  int ground[3];
  for (int k = 0; k < 3; ++k) {
    std::vector<int> channel;
    for (const uint8_t* p : pixels) channel.push_back(p[k]);
    std::nth_element(channel.begin(), channel.begin() + std::ptrdiff_t(channel.size() / 2), channel.end());
    ground[k] = channel[channel.size() / 2];
  }
  return int(std::count_if(pixels.begin(), pixels.end(), [&ground](const uint8_t* p) {
    return std::abs(p[0] - ground[0]) + std::abs(p[1] - ground[1]) + std::abs(p[2] - ground[2]) > 60;
  }));
}

void play_script(const char* name, int frames, std::vector<std::string> args = {}) {
  const std::string skip = test::gl_title_skip_reason();
  if (!skip.empty()) GTEST_SKIP() << skip;
  vantor::test::TempDir dir;
  g_looks.clear();
  g_before.clear();
  g_idle_since = -1;
  test::TitleScript script;
  script.frames = frames;
  script.capture = &look;
  script.extra_args = std::move(args);
  script.extra_args.push_back("--pad_script=" + test::pad_script_text(name));
  const test::TitleScriptRun run = test::run_title_with_script(test::sample_game_root(), dir.path(), script);
  kiln::xam::PadScriptSet({});
  kiln::xam::ClearVirtualPads();
  if (!run.backend_installed) GTEST_SKIP() << "the gl plug-in could not run here";
  ASSERT_EQ(run.captures.size(), g_looks.size());
  ASSERT_GE(g_looks.size(), 5u) << "the script's screens settled";
  for (size_t i = 0; i < g_looks.size(); ++i) {
    const Look& l = g_looks[i];
    const test::TitleCapture& c = run.captures[i];
    ASSERT_TRUE(c.ok);
    for (const TextBox& t : l.texts) {
      SCOPED_TRACE("frame " + std::to_string(l.frame) + ": \"" + t.text + "\"");
      EXPECT_GE(t.box[0], -1.0f) << "runs past the left edge";
      EXPECT_GE(t.box[1], -1.0f) << "runs past the top edge";
      EXPECT_LE(t.box[2], uc::kReferenceWidth + 1.0f) << "runs past the right edge";
      EXPECT_LE(t.box[3], uc::kReferenceHeight + 1.0f) << "runs past the bottom edge";
      EXPECT_GE(ink_pixels(c, t.box), 4) << "nothing drawn in " << t.box[0] << "," << t.box[1] << " to " << t.box[2]
                                         << "," << t.box[3];
    }
  }
}

TEST(GlTitleReadableTest, TheScoreClimbScriptsScreensDrawEveryTextInsideTheScreen) {
  play_script("score_climb.pad", 2800);
}

// A play quit from the pause menu, the grid and the main menu after it.
TEST(GlTitleReadableTest, TheSecondPlayScriptsScreensDrawEveryTextInsideTheScreen) {
  play_script("second_play.pad", 3750);
}

// Play together: the join pages and the four-player HUD's cards.
TEST(GlTitleReadableTest, TheFourPlayersScriptsScreensDrawEveryTextInsideTheScreen) {
  play_script("four_players.pad", 3780);
}

// The developer view's camera texts beside the HUD's.
TEST(GlTitleReadableTest, TheFreeCameraScriptsScreensDrawEveryTextInsideTheScreen) {
  play_script("free_camera.pad", 1850, {"--developer_view=true"});
}

}  // namespace
}  // namespace vantor::host
