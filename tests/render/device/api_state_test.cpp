/*
 * Checks which calls the render state setters pass on to the device, by clearing a recorded event
 * log, calling the setters and comparing the log with the expected strings. With caching on, a
 * value that matches the recorded state is not sent again; with it off, repeats go through. The
 * state cache, the render flags and the constant maps are global, so the tests prepare what they
 * depend on before calling. The later tests cover texture stamps, flag bits, and shader constants
 * that reach registers through a map of handles.
 */
#include <functional>
#include <string>
#include <vector>

#include "../api_fixture.h"
#include "render/device/shader_constants.h"

namespace vantor {
namespace {

struct SetterCase {
  const char* name;
  uint8_t caching;
  std::function<void()> calls;
  std::vector<std::string> device;  // the device calls of the second half, in order
};

// Each case runs a priming call, clears the log, then the calls under test.
TEST_F(ApiTest, CachedSettersSendOnlyWhatChanged) {
  // Static so that the lambdas can use it without a capture. Opaque red packs to 0xFFFF0000, the
  // 4294901760 in the expected blend factor calls.
  static float colour[4] = {1, 0, 0, 1};
  std::vector<SetterCase> cases = {
      {"cull uncached twice", 0, [] { render_set_cull_mode(1); render_set_cull_mode(1); },
       {"set_cull_mode 2", "set_cull_mode 2"}},
      {"cull cached twice", 1, [] { render_set_cull_mode(1); render_set_cull_mode(1); }, {"set_cull_mode 2"}},
      {"cull 3 recorded, no call", 1, [] { render_set_cull_mode(3); render_set_cull_mode(3); }, {}},
      {"cull 2", 1, [] { render_set_cull_mode(2); }, {"set_cull_mode 6"}},
      {"depth 2 cached twice", 1, [] { render_set_depth_mode(2); render_set_depth_mode(2); },
       {"set_depth_bias", "set_slope_scale_depth_bias", "set_z_func 1", "set_z_enable 1", "set_z_write_enable 0"}},
      {"depth 7 keeps test and write", 1, [] { render_set_depth_mode(7); },
       {"set_depth_bias", "set_slope_scale_depth_bias", "set_z_func 1"}},
      {"blend slot 1 then slot 0 same mode", 1,
       [] { render_set_blend_mode(1, 5, nullptr); render_set_blend_mode(0, 5, nullptr); },
       {"set_render_state 312 0", "set_blend_control 1 25166209"}},
      // The layer's own skip covers modes 7 and 9 too; uncached they reach the device every time.
      {"blend 9 cached", 1, [] { render_set_blend_mode(0, 9, colour); render_set_blend_mode(0, 9, colour); },
       {"get_device_caps", "set_blend_factor 4294901760", "set_render_state 308 0", "set_blend_control 0 218893580"}},
      {"blend 9 uncached", 0, [] { render_set_blend_mode(0, 9, colour); render_set_blend_mode(0, 9, colour); },
       {"get_device_caps", "set_blend_factor 4294901760", "set_render_state 308 0", "set_blend_control 0 218893580",
        "set_blend_factor 4294901760", "set_render_state 308 0", "set_blend_control 0 218893580"}},
      {"filter stage 0 cached", 1, [] { render_set_filter_mode(0, 15); render_set_filter_mode(0, 15); },
       {"set_sampler_lod_bias 0", "set_sampler_address_u 0 2", "set_sampler_address_v 0 2",
        "set_sampler_mag_filter 0 1", "set_sampler_min_filter 0 1", "set_sampler_border_colour 0 0"}},
      {"caching on again does nothing", 1, [] { render_caching_set(1); }, {}},
  };
  // The caching flag is written after the reset, so the case's value stands whatever the reset
  // leaves. The log is cleared last, which keeps the preparation out of the comparison. The
  // capabilities are asked for once per reset, even by two uncached blend calls.
  for (const auto& c : cases) {
    render_device_caches_reset();
    render_state_cache().caching = c.caching;
    dev().set_caps({0x2000, 0x2000, 0});
    dev().clear_events();
    c.calls();
    EXPECT_EQ(dev().event_strings(), c.device) << c.name;
  }
  render_device_caches_reset();
  render_set_cull_mode(3);
  EXPECT_EQ(render_state_cache().state.cull(), 3);
  // A slot-1 blend still records its mode as the most recent one.
  render_set_blend_mode(1, 4, nullptr);
  // The recorded mode does not say which slot it came from, which is why setting slot 0 to the
  // mode just given to slot 1 sends nothing in the table above.
  EXPECT_EQ(render_state_cache().state.blend(), 4);
  // A filter on another stage leaves the recorded state alone.
  uint32_t mode = render_state_cache().state.mode;
  render_set_filter_mode(2, 7);
  EXPECT_EQ(render_state_cache().state.mode, mode);
}

TEST_F(ApiTest, TextureSetterStampsAndCachesStageZero) {
  uint32_t frame = 41;
  // The layer keeps the address and reads the counter through it, so raising frame later is
  // enough. It is unset at the end because frame is a local.
  render_set_frame_counter_source(&frame);
  Texture t;
  render_set_texture(0, &t);
  EXPECT_EQ(t.last_used_frame, 41);
  frame = 42;
  dev().clear_events();
  render_set_texture(0, &t);  // skipped, but stamped
  EXPECT_EQ(dev().count("set_texture"), 0u);
  EXPECT_EQ(t.last_used_frame, 42);
  render_set_frame_counter_source(nullptr);
}

// Setting 0x6 and then clearing 0x2 leaves 0x4. Testing 0x6 still succeeds, so a test passes when
// at least one of the asked bits is set.
TEST_F(ApiTest, RenderFlags) {
  render_flags_update(0x6, 1);
  EXPECT_TRUE(render_flags_test(0x2));
  render_flags_update(0x2, 0);
  EXPECT_TRUE(render_flags_test(0x6));
  EXPECT_FALSE(render_flags_test(0x2));
}

// Counts are in floats and registers hold four, with a remainder dropped: 16 floats send 4
// registers, 7 send 1, and 3 send nothing.
TEST_F(ApiTest, ConstantsByHandle) {
  constant_map_get(vertex_constant_map(), 0) = 0;
  constant_map_get(vertex_constant_map(), 1) = 4;
  constant_map_get(pixel_constant_map(), 3) = 10;
  float data[16] = {};
  struct Case {
    int32_t stage, handle, count;
    std::vector<std::string> device;
  } cases[] = {
      {2, 0, 16, {}},
      {0, 0, 16, {"set_vertex_shader_constants 0 4"}},
      {0, 1, 3, {}},
      {0, 1, 7, {"set_vertex_shader_constants 4 1"}},
      {1, 3, 8, {"set_pixel_shader_constants 10 2"}},
      {0, 99, 4, {}},
  };
  for (const auto& c : cases) {
    dev().clear_events();
    shader_constants_set(c.stage, c.handle, data, c.count);
    EXPECT_EQ(dev().event_strings(), c.device) << c.stage << " " << c.handle << " " << c.count;
  }
  // Looking up an unknown handle leaves an entry of -1 in the map, meaning it has no register.
  EXPECT_EQ(vertex_constant_map().at(99), -1);

  dev().clear_events();
  float v[4] = {1, 2, 3, 4};
  shader_constant1_set(v);
  shader_constant2_set(v);  // handle 2 has no register
  EXPECT_EQ(dev().event_strings(), std::vector<std::string>{"set_vertex_shader_constants 4 1"});

  vertex_constant_map().erase(0);
  Mat44 m;
  for (int i = 0; i < 16; ++i) m.m[i / 4][i % 4] = float(i);
  view_matrix_set(&m);
  // Element 14 stays at row 3, column 2, so the matrix is kept untransposed, even with handle 0
  // erased from the map.
  EXPECT_EQ(render_view_matrix.m[3][2], 14.0f);
  view_depth_pair_set(1.0f, 2.0f);
  // The pair is stored in the reverse of the argument order.
  EXPECT_EQ(render_view_depth_pair[0], 2.0f);
  EXPECT_EQ(render_view_depth_pair[1], 1.0f);
}

}  // namespace
}  // namespace vantor
