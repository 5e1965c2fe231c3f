// Off-screen model views on the recording device: the render-target pool by
// pixel size, the views that own a target, and the pass that renders each
// into its own target from the orbit camera, skipping views without one.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "model_view_fixture.h"
#include "render/api/targets.h"
#include "render/api/textures.h"
#include "render/camera/projection.h"
#include "render/device/surfaces.h"

namespace vantor {
namespace {

namespace gfx = kiln::gfx;
namespace mvc = model_view_constants;

class OffscreenTest : public testing::ModelViewTest {
 protected:
  RenderTarget* acquire(int32_t w, int32_t h) { return render_target_acquire(&render_target_pool, w, h); }
  void release(RenderTarget* t) { render_target_release(&render_target_pool, t); }
  size_t in_use() const { return render_target_pool.in_use.size(); }
  size_t free_count() const { return render_target_pool.free.size(); }
};

TEST_F(OffscreenTest, ThePoolHandsOutTargetsByExactPixelSize) {
  RenderTarget* a = acquire(256, 128);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->width_px, 256);
  EXPECT_EQ(a->height_px, 128);
  const size_t textures = live_textures().size();
  release(a);
  EXPECT_EQ(acquire(256, 128), a);  // the same target, no new texture
  EXPECT_EQ(live_textures().size(), textures);
  EXPECT_EQ(free_count(), 0u);

  // Width and height are matched each, not as an area.
  RenderTarget* tall = acquire(128, 256);
  release(tall);
  RenderTarget* b = acquire(256, 128);
  EXPECT_NE(b, tall);
  EXPECT_NE(b, a);
  EXPECT_EQ(free_count(), 1u);

  // Equal sizes come back in the order they were given back.
  release(a);
  release(b);
  EXPECT_EQ(acquire(256, 128), a);
  EXPECT_EQ(acquire(256, 128), b);

  // Nothing, a target given back already and one never handed out: no change.
  release(b);
  const size_t used = in_use(), freed = free_count();
  release(nullptr);
  release(b);
  RenderTarget stranger;
  release(&stranger);
  EXPECT_EQ(in_use(), used);
  EXPECT_EQ(free_count(), freed);
}

TEST_F(OffscreenTest, AViewsTargetComesWithItAndGoesBackWithItsResources) {
  ModelView* v = model_view_create_offscreen(&list_2_, tools::kSampleModelDefinition, 1, 64, 32);
  ASSERT_NE(v, nullptr);
  ASSERT_NE(v->target, nullptr);
  EXPECT_EQ(v->target->width_px, 64);
  RenderTarget* t = v->target;
  model_view_release_resources(v);
  EXPECT_EQ(v->face_buffer, nullptr);
  EXPECT_EQ(v->edge_buffer, nullptr);
  EXPECT_EQ(v->target, t);  // the view keeps its field and its slot
  EXPECT_EQ(list_2_.count, 1);
  EXPECT_EQ(free_count(), 1u);
  v->target = nullptr;
  // A removed view's target is the next one of its size.
  ModelView* w = model_view_create_offscreen(&list_2_, tools::kSampleModelDefinition, 1, 64, 32);
  EXPECT_EQ(w->target, t);
  model_view_remove(&list_2_, w);
  EXPECT_EQ(free_count(), 1u);
}

struct Pass {
  const void* surface;         // bound before the view's draws
  float first_register[4];     // the view-projection's first column then
  int draws = 0;
  const void* resolved = nullptr;  // the texture resolved into after them
};

TEST_F(OffscreenTest, ThePassRendersEveryViewWithATargetIntoItsOwn) {
  // Nothing listed: nothing bound, nothing cleared.
  dev().clear_events();
  model_view_list_render_offscreen(&list_2_);
  EXPECT_TRUE(dev().events().empty());

  ModelView* plain = sample_view(&list_2_);  // no target: skipped
  ModelView* wide = model_view_create_offscreen(&list_2_, tools::kSampleModelDefinition, 1, 64, 32);
  ModelView* square = model_view_create_offscreen(&list_2_, tools::kSampleModelDefinition, 1, 32, 32);
  for (ModelView* v : {plain, wide, square}) v->visible = 1;
  render_record_stack().clear();
  dev().clear_events();
  model_view_list_render_offscreen(&list_2_);

  std::vector<Pass> passes;
  for (const gfx::GfxEvent& e : dev().events()) {
    const std::string op = e.op;
    if (op == "set_render_target" && e.args[0] == 0 && e.subject != nullptr &&
        (passes.empty() || passes.back().resolved != nullptr))
      passes.push_back({e.subject, {}, 0, nullptr});
    if (passes.empty()) continue;
    if (op == "set_vertex_shader_constants" && e.args[0] == 0 && passes.back().draws == 0)
      std::memcpy(passes.back().first_register, e.values, sizeof e.values);
    if (op == "draw_primitive") ++passes.back().draws;
    if (op == "resolve") passes.back().resolved = e.subject;
  }
  ASSERT_EQ(passes.size(), 2u);
  EXPECT_EQ(dev().count("resolve"), 2u);
  const float cot = 1.0f / std::tan(mvc::kOrbitFov / 2.0f);
  const ModelView* views[2] = {wide, square};
  for (int i = 0; i < 2; ++i) {
    const RenderTarget* t = views[i]->target;
    EXPECT_EQ(passes[size_t(i)].surface, t->surface->device_surface) << i;
    EXPECT_EQ(passes[size_t(i)].resolved, t->texture->device_texture) << i;
    EXPECT_EQ(passes[size_t(i)].draws, 3) << i;
    // The aspect of the view's own target.
    EXPECT_NEAR(passes[size_t(i)].first_register[0], cot * float(t->height_px) / float(t->width_px), 1e-5f) << i;
  }
  // The first view's viewport record is its target's size (the stack keeps
  // its bottom record).
  ASSERT_FALSE(render_record_stack().empty());
  float viewport[6];
  std::memcpy(viewport, render_record_stack().front().data(), sizeof viewport);
  const float want[6] = {0, 0, 64, 32, 0, 1};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(viewport[i], want[i]) << i;
  // The camera block holds the orbit camera: on the circle, looking at the
  // middle.
  const float c = float(std::cos(mvc::kOrbitAngle)), s = float(std::sin(mvc::kOrbitAngle));
  EXPECT_NEAR(camera_world_matrix.m[3][0], c * mvc::kOrbitRadius, 1e-4f);
  EXPECT_NEAR(camera_world_matrix.m[3][2], s * mvc::kOrbitRadius, 1e-4f);
  EXPECT_NEAR(camera_world_matrix.m[2][0], -c, 1e-5f);
  EXPECT_NEAR(camera_world_matrix.m[2][2], -s, 1e-5f);
  EXPECT_EQ(plain->face_vertex_count, 0);  // never drawn
}

}  // namespace
}  // namespace vantor
