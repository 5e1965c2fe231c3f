// Model views in the running title: while the start-up waits at its
// sign-in, the test opens a page with a model view element of the sample
// model, drawn by the element's layer, and an image of a second view of it
// that the drawing hub's off-screen pass renders into its own target. The
// start-up spins both lists. On the gl plug-in under a real X server (Xvfb;
// skipped where there is none) two frames some way apart show each model,
// and each turned; headless on the null plug-in both views are drawn every
// frame and go with the title's end, buffers and target included.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "frontend/flow/startup_state.h"
#include "frontend/model_views/model_view.h"
#include "frontend/model_views/offscreen.h"
#include "game/flow/state_manager.h"
#include "gl_title_capture.h"
#include "render/device/surfaces.h"
#include "support/source_dir.h"
#include "support/temp_dir.h"
#include "tools/sample_level.h"
#include "ui/elements/ui_effect_element.h"
#include "ui/toolkit/ui_layer.h"
#include "ui/toolkit/ui_stage.h"
#include "ui/widgets/ui_image.h"

namespace vantor::host {
namespace {

constexpr int kFrames = 900;
constexpr int kFirstCapture = 40, kSecondCapture = 70;  // frames after the page opens
constexpr float kViewX = 400, kViewY = 360, kViewScale = 3.0f;
constexpr float kImageX = 800, kImageY = 296, kImageSize = 128;
// Half the extent the models cover on the screen.
constexpr int kViewHalf = 110, kImageHalf = 60;

bool g_ready = false;
int g_opened_at = -1;

void open_page() {
  auto* layer = new UiLayer;
  auto* element = new UiModelView;
  ui_element_set_position(element, kViewX, kViewY, 0);
  layer->add_child(element);
  ui_model_view_create_instance(element, tools::kSampleModelDefinition, 1);
  if (ModelView* v = ui_model_view_instance(element)) {
    model_view_set_scale(v, kViewScale);
    model_view_set_spinning(v, 1);
  }
  ModelView* o = model_view_create_offscreen(&model_view_list_2, tools::kSampleModelDefinition, 1,
                                             int32_t(kImageSize), int32_t(kImageSize));
  if (o != nullptr && o->target != nullptr) {
    model_view_set_visible(o, 1);
    model_view_set_spinning(o, 1);
    auto* image = new UiImage;
    ui_image_set_texture_keep_state(image, o->target->texture);
    ui_image_set_size(image, kImageSize, kImageSize);
    ui_element_set_position(image, kImageX, kImageY, 0);
    layer->add_child(image);
  }
  ui_stage_show(layer, nullptr);
}

// The models' faces are white lit to a grey over the dark blue scene, whose
// nodes and links are tinted and whose brightest cores are white.
bool model_grey(const uint8_t* p) {
  const int lo = std::min({p[0], p[1], p[2]}), hi = std::max({p[0], p[1], p[2]});
  return lo > 60 && hi < 240 && hi - lo <= 6;
}
// Of the square around (x, y): the model's pixels in a, and the pixels that
// are the model's in one of a and b only.
struct Seen {
  int model = 0, changed = 0;
};
Seen seen(const test::TitleCapture& a, const test::TitleCapture& b, float x, float y, int half) {
  Seen s;
  for (int dy = -half; dy <= half; dy += 2)
    for (int dx = -half; dx <= half; dx += 2) {
      const bool in_a = model_grey(a.at(uint32_t(x + dx), uint32_t(y + dy)));
      const bool in_b = model_grey(b.at(uint32_t(x + dx), uint32_t(y + dy)));
      s.model += in_a;
      s.changed += in_a != in_b;
    }
  return s;
}

// A run that opens the page in the frame after the one in which the
// start-up is first seen waiting at its sign-in.
test::TitleScript page_script(bool headless) {
  g_ready = false;
  g_opened_at = -1;
  test::TitleScript script;
  script.headless = headless;
  script.frames = kFrames;
  script.before_frame = [](int frame) {
    if (g_ready && g_opened_at < 0) {
      open_page();
      g_opened_at = frame;
    }
  };
  return script;
}
// True in the frame the start-up is first seen waiting.
bool sign_in_reached() {
  if (g_ready) return false;
  const StartupState* s = startup_current_get();
  g_ready = s != nullptr && s->step == 4 && !ui_stage_current_busy();
  return g_ready;
}

TEST(GlTitleModelViewsTest, AModelViewElementAndAnOffscreenViewShowTheSampleModelTurning) {
  const std::string skip = test::gl_title_skip_reason();
  if (!skip.empty()) GTEST_SKIP() << skip;
  vantor::test::TempDir dir;
  test::TitleScript script = page_script(false);
  // The frame before the page opens is read back first.
  script.capture = [](int frame) {
    if (!g_ready) return sign_in_reached();
    const int since = frame - g_opened_at;
    if (since == kSecondCapture) state_manager_request_quit();
    return since == kFirstCapture || since == kSecondCapture;
  };
  const test::TitleScriptRun run = test::run_title_with_script(test::sample_game_root(), dir.path(), script);
  EXPECT_EQ(run.result, 0);
  if (!run.backend_installed) GTEST_SKIP() << "the gl plug-in could not run here";
  ASSERT_EQ(run.captures.size(), 3u) << "the page opened at the sign-in";
  const test::TitleCapture &before = run.captures[0], &first = run.captures[1], &second = run.captures[2];
  for (const test::TitleCapture* c : {&before, &first, &second}) ASSERT_TRUE(c->ok);
  const int area_view = (kViewHalf + 1) * (kViewHalf + 1), area_image = (kImageHalf + 1) * (kImageHalf + 1);
  const float image_x = kImageX + kImageSize / 2, image_y = kImageY + kImageSize / 2;
  // Hardly a grey pixel before the page (a scene node may pass), a fair
  // share of each model after it.
  EXPECT_LT(seen(before, before, kViewX, kViewY, kViewHalf).model, area_view / 100);
  EXPECT_LT(seen(before, before, image_x, image_y, kImageHalf).model, area_image / 100);
  const Seen view = seen(first, second, kViewX, kViewY, kViewHalf);
  const Seen image = seen(first, second, image_x, image_y, kImageHalf);
  EXPECT_GT(view.model, area_view / 10);
  EXPECT_GT(image.model, area_image / 20);
  // Turned a while later.
  EXPECT_GT(view.changed, area_view / 100);
  EXPECT_GT(image.changed, area_image / 200);
}

TEST(TitleModelViewsTest, BothViewsAreDrawnAndGoWithTheTitlesEnd) {
  vantor::test::TempDir dir;
  static int32_t drawn[2] = {0, 0};
  static bool spun = false;
  drawn[0] = drawn[1] = 0;
  spun = false;
  test::TitleScript script = page_script(true);
  script.capture = [](int frame) {
    if (!g_ready) {
      (void)sign_in_reached();
      return false;
    }
    if (frame - g_opened_at == kFirstCapture) {
      ModelView* views[2] = {model_view_list.count == 1 ? model_view_list.slots[0] : nullptr,
                             model_view_list_2.count == 1 ? model_view_list_2.slots[0] : nullptr};
      for (int k = 0; k < 2; ++k) drawn[k] = views[k] != nullptr ? views[k]->face_vertex_count : -1;
      spun = views[0] != nullptr && views[1] != nullptr && views[0]->spin_angle > 0.0f && views[1]->spin_angle > 0.0f;
      state_manager_request_quit();
    }
    return false;
  };
  const test::TitleScriptRun run = test::run_title_with_script(test::sample_game_root(), dir.path(), script);
  EXPECT_EQ(run.result, 0);
  ASSERT_GE(g_opened_at, 0) << "the page opened at the sign-in";
  // Each view built the sample's faces in its last draw: the element's by
  // its layer, the other one in the off-screen pass.
  EXPECT_GT(drawn[0], 0);
  EXPECT_GT(drawn[1], 0);
  EXPECT_TRUE(spun);
  EXPECT_EQ(model_view_list.count, 0);
  EXPECT_EQ(model_view_list_2.count, 0);
  EXPECT_TRUE(render_target_pool.in_use.empty());
  EXPECT_TRUE(render_target_pool.free.empty());
}

}  // namespace
}  // namespace vantor::host
