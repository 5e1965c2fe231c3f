// Render targets, target rings and the pattern texture on the recording
// device: sizes resolved at creation, the render-target setting on a copy
// of the descriptor, depth surfaces of the target's size, the release of
// every handle, the ring's advance and double resolve, and the pattern's
// texels in the texture's [A, R, G, B] order.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "../api_fixture.h"
#include "render/api/targets.h"
#include "render/api/textures.h"
#include "render/device/surfaces.h"
#include "render/device/target_cache.h"

namespace vantor {
namespace {

namespace gfx = kiln::gfx;

class RenderTargets : public ApiTest {
 protected:
  static TextureDesc colour(float w, float h) {
    TextureDesc d;
    texture_desc_init(&d);
    d.width.factor = w;
    d.height.factor = h;
    d.format = 2;
    return d;
  }
  // The texture's texels as [A, R, G, B] words read big-endian, row by row.
  static std::vector<uint32_t> texels(Texture* t) {
    TextureLock lock;
    EXPECT_EQ(texture_lock(&lock, t, 0), 1);
    std::vector<uint32_t> out;
    const int32_t w = surface_size_resolve(t->desc.width), h = surface_size_resolve(t->desc.height);
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x) {
        const uint8_t* p = lock.bits + size_t(y) * lock.pitch + size_t(x) * 4;
        out.push_back(uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]);
      }
    texture_unlock(t);
    return out;
  }
  // The texture headers resolved into since the events were cleared.
  std::vector<const void*> resolves() {
    std::vector<const void*> out;
    for (const gfx::GfxEvent& e : gfx_->events())
      if (std::strcmp(e.op, "resolve") == 0) out.push_back(e.subject);
    return out;
  }
};

TEST_F(RenderTargets, CreationResolvesTheSizesAndSetsTheTargetSettingOnACopy) {
  int32_t screen_width = 1280;
  TextureDesc d = colour(0.25f, 0.5f);
  d.width.reference = &screen_width;
  d.word_d = 1;
  d.byte_a = 1;
  d.tag = 7;
  RenderTarget* t = render_texture_target_create(d);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->width_px, 320);
  EXPECT_EQ(t->height_px, 1);  // a factor below one resolves to one pixel
  // The caller's descriptor is unchanged; the texture saw the setting.
  EXPECT_EQ(d.usage, 256u);
  EXPECT_EQ(d.word_d, 1u);
  EXPECT_EQ(t->texture->desc.usage, 512u);
  EXPECT_EQ(t->texture->desc.word_d, 1u | 0x18u);
  // The surface has the texture's size, format, flag and option, and names it.
  const SurfaceDesc& s = t->surface->desc;
  EXPECT_EQ(s.width.reference, &screen_width);
  EXPECT_EQ(s.width.factor, 0.25f);
  EXPECT_EQ(s.format, 2u);
  EXPECT_EQ(s.variant, 1);
  EXPECT_EQ(s.tag, 7);
  EXPECT_EQ(s.texture, t->texture);
  EXPECT_EQ(t->depth_surface, nullptr);
  EXPECT_EQ(t->saved_depth, nullptr);
  EXPECT_EQ(t->slot, 0u);
  EXPECT_EQ(texture_ref_count(t->texture), 1);
  render_target_release(t);
  delete t;
}

TEST_F(RenderTargets, TheDepthSurfaceIsMadeToTheTargetsSize) {
  int32_t screen_width = 1280;
  TextureDesc d = colour(320, 90);
  DepthSurfaceDesc depth;
  depth_surface_desc_init(&depth);
  depth.format = 10;
  depth.width = {&screen_width, 1.0f};
  depth.height = {nullptr, 720.0f};
  depth.multisample = 2;
  RenderTarget* t = render_target_create_with_depth(d, depth);
  ASSERT_NE(t, nullptr);
  ASSERT_NE(t->depth_surface, nullptr);
  EXPECT_EQ(t->depth_surface->desc.width.reference, &screen_width);
  EXPECT_EQ(t->depth_surface->desc.width.factor, 0.25f);
  EXPECT_EQ(t->depth_surface->desc.height.factor, 90.0f);
  EXPECT_EQ(t->depth_surface->desc.multisample, 0u);
  EXPECT_EQ(surface_size_resolve(t->depth_surface->desc.width), 320);
  // A depth surface that cannot be made leaves the target without one.
  dev().set_failing(gfx::GfxOp::CreateDepthStencilSurface, true);
  RenderTarget* bare = render_target_create_with_depth(d, depth);
  dev().set_failing(gfx::GfxOp::CreateDepthStencilSurface, false);
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(bare->depth_surface, nullptr);
  for (RenderTarget* r : {t, bare}) {
    render_target_release(r);
    delete r;
  }
  EXPECT_TRUE(live_depth_surfaces().empty());
}

TEST_F(RenderTargets, ReleaseLetsGoOfEveryHandleAndKeepsTheRest) {
  RenderTarget* t = render_texture_target_create(colour(16, 16));
  ASSERT_NE(t, nullptr);
  Texture* texture = t->texture;
  texture_add_ref(texture);  // someone else holds the texture too
  DepthSurface saved;
  t->saved_depth = &saved;
  t->slot = 3;
  render_target_release(t);
  EXPECT_EQ(t->surface, nullptr);
  EXPECT_EQ(t->texture, nullptr);
  EXPECT_EQ(t->saved_depth, &saved);
  EXPECT_EQ(t->slot, 3u);
  EXPECT_EQ(t->width_px, 16);
  EXPECT_TRUE(live_colour_surfaces().empty());
  EXPECT_EQ(texture_ref_count(texture), 1);
  texture_release(&texture);
  EXPECT_TRUE(live_textures().empty());
  render_target_release(t);  // nothing left: nothing happens
  delete t;
}

