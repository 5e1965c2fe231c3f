// The frame sequence in the running title on the gl plug-in under a real X
// server (Xvfb), in the title's play scene (the flat default field, the play
// phase running): a glow line the world writes while its batches are open
// shows along its segment; a drawable in the scene's drawable list faces the
// camera where it stands, turned by the camera-facing constant the set-up
// pass loads; and the scene's blended shapes show, and the UI layers drawn
// after them cover them. Skipped where there is no display.
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "game/flow/state_manager.h"
#include "gl_title_capture.h"
#include "play_scene.h"
#include "render/api/buffers.h"
#include "render/api/constants.h"
#include "render/api/draws.h"
#include "render/api/scene_view.h"
#include "render/api/view_constants.h"
#include "render/batches/shape_outline.h"
#include "render/camera/projection.h"
#include "render/device/shader_object.h"
#include "render/resources/constants.h"
#include "render/resources/shape_instance.h"
#include "render/scene/scene_drawables.h"
#include "support/temp_dir.h"
#include "ui/coloured_quad.h"
#include "ui/animation/stage_transitions.h"
#include "ui/toolkit/ui_layer.h"
#include "ui/toolkit/ui_stage.h"

namespace vantor::host {
namespace {

namespace rac = render_api_constants;

Mat44 g_view_projection;

void note_camera() { g_view_projection = game_camera_view_projection; }

// The screen point of the world point (x, y, z) under the noted camera.
void project(const test::TitleCapture& c, float wx, float wy, float wz, float* x, float* y) {
  const Vec4 p{wx, wy, wz, 1.0f};
  Vec4 q;
  vec4_transform_mat4(&q, &p, &g_view_projection);
  *x = (q.x / q.w + 1.0f) * 0.5f * float(c.width);
  *y = (1.0f - q.y / q.w) * 0.5f * float(c.height);
}

// ----- a glow line

// The line's ends, clear of the recording object's square (half size 120)
// and of the scene's sphere (radius 60) about the origin.
constexpr float kGlowY = -95.0f, kGlowX = 80.0f;

void glow_line_start() {
  test::play_scene_start();
  test::play_scene_also_submit([] {
    Mat44 id;
    mat44_identity(&id);
    const float scale[2] = {1.0f, 1.0f};
    const float pair[2][3] = {{-kGlowX, kGlowY, 0.0f}, {kGlowX, kGlowY, 0.0f}};
    const Vec4 green{0.1f, 1.0f, 0.2f, 1.0f};
    segment_pairs_submit(&id, scale, &green, pair, 2);
  });
}

void stop() {
  note_camera();
  test::play_scene_stop();
}

TEST(GlTitleGlowLineTest, AGlowLineTheWorldWritesShowsAlongItsSegment) {
  const std::string skip = test::gl_title_skip_reason();
  if (!skip.empty()) GTEST_SKIP() << skip;
  vantor::test::TempDir dir;
  const test::TitleCapture c = test::run_title_with_capture(test::sample_game_root(), dir.path(), &glow_line_start, &stop);
  EXPECT_EQ(c.result, 0);
  if (!c.backend_installed) GTEST_SKIP() << "the gl plug-in could not run here";
  ASSERT_TRUE(c.ok);
  float ax, ay, bx, by;
  test::capture_project(c, g_view_projection, -kGlowX, kGlowY, &ax, &ay);
  test::capture_project(c, g_view_projection, kGlowX, kGlowY, &bx, &by);
  ASSERT_GT(std::hypot(bx - ax, by - ay), 40.0f);
  const auto green = [](const uint8_t* p) { return p[1] > 100 && p[1] > p[0] + 40; };
  constexpr int kSamples = 24;
  const int on_line = test::capture_line_hits(c, ax, ay, bx, by, 0.0f, kSamples, 3, green);
  const int beside = test::capture_line_hits(c, ax, ay, bx, by, 25.0f, kSamples, 3, green);
  EXPECT_GE(on_line, kSamples * 2 / 3) << "from " << ax << "," << ay << " to " << bx << "," << by;
  EXPECT_LT(beside, on_line / 2);
}

// ----- a billboard drawable

// The board stands a little in front of the field (which faces -z), so the
// field's depth does not hide it, clear of the recording object's square.
constexpr float kBoardX = 60.0f, kBoardY = -140.0f, kBoardZ = -10.0f, kBoardHalf = 12.0f;

// A square of the fade's program about a world point, spanned along the
// camera's own right and up axes: its corners are given in camera space and
// the pass's camera-facing constant (the world transform) turns them back
// into the world.
class FacingSquare : public SceneDrawable {
 public:
  FacingSquare() {
    draw_mode = 1;
    buffer_ = vertex_buffer_create(4 * 16, 0, 256);
  }
  ~FacingSquare() override { vertex_buffer_destroy(&buffer_); }
  void draw() override {
    ++draws;
    if (buffer_ == nullptr) return;
    const Mat44& v = camera_view_matrix;
    const float w[3] = {kBoardX, kBoardY, kBoardZ};
    float c[3];
    for (int k = 0; k < 3; ++k) c[k] = w[0] * v.m[0][k] + w[1] * v.m[1][k] + w[2] * v.m[2][k];
    auto* out = static_cast<float*>(vertex_buffer_lock(buffer_, 0, 0));
    if (out == nullptr) return;
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int i = 0; i < 4; ++i) {
      out[4 * i + 0] = c[0] + corners[i][0] * kBoardHalf;
      out[4 * i + 1] = c[1] + corners[i][1] * kBoardHalf;
      out[4 * i + 2] = c[2];
      out[4 * i + 3] = 1.0f;
    }
    vertex_buffer_unlock(buffer_);
    shader_object_bind(&built_in_shader_objects()[rac::kFadeShaderObject], 1, 1, 1);
    const float red[4] = {1.0f, 0.05f, 0.05f, 1.0f};
    shader_constants_set(0, rac::kFadeColourConstant, red, 4);
    draw_quads(buffer_, 16, 4, 0);
  }
  int draws = 0;

