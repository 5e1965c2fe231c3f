/*
 * Drives shader programs, textures, clears and the whole render set-up through the recording
 * device, then checks both its event log and its current state. The heap, the bound targets, the
 * installed shader set and the bind cache are global, so the tests put back or release what they
 * change. Tests that need their own heap save the current one, install an empty one with a small
 * configuration, and shut it down before restoring the saved one.
 */
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/bytes/byte_io.h"
#include "render/api/draws.h"
#include "render/api/ribbon_pools.h"
#include "render/shaders/builtin_shaders.h"
#include "render/device/gpu_heap.h"
#include "render/device/gpu_ring.h"
#include "render/device/render_init.h"
#include "render/device/target_cache.h"
#include "render/device/vertex_layout.h"
#include "render/strips/strip_ring.h"
#include "../render_fixture.h"

namespace vantor {
namespace gfx = kiln::gfx;

namespace {
// Builds the smallest image the creation accepts: 20 bytes with a big-endian magic followed by the
// two sizes 16 and 4, which together give the whole length.
std::vector<uint8_t> image(uint32_t magic) {
  std::vector<uint8_t> b(20, 0);
  store_be32(b.data(), magic);
  store_be32(b.data() + 4, 16);
  store_be32(b.data() + 8, 4);
  return b;
}
}  // namespace

TEST_F(RenderTest, ShaderProgramCreateBindAndDestroy) {
  shader_layout_map_init();
  auto vs = image(gfx::kVertexShaderMagic), ps = image(gfx::kPixelShaderMagic);
  ShaderImage vi(vs), pi(ps);
  ShaderProgram p;
  // Without a pixel image the creation still succeeds and binds; the last number of the bind event
  // is then 0. The 36 is the stride of the layout named by entry 29.
  ASSERT_EQ(shader_program_create(&p, shader_layout_name(29), &vi, nullptr), 1);
  EXPECT_NE(p.declaration, nullptr);
  EXPECT_EQ(p.pixel_shader, nullptr);
  EXPECT_EQ(dev().events().back().str(), "bind_vertex_shader 1 1 36 0");
  EXPECT_EQ(shader_program_create(&p, shader_layout_name(29), &vi, &pi), 0);  // already filled

  ShaderProgram unnamed;
  // An unknown layout name is no error: the program is made without a declaration.
  ASSERT_EQ(shader_program_create(&unnamed, "no such program", &vi, &pi), 1);
  EXPECT_EQ(unnamed.declaration, nullptr);

  // Refused creations: bad magic, failing library calls.
  ShaderProgram bad;
  // A pixel image handed in as the vertex image carries the wrong magic.
  EXPECT_EQ(shader_program_create(&bad, "x", &pi, nullptr), 0);
  // 18 bytes are left of an image whose sizes promise 16 + 4 = 20, so it is refused for its length
  // although the header is whole.
  auto truncated = std::vector<uint8_t>(vs.begin(), vs.begin() + 18);
  ShaderImage ti(truncated);
  ShaderProgram shortp;
  EXPECT_EQ(shader_program_create(&shortp, "x", &ti, nullptr), 0);
  dev().set_failing(gfx::GfxOp::CreateVertexDeclaration, true);
  ShaderProgram nodecl;
  EXPECT_EQ(shader_program_create(&nodecl, shader_layout_name(0), &vi, &pi), 0);
  dev().set_failing(gfx::GfxOp::CreateVertexDeclaration, false);

  // Binding the same program twice reaches the device once, because the second call finds it in
  // the bind cache.
  dev().clear_events();
  shader_object_bind(&p, 1, 1, 1);
  shader_object_bind(&p, 1, 1, 1);
  EXPECT_EQ(dev().count("set_vertex_shader"), 1u);
  // Applying another program moves the bind cache with it.
  unnamed.apply(1, 1, 1);
  shader_object_bind(&p, 1, 1, 1);
  EXPECT_EQ(dev().state().vertex_shader, p.vertex_shader);
  // With 0 as the second argument the program becomes the current one, yet the device keeps the
  // vertex program of p. The current program and the device state can therefore differ.
  unnamed.apply(1, 0, 1);
  EXPECT_EQ(current_shader_program_get(), &unnamed);
  EXPECT_EQ(dev().state().vertex_shader, p.vertex_shader);

  // Destroying a program the device still has bound also clears the vertex program and the
  // declaration there, so no dangling pointer stays in the device state.
  shader_object_destroy(&p);
  EXPECT_EQ(dev().state().vertex_shader, nullptr);
  EXPECT_EQ(dev().state().declaration, nullptr);
  shader_object_destroy(&unnamed);
  // The count covers the refused programs above as well: whatever they made before being refused
  // has been released again.
  EXPECT_EQ(dev().live_resources(), 0u);
}

TEST_F(RenderTest, TextureUploadKeepsSourceAndOrdersBytes) {
  GpuHeap saved = gpu_heap();
  gpu_heap() = GpuHeap{};
  gpu_heap().config = {0x100000, 0, 0, 0};
  ASSERT_TRUE(gpu_heap_init());
  // The source holds both levels back to back: 2 x 2 texels of 4 bytes make 16, and the single
  // texel of level 1 takes bytes 16 to 19.
  uint8_t pixels[20];
  for (int i = 0; i < 20; ++i) pixels[i] = uint8_t(i);
  const std::vector<uint8_t> original(pixels, pixels + 20);
  // The same pixels go through both paths: with raw_copy 0 the bytes of a texel are reordered,
  // with 1 they are copied as they are.
  for (uint8_t raw : {0, 1}) {
    TextureDesc d;
    texture_desc_init(&d);
    d.width.factor = 2;
    d.height.factor = 2;
    d.format = 1;
    d.levels = 2;
    d.source_pixel_bytes = 4;
    d.raw_copy = raw;
    d.initial_data = pixels;
    Texture* t = texture_create(d);
    ASSERT_NE(t, nullptr);
    TextureLock l0, l1;
    ASSERT_TRUE(texture_lock(&l0, t, 0));
    ASSERT_TRUE(texture_lock(&l1, t, 1));
    EXPECT_EQ(l0.pitch, 8u);
    if (raw) {
      EXPECT_EQ(std::memcmp(l0.bits, pixels, 4), 0);
    } else {
      EXPECT_EQ((std::vector<uint8_t>(l0.bits, l0.bits + 4)), (std::vector<uint8_t>{3, 0, 1, 2}));  // RGBA -> ARGB
      EXPECT_EQ((std::vector<uint8_t>(l1.bits, l1.bits + 4)), (std::vector<uint8_t>{19, 16, 17, 18}));
    }
    // Two levels were locked, so the texture is unlocked twice.
    texture_unlock(t);
    texture_unlock(t);
    // A rectangle inside a level is reached; one outside it, or a missing level, is refused.
    kiln::gfx::LockedRect r;
    kiln::gfx::Rect inside{1, 1, 2, 2}, outside{2, 0, 3, 1};
    ASSERT_TRUE(kiln::gfx::texture_lock_rect(*t->device_texture, 0, &inside, &r));
    // Row 1 and column 1 of a level with pitch 8 and 4-byte texels lie 8 + 4 = 12 bytes in.
    EXPECT_EQ(r.bits, l0.bits + 8 + 4);
    EXPECT_FALSE(kiln::gfx::texture_lock_rect(*t->device_texture, 0, &outside, &r));
    EXPECT_FALSE(kiln::gfx::texture_lock_rect(*t->device_texture, 2, nullptr, &r));
    // The reordering must happen in the texture's memory, not in the caller's buffer; the second
    // round of the loop relies on the pixels being unchanged.
    EXPECT_EQ(std::vector<uint8_t>(pixels, pixels + 20), original);
    texture_release(&t);
  }
  EXPECT_TRUE(live_textures().empty());
  gpu_heap_shutdown(gpu_heap());
  gpu_heap() = saved;
}

TEST_F(RenderTest, ClearsRestoreTargets) {
  ColourSurface a, b;
  DepthSurface d;
  render_set_targets(0, &a, nullptr);
  dev().clear_events();
  const float red[4] = {1, 0, 0, 1};
  // Surface a is already bound, so the log holds the clear alone and no change of target. Red with
  // full alpha packs as ARGB 0xFFFF0000, which is 4294901760.
  render_clear_colour(&a, red);
  EXPECT_EQ(dev().event_strings(), (std::vector<std::string>{"clear 1 4294901760 0"}));
  // Surface b is not bound, so it has to be bound for the clear and a put back afterwards. A null
  // colour clears to 0.
  render_clear_colour(&b, nullptr);
  auto after_b = dev().event_strings();
  EXPECT_NE(std::find(after_b.begin(), after_b.end(), "clear 1 0 0"), after_b.end());
  EXPECT_EQ(render_get_render_target(0), &a);
  dev().clear_events();
  // The logged 2139062143 is 0x7F7F7F7F, with 127 in each byte, which matches 0.5 * 255 = 127.5
  // cut to a whole number. The previous targets return, including the absence of a depth surface.
  render_clear_depth(&d, 0.5f, 0.0f);
  EXPECT_EQ(dev().count("clear"), 1u);
  EXPECT_NE(std::find(dev().event_strings().begin(), dev().event_strings().end(), "clear 48 2139062143 0"),
            dev().event_strings().end());
  EXPECT_EQ(render_get_render_target(0), &a);
  EXPECT_EQ(render_get_depth_surface(), nullptr);
  dev().clear_events();
  // Setting what a slot already holds, be it a surface or null, sends nothing to the device.
  render_set_render_target(0, &a);
  render_set_render_target(3, nullptr);
  EXPECT_TRUE(dev().events().empty());
  // The surfaces are locals of this test, so they are unbound before they go out of scope.
  render_set_targets(0, nullptr, nullptr);
}

TEST_F(RenderTest, RenderInitRunsInOrder) {
  struct Set : BuiltinShaderSet {
    // Records how many layouts are known at the moment the set-up asks for the programs. The set
    // makes no programs itself; one entry in order means one call.
    void create() override { order.push_back(shader_layout_map().size()); }
    std::vector<size_t> order;
  } set;
  builtin_shader_set_install(&set);
  GpuHeap saved = gpu_heap();
  gpu_heap() = GpuHeap{};
  gpu_heap().config = {0x200000, 0x1000000, 0, 0};
  ASSERT_TRUE(render_init());
  EXPECT_EQ(set.order.size(), 1u);
  EXPECT_GE(set.order[0], size_t(kShaderLayoutNames));  // layouts entered before the programs
  std::vector<std::string> ev = dev().event_strings();
  // Position of the first event equal to s, or the length of the log if there is none.
  auto at = [&](const std::string& s) { return std::find(ev.begin(), ev.end(), s) - ev.begin(); };
  // Capability queries may come before the device exists, so they are skipped when looking for the
  // first real operation.
  auto first_op = std::find_if(dev().events().begin(), dev().events().end(),
                               [](const gfx::GfxEvent& e) { return std::string(e.op) != "get_device_caps"; });
  EXPECT_EQ(first_op->str(), "create_device 1280 720 405275014 757072278");
  EXPECT_LT(first_op - dev().events().begin(), at("get_back_buffer"));
  EXPECT_LT(at("get_back_buffer"), at("get_depth_stencil_surface"));
  EXPECT_TRUE(gpu_frame_ring().ready);
  for (uint32_t h = 0; h < 16; ++h) EXPECT_GE(constant_map_get(vertex_constant_map(), h), 0) << h;
  for (uint32_t h = 0; h < 12; ++h) EXPECT_GE(constant_map_get(pixel_constant_map(), h), 0) << h;
  // Only the address is compared; the object itself is still empty, as the recording set created
  // nothing.
  EXPECT_EQ(render_state_defaults()[1].program, &built_in_shader_objects()[40]);
  ASSERT_NE(gaussian_spot_texture, nullptr);
  TextureLock l;
  ASSERT_TRUE(texture_lock(&l, gaussian_spot_texture, 0));
  // The spot is 31 x 31 with one byte per texel. Mirroring across the diagonal must change
  // nothing, and the middle texel (15, 15) must be brighter than the corner.
  for (int i = 0; i < 31; ++i)
    for (int j = 0; j < 31; ++j) EXPECT_EQ(l.bits[i * l.pitch + j], l.bits[j * l.pitch + i]);
  EXPECT_GT(l.bits[15 * l.pitch + 15], l.bits[0]);
  texture_unlock(gaussian_spot_texture);
  texture_release(&gaussian_spot_texture);
  ColourSurface* c = frame_colour_surface();
  DepthSurface* d = frame_depth_surface();
  // The frame surfaces are unbound before they are destroyed, so that no slot keeps a pointer to
  // them.
  render_set_targets(0, nullptr, nullptr);
  colour_surface_destroy(&c);
  depth_surface_destroy(&d);
  // What else the set-up made goes while this back end lives, as the
  // title's exit takes it.
  ribbon_pools_clear();
  strip_ring_release();
  shared_quad_index_buffer_release();
  gpu_frame_ring_release();
  gpu_heap_shutdown(gpu_heap());
  gpu_heap() = saved;
  // The installed set is a local of this test and must not stay reachable after it ends.
  builtin_shader_set_install(nullptr);
}

TEST_F(RenderTest, RenderInitReportsRefusedDevice) {
  GpuHeap saved = gpu_heap();
  gpu_heap() = GpuHeap{};
  gpu_heap().config = {0x1000, 0, 0, 0};
  dev().set_failing(kiln::gfx::GfxOp::CreateDevice, true);
  EXPECT_FALSE(render_init());
  // Device creation is let through again, so the second refusal comes from the later step that
  // fetches the back buffer.
  dev().set_failing(kiln::gfx::GfxOp::CreateDevice, false);
  dev().set_failing(kiln::gfx::GfxOp::GetBackBuffer, true);
  EXPECT_FALSE(render_device_setup());
  gpu_heap_shutdown(gpu_heap());
  gpu_heap() = saved;
}

}  // namespace vantor