TEST_F(RenderTargets, FailedCreationsLeaveNothingBehind) {
  dev().set_failing(gfx::GfxOp::CreateRenderTarget, true);
  EXPECT_EQ(render_texture_target_create(colour(16, 16)), nullptr);
  dev().set_failing(gfx::GfxOp::CreateRenderTarget, false);
  // The texture made before the surface failed is released.
  EXPECT_TRUE(live_textures().empty());
  EXPECT_TRUE(live_colour_surfaces().empty());
  TextureDesc bad = colour(16, 16);
  bad.format = 99;  // no device format
  EXPECT_EQ(render_texture_target_create(bad), nullptr);
  EXPECT_EQ(render_target_ring_create(colour(16, 16), 0), nullptr);
  EXPECT_EQ(render_target_ring_create(colour(16, 16), -2), nullptr);
}

TEST_F(RenderTargets, RingsAdvanceAndResolveIntoTheCurrentAndThePreviousEntry) {
  RenderTargetRing* one = render_target_ring_create(colour(8, 8), 1);
  ASSERT_NE(one, nullptr);
  ASSERT_EQ(one->count, 1);
  render_target_ring_advance(one);
  EXPECT_EQ(one->current, 0);
  dev().clear_events();
  render_target_ring_resolve(one);
  const void* only = one->entries[0]->texture->device_texture;
  EXPECT_EQ(resolves(), (std::vector<const void*>{only, only}));

  RenderTargetRing* three = render_target_ring_create(colour(8, 8), 3);
  ASSERT_NE(three, nullptr);
  std::vector<int32_t> seen;
  for (int i = 0; i < 4; ++i) {
    seen.push_back(three->current);
    render_target_ring_advance(three);
  }
  EXPECT_EQ(seen, (std::vector<int32_t>{0, 1, 2, 0}));
  ASSERT_EQ(three->current, 1);
  three->current = 0;
  // A depth surface a bind saved is given back to the slot in between.
  DepthSurface saved;
  three->entries[0]->saved_depth = &saved;
  three->entries[0]->slot = 1;
  dev().clear_events();
  render_target_ring_resolve(three);
  EXPECT_EQ(resolves(), (std::vector<const void*>{three->entries[0]->texture->device_texture,
                                                  three->entries[2]->texture->device_texture}));
  EXPECT_EQ(render_get_depth_surface(), &saved);
  render_set_targets(0, nullptr, nullptr);
  three->entries[0]->saved_depth = nullptr;
  // An entry that could not be made is null; the ring is there all the same.
  dev().set_failing(gfx::GfxOp::CreateRenderTarget, true);
  RenderTargetRing* failed = render_target_ring_create(colour(8, 8), 2);
  dev().set_failing(gfx::GfxOp::CreateRenderTarget, false);
  ASSERT_NE(failed, nullptr);
  EXPECT_EQ(failed->entries[0], nullptr);
  render_target_ring_resolve(failed);  // nothing to resolve

  for (RenderTargetRing* r : {one, three, failed}) {
    render_target_ring_release(r);
    EXPECT_EQ(r->count == 1 || r->count == 3 || r->count == 2, true);  // counts are kept
    delete r;
  }
  EXPECT_TRUE(live_textures().empty());
  EXPECT_TRUE(live_colour_surfaces().empty());
}

TEST_F(RenderTargets, ThePatternIsACheckerboardInARedBorder) {
  constexpr uint32_t R = 0xFFFF0000, W = 0xFFFFFFFF, K = 0xFF000000;  // as [A, R, G, B]
  struct Case {
    int32_t w, h;
    std::vector<uint32_t> texels;
  } cases[] = {
      {4, 3, {R, R, R, R, R, W, K, R, R, R, R, R}},
      {2, 2, {R, R, R, R}},
      {5, 4, {R, R, R, R, R, R, W, K, W, R, R, K, W, K, R, R, R, R, R, R}},
  };
  for (const Case& c : cases) {
    Texture* t = pattern_texture_create(c.w, c.h);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->desc.format, 2u);
    EXPECT_EQ(t->desc.word_d, 8u);
    EXPECT_EQ(texels(t), c.texels) << c.w << "x" << c.h;
    texture_release(&t);
  }
  // Sizes below one, or whose bytes do not fit 32 bits, give nothing.
  for (auto [w, h] : {std::pair{0, 4}, {4, 0}, {-1, 3}, {65536, 16384}}) EXPECT_EQ(pattern_texture_create(w, h), nullptr);
  EXPECT_TRUE(live_textures().empty());
}

TEST(TextureSizes, IntRatiosAreStoredAsFloats) {
  int32_t reference = 1280, value = 320, negative = -64;
  SizeSpec spec{nullptr, 0};
  store_int_ratio_as_float(&spec, &value);
  EXPECT_EQ(spec.factor, 320.0f);
  spec.reference = &reference;
  store_int_ratio_as_float(&spec, &value);
  EXPECT_EQ(spec.factor, 0.25f);
  store_int_ratio_as_float(&spec, &negative);
  EXPECT_EQ(spec.factor, -0.05f);
}

}  // namespace
}  // namespace vantor
