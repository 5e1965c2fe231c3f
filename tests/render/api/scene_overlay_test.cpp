// The scene's overlay quad from the scene's parameters, its refresh, the
// fade envelope through its phases, and the front end's fade quad.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "kiln/gfx/gfx.h"
#include "render/api/buffers.h"
#include "render/api/constants.h"
#include "render/api/scene_overlay.h"
#include "render/api/scene_view.h"
#include "render/api/state_cache.h"
#include "render/camera/projection.h"
#include "render/device/blend_mode.h"
#include "render/device/shader_constants.h"
#include "../scene_fixture.h"

namespace vantor::testing {
namespace {

// These tests run the overlay quad, the camera quad, the envelope and the fade quad, and judge
// them by what reaches the device. Quad parameters travel from block0.quad_style through the build
// or refresh into the view, and from there into a vertex buffer that is read back from its memory.
// Draws are checked through the recorded device events, shader constants and cached render state.
// The view owns its buffer, so the fixture destroys it after each test. The envelope test needs no
// device and works on plain views.
class SceneOverlayTest : public SceneTest {
 protected:
  SceneOverlayTest() {
    // The corners lie half a size from the centre: x is 1 + 20 = 21 and 1 - 20 = -19, y is 2 + 10
    // = 12 and 2 - 10 = -8.
    overlay.width = 40.0f;
    overlay.height = 20.0f;
    overlay.centre[0] = 1.0f;
    overlay.centre[1] = 2.0f;
    overlay.centre[2] = -30.0f;
    block0.quad_style = arena.add(&overlay);
  }
  ~SceneOverlayTest() override { vertex_buffer_destroy(&view.overlay_buffer); }

  // This points straight into the buffer's memory, so overlay_buffer must not be null, and the
  // pointer is only good until the next build replaces the buffer.
  const float* vertices() const {
    const VertexBuffer* b = view.overlay_buffer;
    return reinterpret_cast<const float*>(kiln::gfx::gpu_pointer(kiln::gfx::buffer_address(*b->resource)));
  }

