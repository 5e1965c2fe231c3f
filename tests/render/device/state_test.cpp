#include <cstring>
#include <vector>

#include "render/device/render_state.h"
#include "render/device/shader_constants.h"
#include "render/device/surfaces.h"
#include "render/device/vertex_layout.h"
#include "../render_fixture.h"

namespace vantor {
namespace gfx = kiln::gfx;

TEST(RenderStateRecord, PackedLayoutAndDefaults) {
  RenderState r;
  r.mode = 0x3FF;
  r.flags = 0x1234;
  render_state_init(&r);
  EXPECT_EQ(r.mode, (15u << 25) | (10u << 19) | (1u << 14) | (2u << 10) | 0x3FFu);
  EXPECT_EQ(r.flags, 0x80001234u);
  EXPECT_EQ(r.filter(), 15);
  EXPECT_EQ(r.blend(), 10);
  EXPECT_EQ(r.depth(), 1);
  EXPECT_EQ(r.cull(), 2);

  struct Field {
    void (*set)(RenderState*, int32_t);
    int32_t (RenderState::*get)() const;
    int32_t written, read;
  } fields[] = {{render_state_set_blend_bits, &RenderState::blend, 70, 6},
                {render_state_set_depth_bits, &RenderState::depth, 17, -15},
                {render_state_set_filter_bits, &RenderState::filter, 64, -64},
                {render_state_set_cull_bits, &RenderState::cull, 9, -7}};
  for (const Field& f : fields) {
    RenderState s;
    uint32_t before = s.mode;
    f.set(&s, f.written);
    EXPECT_EQ((s.*f.get)(), f.read);
    f.set(&s, (RenderState().*f.get)());
    EXPECT_EQ(s.mode, before);  // the other fields were untouched
  }

  RenderState clear_flag;
  render_state_set_flag(&clear_flag, 0);
  RenderState dst;
  dst.flags = kRenderStateFlag | 0x55;
  render_state_assign(&dst, &clear_flag);
  EXPECT_EQ(dst.flags, 0x55u);
}

TEST_F(RenderTest, KeyMixesProgramAndTextureSerials) {
  ShaderProgram p;
  Texture a, b;
  a.serial = 0x1111;
  b.serial = 0x2222;
  RenderState r;
  r.program = &p;
  EXPECT_EQ(render_state_key(&r), r.mode ^ p.serial);
  RenderState ra = r, rb = r;
  render_state_set_texture(&ra, &a);
  render_state_set_texture(&rb, &b);
  EXPECT_EQ(render_state_key(&ra) ^ render_state_key(&rb), a.serial ^ b.serial);
  render_state_set_texture(&ra, nullptr);
  EXPECT_EQ(ra.texture, &a);
}

TEST_F(RenderTest, CachedApplyMakesNoRepeatDeviceCall) {
  ShaderProgram p;
  Texture t;
  t.resource = nullptr;
  RenderState r;
  r.program = &p;
  r.texture = &t;
  render_state_apply(&r);
  EXPECT_GT(dev().events().size(), 0u);
  dev().clear_events();
  render_state_apply(&r);
  EXPECT_TRUE(dev().events().empty()) << dev().event_strings().front();

  // A null bind reaches the device and the cache, so re-binding the texture is not skipped.
  render_set_texture(0, nullptr);
  render_set_texture(0, &t);
  EXPECT_EQ(dev().count("set_texture"), 2u);
  // A stage-1 bind does not pose as stage 0.
  Texture other;
  render_set_texture(1, &other);
  dev().clear_events();
  render_set_texture(0, &other);
  EXPECT_EQ(dev().count("set_texture"), 1u);

  // With caching off every setter reaches the device.
  render_state_cache().caching = 0;
  dev().clear_events();
  render_state_apply(&r);
  EXPECT_EQ(dev().count("set_texture"), 1u);
  EXPECT_EQ(dev().count("set_z_func"), 1u);
  EXPECT_EQ(dev().count("set_cull_mode"), 1u);
}

TEST_F(RenderTest, ConstantRegisterRangesAndDirtyGroups) {
  pixel_constant_register(100, 16);
  pixel_constant_register(101, 4);
  EXPECT_EQ(constant_map_get(pixel_constant_map(), 100), 0);
  EXPECT_EQ(constant_map_get(pixel_constant_map(), 101), 4);
  pixel_constant_register(100, 16);
  EXPECT_EQ(constant_map_get(pixel_constant_map(), 100), 5);
  pixel_constant_register(102, 0);
  EXPECT_EQ(constant_map_get(pixel_constant_map(), 102), -1);
  shader_constant_register(2, 7, "x", 16);
  EXPECT_EQ(vertex_constant_map().count(7), 0u);

  vertex_constant_register(5);
  ASSERT_EQ(constant_map_get(vertex_constant_map(), 5), 8);
  float m[16];
  for (int i = 0; i < 16; ++i) m[i] = float(i);
  shader_constants_upload(0, 5, m, 16);
  EXPECT_EQ(dev().state().vs_dirty, uint64_t(1) << 2);
  EXPECT_EQ(dev().state().vs_constants[11][3], 15.0f);
  shader_constants_upload(0, 5, m, 2);   // less than a register
  shader_constants_upload(1, 102, m, 4);  // registered with no registers
  shader_constants_upload(1, 999, m, 4);  // never registered
  EXPECT_EQ(dev().count("set_vertex_shader_constants"), 1u);
  EXPECT_EQ(dev().count("set_pixel_shader_constants"), 0u);
  EXPECT_EQ(constant_map_get(pixel_constant_map(), 999), -1);
  // The largest vertex table ends inside the register file.
  vertex_constant_register(14);
  std::vector<float> big(736, 1.0f);
  shader_constants_upload(0, 14, big.data(), 736);
  EXPECT_EQ(dev().state().vs_constants[206][0], 1.0f);
}

TEST(VertexLayouts, ElementsAndStrides) {
  struct Row {
    uint32_t layout, count, stride;
  } rows[] = {{0, 1, 16}, {1, 4, 48}, {2, 5, 56}, {16, 2, 16}, {21, 5, 80}, {25, 4, 44}, {26, 0, 0}, {200, 0, 0}};
  for (const Row& r : rows) {
    EXPECT_EQ(vertex_layout_element_count(r.layout), r.count) << r.layout;
    EXPECT_EQ(vertex_layout_stride(r.layout), r.stride) << r.layout;
  }
  auto l2 = vertex_elements_build(2);
  EXPECT_EQ(l2[2].usage, gfx::kUsageTexcoord);
  EXPECT_EQ(l2[3].usage_index, 1);
  EXPECT_EQ(l2[4].usage, gfx::kUsageColour);
  EXPECT_EQ(l2[4].usage_index, 0);
  EXPECT_EQ(l2[4].offset, 40);
  EXPECT_EQ(l2[5].stream, gfx::kDeclStreamEnd);
  EXPECT_EQ(l2[5].type, gfx::kDeclTypeUnused);
  auto l16 = vertex_elements_build(16);
  EXPECT_EQ(l16[0].type, gfx::kDeclTypeFloat2);
  EXPECT_EQ(l16[1].type, gfx::kDeclTypeFloat2);
  EXPECT_EQ(vertex_elements_build(26), nullptr);

  size_t before = shader_layout_map().size();
  ShaderLayoutEntry& e = shader_layout_lookup("never entered");
  EXPECT_EQ(&e, &shader_layout_lookup("never entered"));
  EXPECT_EQ(e.layout, kNoVertexLayout);
  EXPECT_EQ(shader_layout_map().size(), before + 1);
  shader_layout_map_init();
  EXPECT_EQ(shader_layout_lookup(shader_layout_name(29)).layout, 3u);
  EXPECT_EQ(shader_layout_lookup(shader_layout_name(50)).layout, 0u);
}

}  // namespace vantor