 private:
  VertexBuffer* buffer_ = nullptr;
};
FacingSquare* g_square = nullptr;
int g_square_draws = 0;

void board_start() {
  test::play_scene_start();
  g_square = new FacingSquare;
  scene_view()->drawables.push_back(g_square);
}

void board_stop() {
  note_camera();
  std::vector<SceneDrawable*>& list = scene_view()->drawables;
  list.erase(std::remove(list.begin(), list.end(), g_square), list.end());
  g_square_draws = g_square->draws;
  delete g_square;
  g_square = nullptr;
  test::play_scene_stop();
}

TEST(GlTitleBillboardTest, ADrawableOfTheScenesListFacesTheCameraWhereItStands) {
  const std::string skip = test::gl_title_skip_reason();
  if (!skip.empty()) GTEST_SKIP() << skip;
  vantor::test::TempDir dir;
  g_square_draws = 0;
  const test::TitleCapture c = test::run_title_with_capture(test::sample_game_root(), dir.path(), &board_start, &board_stop);
  EXPECT_EQ(c.result, 0);
  if (!c.backend_installed) GTEST_SKIP() << "the gl plug-in could not run here";
  ASSERT_TRUE(c.ok);
  EXPECT_GT(g_square_draws, 0) << "the title's frame drew the scene's drawable";
  float x, y;
  project(c, kBoardX, kBoardY, kBoardZ, &x, &y);
  const auto red = [](const uint8_t* p) { return p[0] > 150 && p[0] > p[1] + 80; };
  auto red_near = [&](float px, float py, int reach) {
    int n = 0;
    for (int dy = -reach; dy <= reach; ++dy)
      for (int dx = -reach; dx <= reach; ++dx) {
        const int ix = int(px) + dx, iy = int(py) + dy;
        if (ix >= 0 && iy >= 0 && uint32_t(ix) < c.width && uint32_t(iy) < c.height) n += red(c.at(ix, iy));
      }
    return n;
  };
  // Red about the board's place: had the constant not turned the square
  // back, it would stand at its camera-space corners, far from there.
  EXPECT_GE(red_near(x, y, 2), 20) << "at " << x << "," << y;
  // Its screen size follows its size in the world: points three halves
  // away along the world's axes are clear of it.
  for (const auto& [ox, oy] : {std::pair{3.0f, 0.0f}, {-3.0f, 0.0f}, {0.0f, 3.0f}, {0.0f, -3.0f}}) {
    float fx, fy;
    project(c, kBoardX + ox * kBoardHalf, kBoardY + oy * kBoardHalf, kBoardZ, &fx, &fy);
    EXPECT_EQ(red_near(fx, fy, 1), 0) << "at " << fx << "," << fy;
  }
}

// ----- the blended shapes under the UI layers

constexpr float kCoverX = 0.0f, kCoverY = 0.0f, kCoverW = 640.0f, kCoverH = 720.0f;

// The attachments' row across the field (along its y axis, which the play
// camera lays across the screen), both halves of the screen.
constexpr float kRowX = 60.0f;
constexpr int kRowCount = 9;

struct Shapes {
  std::vector<ShapeInstance*> attached;
  int first = -1;
  bool loaded = false;
} g_shapes;

// An opaque blue quad on the main stage over the left half of the screen.
void shapes_show() {
  test::play_scene_start();
  auto* page = new UiLayer;
  auto* cover = new ColouredQuad(kCoverW, kCoverH, Vec4{0.1f, 0.2f, 0.9f, 1.0f}, white_texture_make());
  ui_element_set_position(cover, kCoverX, kCoverY, 0);
  page->add_child(cover);
  ui_stage_show(page, ui_new_element_c());
}

// The scene's prop resource (blended) as the view's attachments, once the
// scene's set-up has asked for it.
void shapes_attach() {
  const float orange[4] = {1.0f, 0.6f, 0.2f, 1.0f};
  for (int i = 0; i < kRowCount; ++i) {
    Mat44 m;
    mat44_identity(&m);
    for (int r = 0; r < 3; ++r) m.m[r][r] = 30.0f;
    m.m[3][0] = kRowX;
    m.m[3][1] = -160.0f + 40.0f * float(i);
    ShapeInstance* s = shape_instance_create("scene_prop", &m, orange, 1.0f);
    if (s == nullptr) return;
    scene_view_attach(scene_view(), s);
    g_shapes.attached.push_back(s);
  }
}

void shapes_detach() {
  for (ShapeInstance* s : g_shapes.attached) {
    scene_view_detach(scene_view(), s);
    shape_instance_release(s);
    delete s;
  }
  g_shapes.attached.clear();
}

TEST(GlTitleFrameSequenceTest, TheBlendedShapesShowAndTheUiLayersDrawnAfterThemCoverThem) {
  const std::string skip = test::gl_title_skip_reason();
  if (!skip.empty()) GTEST_SKIP() << skip;
  vantor::test::TempDir dir;
  g_shapes = Shapes{};
  test::TitleScript script;
  script.frames = 120;
  script.first_state = false;
  script.scene = false;
  script.show = &shapes_show;
  script.before_frame = [](int frame) {
    if (g_shapes.attached.empty() && g_shapes.first < 0) shapes_attach();
    if (g_shapes.first >= 0 && frame == g_shapes.first + 1) shapes_detach();
  };
  // The prop's shapes load in the background: the frames read back come
  // once they are drawable, the second without them.
  script.capture = [](int frame) {
    if (g_shapes.first < 0) {
      if (frame < 30 || g_shapes.attached.empty() ||
          g_shapes.attached[0]->set->state.load() != resource_constants::kStateLoaded)
        return false;
      g_shapes.first = frame;
      g_shapes.loaded = true;
      note_camera();
      return true;
    }
    if (frame != g_shapes.first + 1) return false;
    test::play_scene_stop();
    state_manager_request_quit();
    return true;
  };
  const test::TitleScriptRun run = test::run_title_with_script(test::sample_game_root(), dir.path(), script);
  shapes_detach();
  EXPECT_EQ(run.result, 0);
  if (!run.backend_installed) GTEST_SKIP() << "the gl plug-in could not run here";
  ASSERT_TRUE(g_shapes.loaded) << "the prop's shapes never loaded";
  ASSERT_EQ(run.captures.size(), 2u);
  const test::TitleCapture& with = run.captures[0];
  const test::TitleCapture& without = run.captures[1];
  ASSERT_TRUE(with.ok && without.ok);
  // The row's band on the screen, and a band as high far from it.
  float x0, y0, x1, y1;
  project(with, kRowX, -160.0f, 0.0f, &x0, &y0);
  project(with, kRowX, 160.0f, 0.0f, &x1, &y1);
  ASSERT_LT(std::min(x0, x1), kCoverW - 50.0f);
  ASSERT_GT(std::max(x0, x1), kCoverW + 50.0f) << "the row reaches both halves of the screen";
  const int row = int((y0 + y1) / 2), half_band = 40;
  const int control = row < int(with.height) / 2 ? row + 3 * half_band : row - 3 * half_band;
  auto differing = [&](int centre, bool covered) {
    int n = 0;
    for (int y = centre - half_band; y <= centre + half_band; ++y) {
      if (y < 0 || uint32_t(y) >= with.height) continue;
      for (uint32_t x = 0; x < with.width; ++x) {
        if (covered ? x + 2 >= uint32_t(kCoverW) : x <= uint32_t(kCoverW) + 2) continue;
        n += std::memcmp(with.at(x, uint32_t(y)), without.at(x, uint32_t(y)), 3) != 0;
      }
    }
    return n;
  };
  // Beside the cover the shapes show along their row, far more than the
  // scene changes elsewhere in a frame; under the cover the frames are the
  // same: the UI layer is drawn after the blended shapes.
  const int open_row = differing(row, false), open_control = differing(control, false);
  EXPECT_GT(open_row, 200);
  EXPECT_GT(open_row, 4 * open_control + 50);
  EXPECT_EQ(differing(row, true), 0) << "the cover shows whatever the scene drew under it";
  const uint8_t* p = with.at(uint32_t(kCoverW) / 2, uint32_t(row));
  EXPECT_LE(p[0], 40);
  EXPECT_GE(p[2], 200) << "the cover's own blue";
}

}  // namespace
}  // namespace vantor::host