  SceneOverlayParams overlay;
  SceneView view;
};

TEST_F(SceneOverlayTest, TheQuadIsWrittenFromTheParametersAndABuildReplacesTheLast) {
  scene_overlay_build(&view);
  ASSERT_NE(view.overlay_buffer, nullptr);
  const VertexBuffer* first = view.overlay_buffer;
  scene_overlay_build(&view);
  EXPECT_EQ(live_vertex_buffers().size(), 1u) << "the first buffer was destroyed";
  (void)first;
  EXPECT_EQ(view.overlay_size.x, 40.0f);
  EXPECT_EQ(view.overlay_size.w, 0.0f);
  EXPECT_EQ(view.overlay_centre.w, 0.0f);
  const float* v = vertices();
  // x, y, u, v of the six vertices; z is the centre's, the colour white.
  const float want[6][4] = {{21, 12, 0, 0}, {21, -8, 0, 1}, {-19, -8, 1, 1},
                            {21, 12, 0, 0}, {-19, -8, 1, 1}, {-19, 12, 0, 1}};
  // A vertex takes nine floats: three for position, two for texture coordinates and four for
  // colour.
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(v[i * 9 + 0], want[i][0]);
    EXPECT_EQ(v[i * 9 + 1], want[i][1]);
    EXPECT_EQ(v[i * 9 + 2], -30.0f);
    EXPECT_EQ(v[i * 9 + 3], want[i][2]);
    EXPECT_EQ(v[i * 9 + 4], want[i][3]);
    for (int c = 5; c < 9; ++c) EXPECT_EQ(v[i * 9 + c], 1.0f);
  }
}

TEST_F(SceneOverlayTest, WithoutParametersNothingChangesAndARefreshUsesTheStoredPlace) {
  scene_overlay_build(&view);
  VertexBuffer* built = view.overlay_buffer;
  // With an empty handle the build has no parameters to read, so it returns with the old buffer
  // still in place.
  block0.quad_style = DataHandle{};
  scene_overlay_build(&view);
  EXPECT_EQ(view.overlay_buffer, built);
  // Only the stored centre moves, so the first x becomes 100 + 40 / 2 = 120. A refresh that still
  // read the parameters would give 21.
  view.overlay_centre.x = 100.0f;
  scene_overlay_refresh(&view);
  EXPECT_EQ(vertices()[0], 120.0f) << "rewritten from the stored centre";
  // With parameters again the refresh takes them.
  block0.quad_style = arena.add(&overlay);
  scene_overlay_refresh(&view);
  EXPECT_EQ(vertices()[0], 21.0f);
}

TEST_F(SceneOverlayTest, ABufferThatCannotBeMadeStillTakesThePlace) {
  gpu_heap_shutdown(gpu_heap());
  gpu_heap().config = {0x10, 0, 0, 0};
  ASSERT_TRUE(gpu_heap_init());
  // The failure is armed for the build alone and set back to 0 straight after, so that it cannot
  // reach later allocations.
  kiln::gfx::gpu_physical_fail_next(1);
  scene_overlay_build(&view);
  kiln::gfx::gpu_physical_fail_next(0);
  EXPECT_EQ(view.overlay_buffer, nullptr);
  // The place is stored even though no buffer came of it, so the view holds valid values for a
  // later refresh.
  EXPECT_EQ(view.overlay_centre.z, -30.0f);
  scene_overlay_refresh(&view);  // nothing to lock
}

TEST_F(SceneOverlayTest, TheViewRefreshRebuildsAnOverlayItHasAndMakesNoneItHasNot) {
  SceneView* shared = scene_view();
  // render_view_refresh works on the shared view, not on the fixture's. The test therefore clears
  // that buffer itself, here and at the end, as the fixture's destructor does not touch it.
  vertex_buffer_destroy(&shared->overlay_buffer);
  render_view_refresh();
  EXPECT_EQ(shared->overlay_buffer, nullptr) << "a scene without its quad gets none";
  scene_overlay_build(shared);
  ASSERT_NE(shared->overlay_buffer, nullptr);
  overlay.width = 60.0f;
  block0.quad_style = arena.add(&overlay);
  render_view_refresh();
  ASSERT_NE(shared->overlay_buffer, nullptr);
  EXPECT_EQ(shared->overlay_size.x, 60.0f) << "rebuilt from the scene's parameters";
  vertex_buffer_destroy(&shared->overlay_buffer);
}

TEST_F(SceneOverlayTest, TheCameraQuadTakesTheGameCamerasRotationInAndOutOfPlay) {
  scene_overlay_build(&view);
  ASSERT_NE(view.overlay_buffer, nullptr);
  // The values are 0.25, 0.5, 0.75 and 1, all different, so that a swapped component would show in
  // slot 9.
  for (int i = 0; i < 4; ++i) overlay.values[i] = 0.25f * float(i + 1);
  // The camera turned a quarter about z, standing away from the origin.
  free_camera_enabled = 1;
  // Each of the first three rows is a camera axis: x points along +y and y along -x. The last row
  // is the place, which must not reach the constant.
  const Mat44 world{{{0, 1, 0, 0}, {-1, 0, 0, 0}, {0, 0, 1, 0}, {10, 20, -300, 1}}};
  // The map turns a slot into its first register, and each matrix column takes the next register
  // after it.
  auto vs = [this](int slot, int column, int row) {
    return dev().state().vs_constants[constant_map_get(vertex_constant_map(), slot) + column][row];
  };
  const struct {
    uint8_t running;
    float shade;
  } cases[] = {{0, render_api_constants::kSceneQuadShade}, {1, 0.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.running));
    play.running = c.running;
    free_camera_matrix = world;
    render_set_cull_mode(1);
    // Earlier events are dropped, so that the single draw counted below belongs to this round.
    dev().clear_events();
    scene_camera_quad_draw(&view);
    EXPECT_EQ(dev().count("draw_primitive"), 1u);
    // Column c of the constant holds component c of each camera axis; the
    // camera's place moves nothing.
    for (int col = 0; col < 3; ++col)
      for (int r = 0; r < 3; ++r) EXPECT_NEAR(vs(10, col, r), world.m[r][col], 1e-6f) << col << " " << r;
    // The place (10, 20, -300) is gone and the fourth column reads 0, 0, 0, 1, so the quad turns
    // with the camera but stays centred on it.
    for (int r = 0; r < 3; ++r) EXPECT_NEAR(vs(10, 3, r), 0.0f, 1e-6f) << r;
    EXPECT_EQ(vs(10, 3, 3), 1.0f);
    EXPECT_EQ(vs(3, 0, 0), c.shade);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(vs(9, 0, i), overlay.values[i]);
    const RenderState& s = render_state_cache().state;
    EXPECT_EQ(s.cull(), 1) << "the quad leaves the cull mode as it found it";
    EXPECT_EQ(s.depth(), 1);
    EXPECT_EQ(slot_blend_modes[0], 2u);
  }
  // The flag is global, so leaving it set would give later tests the free camera.
  free_camera_enabled = 0;
}

