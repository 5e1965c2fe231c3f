// A frame drawn by the frame sequence with the render-pass driver inside it
// on a real GL driver (Mesa under Xvfb in CI): the frame clears the scene to
// its colour, the world's outline comes from the hub's batches, and with the
// glow fixture an outline drawn inside the driver's scene target (by a
// pass-3 record) gains a glow around it. Skipped where no GL 3.3 core
// context can be made.
#include <cmath>
#include <vector>

#include "../hub_fixture.h"
#include "gl_play_fixture.h"

namespace vantor {
namespace {
namespace gfx = kiln::gfx;

class GlTestPassesDriver : public GlPlayFixture {
 protected:
  void SetUp() override {
    GlPlayFixture::SetUp();
    if (!ready()) return;
    reset_camera_globals();
    play.walk = [this] { object.submit_shapes(); };
    start_play(&play, &field);
  }
  void TearDown() override {
    if (drawing_hub != nullptr) {
      hub_render_release(drawing_hub);
      delete drawing_hub;
      drawing_hub = nullptr;
    }
    stop_play();
    GlPlayFixture::TearDown();
  }

  // A pass-3 record that draws the world's batches into the scene target.
  static uint32_t world_in_scene_target(uint32_t) {
    world_batches_fill();
    world_batches_draw();
    return 0;
  }
  // One frame as the game's draw step draws it, read back from the back
  // buffer; with in_driver the world is drawn inside the passes too.
  void draw(const HubParamBlock& block, bool in_driver = false) {
    play.hub_block = block;
    hub_create();
    ASSERT_NE(drawing_hub, nullptr);
    if (in_driver) {
      NamedRecord r;
      named_record_init(&r, "world in the scene target");
      named_record_set_mode(&r, 3);
      r.handler = &world_in_scene_target;
      ASSERT_NE(named_record_create(drawing_hub, r), nullptr);
    }
    frame_begin();
    pass_driver_hook(1);
    ColourSurface* target = frame_colour_surface();
    width_ = uint32_t(surface_size_resolve(target->desc.width));
    height_ = uint32_t(surface_size_resolve(target->desc.height));
    ASSERT_TRUE(gfx::gl_backend_read_surface(backend_.get(), target->device_surface, &px_));
    ASSERT_EQ(px_.size(), size_t(width_) * height_ * 4);
  }
  int brightness(float wx, float wy) {
    const Vec4 p{wx, wy, 0, 1};
    Vec4 c;
    vec4_transform_mat4(&c, &p, &camera_view_projection);
    const long x = std::lround((c.x / c.w + 1.0f) * 0.5f * float(width_) - 0.5f);
    const long y = std::lround((1.0f - c.y / c.w) * 0.5f * float(height_) - 0.5f);
    if (x < 0 || y < 0 || x >= long(width_) || y >= long(height_)) {
      ADD_FAILURE() << wx << ", " << wy << " is outside the frame";
      return 0;
    }
    const uint8_t* q = &px_[(size_t(y) * width_ + size_t(x)) * 4];
    return std::max({int(q[0]), int(q[1]), int(q[2])});
  }

  testing::FakePlaySource play;
  testing::FlatField field;
  testing::RecordingObject object;
  testing::HubData data;
  std::vector<uint8_t> px_;
  uint32_t width_ = 0, height_ = 0;
};

// Points on the outline's lines, and points just beside its two diagonals
// (the glow's prepass samples the scene at the small targets' texels, which
// the diagonals cross everywhere along their length).
const float kOnLines[][2] = {{-30, 0}, {30, 10}, {-10, 30}, {15, -30}, {0, 0}, {12, 12}};
const float kBesideLines[][2] = {{12, 8}, {-8, -12}, {-12, 8}, {8, -12}, {20, 16}, {-16, 20}};

TEST_F(GlTestPassesDriver, TheFrameClearsTheSceneAndTheHubsBatchesDrawTheOutline) {
  if (!ready()) return;
  draw({});
  EXPECT_EQ(brightness(0, 80), 0) << "the frame's clear colour (black)";
  for (const auto& w : kOnLines) EXPECT_GT(brightness(w[0], w[1]), 100) << w[0] << ", " << w[1];
  for (const auto& w : kBesideLines) EXPECT_EQ(brightness(w[0], w[1]), 0) << w[0] << ", " << w[1];
}

TEST_F(GlTestPassesDriver, TheGlowFixtureLightsTheSceneAroundAnOutlineDrawnInTheDriver) {
  if (!ready()) return;
  const ParamSetSource glow = data.glow_only();
  draw(data.block(nullptr, &glow), true);
  EXPECT_EQ(brightness(0, 80), 0) << "far from every line the glow adds nothing";
  for (const auto& w : kOnLines) EXPECT_GT(brightness(w[0], w[1]), 100) << w[0] << ", " << w[1];
  for (const auto& w : kBesideLines) EXPECT_GT(brightness(w[0], w[1]), 0) << w[0] << ", " << w[1];
}

}  // namespace
}  // namespace vantor
