/*
 * Applies blend, sampler, depth, stencil and screen-rectangle modes to a recording device, then
 * checks the resulting device state, the calls issued and the mode remembered for later queries.
 * The tests share the fixture's device through dev(), whose counts accumulate until clear_events()
 * is called, so a count covers everything since the last clear. Some checks depend on state left
 * by earlier calls in the same test, so the order of calls matters.
 */
#include <cstring>

#include "render/device/blend_mode.h"
#include "render/device/render_state.h"
#include "render/device/sampler_modes.h"
#include "render/device/target_cache.h"
#include "../render_fixture.h"

namespace vantor {
namespace gfx = kiln::gfx;

TEST_F(RenderTest, BlendWordsForEveryMode) {
  gfx::Caps caps;
  // Factor support in the source caps alone is enough for modes 7 and 9 to reach the device; the
  // next test grants it through the destination caps instead.
  caps.src_blend_caps = gfx::kBlendCapsBlendFactor;
  dev().set_caps(caps);
  const uint32_t expected[13] = {0x00010001, 0x01010106, 0x01010101, 0x01010706, 0x00010400, 0x01800181, 0x01000741,
                                 0x010C010C, 0x01010008, 0x0D0C0D0C, 0x01010701, 0x01010501, 0x01410141};
  const float colour[4] = {1.0f, 0.5f, 0.0f, 1.0f};
  for (int mode = 0; mode <= 12; ++mode) {
    blend_mode_apply(0, mode, colour);
    EXPECT_EQ(dev().state().blend_control[0], expected[mode]) << mode;
    EXPECT_EQ(render_slot_blend_mode(0), uint32_t(mode));
  }
  // Packed as alpha, red, green, blue from the top byte down, with fractions cut off: 0.5 * 255 =
  // 127.5 gives 0x7F, not 0x80.
  EXPECT_EQ(dev().state().blend_factor, 0xFFFF7F00u);
  dev().clear_events();
  // One past the last table entry: no device call results, yet the slot remembers the number.
  blend_mode_apply(0, 13, colour);
  EXPECT_TRUE(dev().events().empty());
  EXPECT_EQ(render_slot_blend_mode(0), 13u);
}

TEST_F(RenderTest, BlendRepeatsFactorAndSlots) {
  blend_mode_apply(0, 3, nullptr);
  blend_mode_apply(0, 3, nullptr);
  EXPECT_EQ(dev().count("set_blend_control"), 1u);
  // No factor support: modes 7 and 9 set nothing but are remembered.
  blend_mode_apply(0, 7, nullptr);
  EXPECT_EQ(dev().count("set_blend_control"), 1u);
  EXPECT_EQ(render_slot_blend_mode(0), 7u);

  gfx::Caps caps;
  caps.dest_blend_caps = gfx::kBlendCapsBlendFactor;
  dev().set_caps(caps);
  // Clears the stored support answer after the caps change, so that the earlier unsupported result
  // does not carry over.
  blend_factor_support = {};
  const float c[4] = {0, 0, 1, 0};
  blend_mode_apply(0, 7, c);
  blend_mode_apply(0, 7, nullptr);  // no colour: the factor stays, the control is still set
  // Counted from the start of the test: one for mode 3 and one for each of the two supported mode
  // 7 calls. Unlike the repeated mode 3, a repeated mode 7 sets the control again.
  EXPECT_EQ(dev().count("set_blend_control"), 3u);
  EXPECT_EQ(dev().count("set_blend_factor"), 1u);
  EXPECT_EQ(dev().state().blend_factor, 0x000000FFu);

  dev().clear_events();
  blend_mode_apply(5, 3, nullptr);  // slots beyond the four targets: remembered only
  EXPECT_TRUE(dev().events().empty());
  EXPECT_EQ(render_slot_blend_mode(5), 3u);
}

TEST_F(RenderTest, HighPrecisionBlendStateFollowsTargetFormat) {
  ColourSurface ten_bit;
  ten_bit.desc.format = 5;
  render_set_render_target(1, &ten_bit);
  // Here the target is bound before the mode is applied; slot 2 below does it the other way round.
  // Both paths have to update the state.
  blend_mode_apply(1, 3, nullptr);
  EXPECT_EQ(dev().state().render_states.at(312), 1u);
  blend_mode_apply(1, 2, nullptr);
  EXPECT_EQ(dev().state().render_states.at(312), 0u);
  // Binding to slot 2 with its mode 3: state 316 is 1; with a kind-1 surface 0.
  blend_mode_apply(2, 3, nullptr);
  render_set_render_target(2, &ten_bit);
  EXPECT_EQ(dev().state().render_states.at(316), 1u);
  ColourSurface plain;
  plain.desc.format = 1;
  render_set_render_target(2, &plain);
  EXPECT_EQ(dev().state().render_states.at(316), 0u);
  // Both surfaces are locals, so the slots are emptied before they go out of scope.
  render_set_render_target(1, nullptr);
  render_set_render_target(2, nullptr);
}

TEST_F(RenderTest, SamplerFilterModeCodes) {
  struct Row {
    int mode;
    uint32_t address;  // 99 = unchanged
    uint32_t filter;
    uint32_t filter_aniso;
  } rows[] = {{1, 0, 0, 0},  {2, 99, 99, 99}, {3, 0, 1, 1},  {6, 0, 1, 4},  {7, 6, 0, 0},   {9, 6, 1, 1},
              {12, 6, 1, 4}, {13, 2, 0, 0},   {15, 2, 1, 1}, {18, 2, 1, 4}, {19, 99, 99, 99}, {0, 99, 99, 99}};
  for (bool aniso : {false, true}) {
    gfx::Caps caps;
    caps.raster_caps = aniso ? gfx::kRasterCapsAnisotropy : 0;
    device_caps_copy() = caps;
    for (const Row& r : rows) {
      sampler_filter_apply(1, 15);  // known start: clamp, linear
      sampler_filter_apply(1, 7);   // then border, point
      dev().clear_events();
      sampler_filter_apply(1, r.mode);
      const auto& s = dev().state().samplers[1].states;
      uint32_t want_addr = r.address == 99 ? 6 : r.address;
      // For example, mode 12 expects filter 4 with anisotropy and 1 without, while mode 2 expects
      // the 0 left by the starting mode 7.
      uint32_t want_filter = r.filter == 99 ? 0 : (aniso ? r.filter_aniso : r.filter);
      EXPECT_EQ(s[gfx::kAddressU], want_addr) << r.mode;
      EXPECT_EQ(s[gfx::kAddressV], want_addr) << r.mode;
      EXPECT_EQ(s[gfx::kMagFilter], want_filter) << r.mode;
      EXPECT_EQ(s[gfx::kMinFilter], want_filter) << r.mode;
      // Holds for the modes that leave address and filter alone, and for row 7, which repeats the
      // mode already set.
      EXPECT_EQ(dev().count("set_sampler_lod_bias"), 1u);
      EXPECT_EQ(dev().count("set_sampler_border_colour"), 1u);
      EXPECT_EQ(sampler_filter_mode(1), r.mode);
    }
  }
}

TEST_F(RenderTest, DepthAndStencilModeCodes) {
  struct Row {
    int mode;
    uint32_t test, write;
  } rows[] = {{0, 1, 1}, {1, 0, 0}, {2, 1, 0}, {3, 0, 1}};
  for (const Row& r : rows) {
    depth_mode_apply(r.mode);
    EXPECT_EQ(dev().state().depth[gfx::kZEnable], r.test);
    EXPECT_EQ(dev().state().depth[gfx::kZWriteEnable], r.write);
    EXPECT_EQ(dev().state().depth[gfx::kZFunc], 1u);
  }
  dev().clear_events();
  // A mode outside 0 to 3 leaves the test and write enables untouched but still sets both biases
  // and the function, and is remembered.
  depth_mode_apply(7);
  EXPECT_EQ(dev().event_strings(), (std::vector<std::string>{"set_depth_bias", "set_slope_scale_depth_bias",
                                                              "set_z_func 1"}));
  EXPECT_EQ(depth_mode_current(), 7);

  dev().clear_events();
  stencil_mode_apply(1, 0, 0xFF);
  EXPECT_EQ(dev().event_strings(),
            (std::vector<std::string>{"set_stencil_enable 1", "set_stencil_func 7", "set_stencil_pass 3",
                                      "set_stencil_fail 0", "set_stencil_zfail 0", "set_stencil_ref 0",
                                      "set_stencil_mask 255"}));
  stencil_mode_apply(2, 1, 0xFF);
  EXPECT_EQ(dev().state().stencil[gfx::kStencilFunc], 1u);
  EXPECT_EQ(dev().state().stencil[gfx::kStencilPass], 0u);
  EXPECT_EQ(dev().state().stencil[gfx::kStencilRef], 1u);
  dev().clear_events();
  // Disabling issues a single call; the other stencil states are not rewritten.
  stencil_mode_apply(0, 0, 0);
  EXPECT_EQ(dev().event_strings(), (std::vector<std::string>{"set_stencil_enable 0"}));
  EXPECT_EQ(stencil_mode_current(), 0);
}

TEST_F(RenderTest, ScreenRectDrawsAndRestoresSampler) {
  render_set_filter_mode(0, 1);  // point, wrap
  screen_rect_draw(0, 1280, 720);
  const auto& v = dev().last_vertices();
  // Three vertices of four floats, x, y, u, v, at four bytes each: 3 * 4 * 4 = 48. They are the
  // top left, top right and bottom right corners.
  ASSERT_EQ(v.size(), 48u);
  float f[12];
  std::memcpy(f, v.data(), 48);
  const float want[12] = {0, 0, 0, 0, 1280, 0, 1, 0, 1280, 720, 1, 1};
  for (int i = 0; i < 12; ++i) EXPECT_EQ(f[i], want[i]) << i;
  const auto& s = dev().state().samplers[0].states;
  EXPECT_EQ(s[gfx::kAddressU], 0u);
  EXPECT_EQ(s[gfx::kMagFilter], 1u);
  EXPECT_FALSE(dev().state().viewport_transform);
  // The filter cache no longer claims point sampling: the same mode reaches the device again.
  dev().clear_events();
  render_set_filter_mode(0, 1);
  EXPECT_EQ(dev().state().samplers[0].states[gfx::kMagFilter], 0u);

  dev().set_failing(gfx::GfxOp::BeginVertices, true);
  dev().clear_events();
  screen_rect_draw(1, 64, 64);
  // When vertices cannot be begun there must be no matching end, but the sampler states are still
  // put back, as the next two checks show.
  EXPECT_EQ(dev().count("end_vertices"), 0u);
  EXPECT_EQ(dev().state().samplers[0].states[gfx::kMinFilter], 1u);
  EXPECT_EQ(dev().state().samplers[0].states[gfx::kAddressV], 0u);
}

}  // namespace vantor