TEST(SceneEnvelope, ItRisesHoldsFallsAndStopsPastItsPhases) {
  struct Case {
    // The step adds dt before it picks the phase, so {2.0, 0.5} is judged at 2.5. A time that
    // lands exactly on a boundary still belongs to the earlier phase.
    float time, dt;
    float output;
    uint32_t state;
  };
  // Rise 1, hold 1, fall 2, level 2: the factor is |sin(1 - s)|.
  const float s1 = float(std::sin(1.0));
  const Case cases[] = {
      {0.0f, 0.0f, 0.0f, 6},           // the start of the rise
      {0.25f, 0.25f, 2.0f * float(std::sin(0.5)), 6},
      {0.0f, 1.0f, 2.0f * s1, 6},      // its end
      {1.0f, 0.5f, 2.0f, 6},           // the hold
      {1.0f, 1.0f, 2.0f, 6},           // the hold's end
      {2.0f, 0.5f, 2.0f * float(std::sin(0.75)), 6},  // the fall
      {3.0f, 1.0f, 0.0f, 6},           // landing on the end keeps the state
      {3.5f, 1.0f, 0.0f, kSceneEnvelopeIdle},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time + c.dt);
    SceneView view;
    // The state keeps this value through every phase and turns idle only once the time passes 1 +
    // 1 + 2 = 4.
    view.envelope_state = 6;
    view.envelope_time = c.time;
    view.envelope_rise = 1.0f;
    view.envelope_hold = 1.0f;
    view.envelope_fall = 2.0f;
    view.envelope_level = 2.0f;
    scene_envelope_step(&view, c.dt);
    EXPECT_FLOAT_EQ(view.envelope_output, c.output);
    EXPECT_EQ(view.envelope_state, c.state);
    // The time moves on even in the step that ends the envelope, here from 3.5 to 4.5.
    EXPECT_EQ(view.envelope_time, c.time + c.dt);
  }
  SceneView idle;
  idle.envelope_time = 0.5f;
  scene_envelope_step(&idle, 1.0f);
  EXPECT_EQ(idle.envelope_time, 0.5f) << "a finished envelope does not move";
}

class FadeQuadTest : public ApiTest {
 protected:
  ~FadeQuadTest() override { fade_quad_release(&quad); }
  FadeQuad quad;
};

TEST_F(FadeQuadTest, AlphaStaysWithinZeroAndTheCeiling) {
  // Comparisons with NaN are false, so a plain clamp could let it through. It has to come out as
  // 0.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    float in, out;
  } cases[] = {{-1.0f, 0.0f}, {0.25f, 0.25f}, {7.0f, 1.0f}, {nan, 0.0f}, {0.0f, 0.0f}};
  for (const auto& c : cases) {
    fade_quad_set_alpha(&quad, c.in);
    EXPECT_EQ(quad.alpha, c.out) << c.in;
  }
  fade_quad_set_alpha(&quad, 0.5f);
  fade_quad_set_rate(&quad, 2.0f);
  // The alpha moves by rate x time, 0.5 + 2 x 0.2 = 0.9. The next step would reach 2.9 and is held
  // at 1, and the last would reach -3 and is held at 0.
  fade_quad_update(&quad, 0.2f);
  EXPECT_FLOAT_EQ(quad.alpha, 0.9f);
  fade_quad_update(&quad, 1.0f);
  EXPECT_EQ(quad.alpha, 1.0f) << "sticks at the ceiling";
  fade_quad_set_rate(&quad, -4.0f);
  fade_quad_update(&quad, 1.0f);
  EXPECT_EQ(quad.alpha, 0.0f);
}

TEST_F(FadeQuadTest, OneBufferAndNoDrawWithoutItOrAtZero) {
  Mat44 m;
  mat44_identity(&m);
  // Full alpha leaves the missing buffer as the only reason for the first draw call to do nothing.
  fade_quad_set_alpha(&quad, 1.0f);
  const size_t draws = dev().count("draw_primitive");
  overlay_fade_draw(&quad, &m);
  EXPECT_EQ(dev().count("draw_primitive"), draws) << "no buffer yet";
  fade_quad_ensure_buffer(&quad);
  VertexBuffer* b = quad.buffer;
  // A second call has to keep the buffer it finds, as a new one would show up in the live count.
  fade_quad_ensure_buffer(&quad);
  EXPECT_EQ(quad.buffer, b);
  EXPECT_EQ(live_vertex_buffers().size(), 1u);
  overlay_fade_draw(&quad, &m);
  EXPECT_EQ(dev().count("draw_primitive"), draws + 1);
  fade_quad_set_alpha(&quad, 0.0f);
  overlay_fade_draw(&quad, &m);
  EXPECT_EQ(dev().count("draw_primitive"), draws + 1);
}

}  // namespace
}  // namespace vantor::testing
