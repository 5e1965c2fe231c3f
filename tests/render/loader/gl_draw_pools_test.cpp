// The draw-command pools on a real GL driver (Mesa under Xvfb in CI): a
// textured quad and a clipped quad of pool 0 and a quad of pool 1 drawn into
// a render target, whose texture a quad of the next frame's pool 0 shows;
// the frame is read back at the quads' places. Skipped where no GL 3.3 core
// context can be made.
#include <cmath>
#include <vector>

#include "../gl_fixture.h"
#include "../image_fixtures.h"
#include "render/camera/projection.h"
#include "render/loader/draw_pools.h"
#include "render/loader/image_files.h"
#include "render/device/render_state.h"
#include "render/shaders/built_in_shaders.h"
#include "render/device/render_init.h"
#include "render/device/shader_constants.h"
#include "render/device/vertex_layout.h"

namespace vantor {
namespace {
namespace gfx = kiln::gfx;

const float kClear[4] = {0.2f, 0.2f, 0.2f, 1.0f};

class GlTestDrawPools : public GlFixture {
 protected:
  void SetUp() override {
    GlFixture::SetUp();
    if (!ready()) return;
    projection_mode = ProjectionMode::None;
    shader_constants_register_all();
    shader_layout_map_init();
    built_in_shader_set().create();
    ASSERT_TRUE(built_in_shader_failures().empty());
    draw_pools_clear();
    draw_pools_frame_reset();
    render_state_init(&state_);
    render_state_set_program(&state_, &built_in_shader_objects()[39]);
    render_state_set_blend_bits(&state_, 0);
    render_state_set_depth_bits(&state_, 1);
    render_state_set_cull_bits(&state_, 0);
    const std::vector<uint8_t> blue = test::png_filled(2, 2, 0, 0, 255, 255);
    const std::vector<uint8_t> white = test::png_filled(1, 1, 255, 255, 255, 255);
    blue_ = png_memory_texture_create(blue.data(), uint32_t(blue.size()), 1.0f);
    white_ = png_memory_texture_create(white.data(), uint32_t(white.size()), 1.0f);
    ASSERT_NE(blue_, nullptr);
    ASSERT_NE(white_, nullptr);
    ColourSurface* frame = frame_colour_surface();
    ASSERT_NE(frame, nullptr);
    width_ = uint32_t(surface_size_resolve(frame->desc.width));
    height_ = uint32_t(surface_size_resolve(frame->desc.height));
    TextureDesc d;
    texture_desc_init(&d);
    d.width.factor = float(width_);
    d.height.factor = float(height_);
    d.format = 2;
    target_ = render_texture_target_create(d);
    ASSERT_NE(target_, nullptr);
  }
  void TearDown() override {
    if (backend_) {
      draw_pools_clear();
      draw_command_pools()[1].target = nullptr;
      if (target_) {
        render_target_release(target_);
        delete target_;
      }
      for (int i = 0; i < kBuiltInShaderCount; ++i) shader_object_destroy(&built_in_shader_objects()[i]);
    }
    GlFixture::TearDown();
  }

  // One UI frame: the frame cleared, the pools recorded by the caller, then
  // ordered and drawn, as the pass driver and the UI frame do it.
  template <typename Record>
  void ui_frame(Record record) {
    frame_begin();
    draw_pools_frame_reset();
    render_set_render_target(0, frame_colour_surface());
    render_clear_colour(frame_colour_surface(), kClear);
    render_clear_depth(frame_depth_surface(), 1.0f, 0.0f);
    view_select_screen();
    draw_recording_begin();
    record();
    draw_recording_end();
    draw_pools_render();
    draw_pools_flip();
  }
  void quad(float x, float y, float w, float h, const Vec4& colour, Texture* texture) {
    RenderState s = state_;
    render_state_set_texture(&s, texture);
    draw_pool_append_command(x, y, w, h, 0, 0, 1, 1, &colour, &colour, &s);
  }
  // The frame pixel (R, G, B) under the screen point.
  std::vector<int> at(float sx, float sy) {
    const Vec4 p{sx, sy, 0, 1};
    Vec4 c;
    vec4_transform_mat4(&c, &p, &camera_view_projection);
    const long x = std::lround((c.x / c.w + 1.0f) * 0.5f * float(width_) - 0.5f);
    const long y = std::lround((1.0f - c.y / c.w) * 0.5f * float(height_) - 0.5f);
    if (x < 0 || y < 0 || x >= long(width_) || y >= long(height_)) {
      ADD_FAILURE() << sx << ", " << sy << " is outside the frame";
      return {};
    }
    const uint8_t* q = &px_[(size_t(y) * width_ + size_t(x)) * 4];
    return {q[0], q[1], q[2]};
  }
  void read_frame() {
    ASSERT_TRUE(gfx::gl_backend_read_surface(backend_.get(), frame_colour_surface()->device_surface, &px_));
    ASSERT_EQ(px_.size(), size_t(width_) * height_ * 4);
  }

  RenderState state_;
  Texture* blue_ = nullptr;
  Texture* white_ = nullptr;
  RenderTarget* target_ = nullptr;
  uint32_t width_ = 0, height_ = 0;
  std::vector<uint8_t> px_;
};

TEST_F(GlTestDrawPools, TexturedClippedAndOffScreenQuadsAppearAtTheirPlaces) {
  if (!ready()) return;
  const Vec4 white{1, 1, 1, 1}, green{0, 1, 0, 1}, red{1, 0, 0, 1};
  ui_frame([&] {
    quad(100, 100, 200, 100, white, blue_);
    // Clipped at x = 550 (the identity carries the corners into the region).
    ClipRegion clip;
    clip.rect[0] = 0, clip.rect[1] = 0, clip.rect[2] = 550, clip.rect[3] = 2000;
    draw_set_clip_regions(1, &clip);
    quad(400, 100, 300, 100, green, white_);
    draw_set_clip_regions(0, nullptr);
    // Pool 1: the left half of the target red, the rest cleared.
    draw_pool_push(target_);
    quad(0, 0, 640, 720, red, white_);
  });
  read_frame();
  const std::vector<int> clear = {51, 51, 51};
  EXPECT_EQ(at(200, 150), (std::vector<int>{0, 0, 255}));
  EXPECT_EQ(at(450, 150), (std::vector<int>{0, 255, 0}));
  EXPECT_EQ(at(650, 150), clear);  // inside the quad, outside its region
  EXPECT_EQ(at(50, 50), clear);
  EXPECT_EQ(at(320, 400), clear);  // pool 1 went into the target, not the frame

  // The next frame shows the target's texture.
  ui_frame([&] { quad(800, 300, 400, 200, white, target_->texture); });
  read_frame();
  EXPECT_EQ(at(900, 400), (std::vector<int>{255, 0, 0}));
  const std::vector<int> right = at(1100, 400);
  EXPECT_LT(right[0], 60) << "the target's cleared half";
  EXPECT_EQ(at(700, 400), clear);
  EXPECT_EQ(at(200, 150), clear);
}

}  // namespace
}  // namespace vantor
