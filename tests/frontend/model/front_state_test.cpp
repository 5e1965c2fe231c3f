#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "../../render/api_fixture.h"
#include "../front_fixture.h"
#include "render/api/buffers.h"

namespace vantor::testing {
namespace {

using Log = std::vector<std::string>;

class FrontStateTest : public ApiTest, public FrontEnv {
 protected:
  FrontStateRecord& r = front_state_record;

  int locks() {
    int n = 0;
    for (const auto& e : gfx_->events()) n += std::strcmp(e.op, "lock_buffer") == 0;
    return n;
  }
  // The plate's last rewrite (the buffer takes fresh frame memory at each
  // lock, so it is read where the buffer points): per vertex x, y, z, 0,
  // r, g, b, a.
  std::vector<float> plate() {
    const auto* p =
        reinterpret_cast<const float*>(kiln::gfx::gpu_pointer(kiln::gfx::buffer_address(*r.plate_buffer->resource)));
    if (p == nullptr) return std::vector<float>(68 * 8, -99.0f);
    return std::vector<float>(p, p + 68 * 8);
  }
  static float at(const std::vector<float>& v, int quad, int vertex, int field) {
    return v[size_t((quad * 4 + vertex) * 8 + field)];
  }
  void run_until(float t, float dt = 0.05f) {
    for (int i = 0; i < 1000 && r.state_timer + dt <= t + 1e-6f; ++i) front_state_update(&r, dt);
  }
};

TEST_F(FrontStateTest, StatesRunTheirSoundsAndAutomaticChanges) {
  front_state_init(&r);
  front_state_set(&r, 1);
  EXPECT_EQ(sound_log(), (Log{"trigger 48"}));
  // The opening ends in the idle state in the frame its time reaches C_MID.
  for (int i = 0; i < 9; ++i) front_state_update(&r, 0.05f);
  EXPECT_EQ(r.state, 1u);
  front_state_update(&r, 0.05f);
  EXPECT_EQ(r.state, 2u);
  EXPECT_EQ(r.state_timer, 0.0f);
  EXPECT_EQ(sound_log(), (Log{"trigger 48", "create 31", "params 3"}));
  // Idle again: the held loop sound gets command 14, then its parameters, no second instance.
  front_state_set(&r, 2);
  EXPECT_EQ(sound_log(), (Log{"trigger 48", "create 31", "params 3", "command14 3 front_loop_end", "params 3"}));
  sound_log().clear();
  front_state_set(&r, 3);
  EXPECT_EQ(sound_log(), (Log{"command14 3 front_loop_end"}));
  run_until(0.35f);
  EXPECT_EQ(r.state, 3u);
  front_state_update(&r, 0.05f);
  EXPECT_EQ(r.state, 0u);  // closed without a command; the loop stays held
  EXPECT_EQ(sound_log().size(), 1u);
  EXPECT_EQ(r.loop_sound.slot, 3);
  r.state_timer = 4.0f;
  front_state_release(&r);
  EXPECT_EQ(sound_log().back(), "command7 3");
  EXPECT_EQ(r.loop_sound.slot, -1);
  EXPECT_EQ(r.plate_buffer, nullptr);
  EXPECT_EQ(r.plate_built, 0);
  EXPECT_EQ(r.state_timer, 4.0f);  // release keeps the time
  front_state_release(&r);
  EXPECT_EQ(sound_log().size(), 2u);  // a second release posts nothing
  front_state_reset(&r);
  EXPECT_EQ(r.state_timer, 0.0f);
}

TEST_F(FrontStateTest, AFailedInstanceIsTriedAgainOnTheNextIdle) {
  instance_fails() = true;
  front_state_set(&r, 2);
  front_state_set(&r, 4);  // no instance held: no command 14
  front_state_set(&r, 2);
  EXPECT_EQ(sound_log(), (Log{"create 31", "params -1", "create 31", "params -1"}));
}

TEST_F(FrontStateTest, EveryFrameOfStatesOneToSixRewritesThePlateOnce) {
  front_state_init(&r);
  ASSERT_NE(r.plate_buffer, nullptr);
  EXPECT_EQ(r.plate_built, 0);
  for (int s = 1; s <= 6; ++s) {
    front_state_set(&r, s);
    EXPECT_EQ(r.plate_built, 1);
    gfx_->clear_events();
    front_state_update(&r, 0.01f);
    EXPECT_EQ(locks(), 1) << "state " << s;
    EXPECT_EQ(render_flag_byte, 1);
  }
  front_state_set(&r, 0);
  gfx_->clear_events();
  front_state_update(&r, 0.01f);
  front_state_set(&r, 7);  // stored and timed, but no plate
  front_state_update(&r, 0.01f);
  EXPECT_EQ(locks(), 0);
  EXPECT_EQ(r.state, 7u);
  // An existing buffer stays, with its built flag.
  VertexBuffer* b = r.plate_buffer;
  front_state_init(&r);
  EXPECT_EQ(r.plate_buffer, b);
  EXPECT_EQ(r.plate_built, 1);
  EXPECT_EQ(r.state, 0u);
}

TEST_F(FrontStateTest, RampsStartFlatWhenOpeningAndFullWhenClosing) {
  front_state_init(&r);
  const FrontTuning& k = front_tuning();
  front_state_set(&r, 1);
  std::vector<float> v = plate();
  // Quad 5 is the -x skirt: its first vertex sits at (-H, -d, -H).
  EXPECT_EQ(at(v, 5, 0, 1), 0.0f);
  EXPECT_EQ(at(v, 5, 0, 0), -1.0f);  // spread 0: the skirt is the square's edge
  front_state_set(&r, 3);
  v = plate();
  EXPECT_FLOAT_EQ(at(v, 5, 0, 1), -0.5f);  // the default block's full depth
  const float S = k.k_spread * 1.0f, H = std::fma(0.5f, S, 1.0f) * 1.0f;
  EXPECT_FLOAT_EQ(at(v, 5, 0, 0), -H);
  // Outer vertices are transparent whatever the alpha.
  const int outer[][2] = {{1, 2}, {1, 3}, {5, 0}, {5, 1}, {6, 0}, {6, 3}, {16, 1}, {16, 2}, {16, 3}};
  for (const auto& o : outer) EXPECT_EQ(at(v, o[0], o[1], 7), 0.0f) << o[0] << "/" << o[1];
  for (int q = 0; q < 17; ++q)
    for (int i = 0; i < 4; ++i) EXPECT_EQ(at(v, q, i, 3), 0.0f);
  // The second ramp starts after K_DELAY.
  front_state_set(&r, 1);
  run_until(k.k_delay);
  v = plate();
  EXPECT_EQ(at(v, 5, 0, 0), -1.0f);
}

TEST_F(FrontStateTest, SelectionPlatesSizeByTheSelectedItem) {
  front_state_init(&r);
  CatalogueGrid g;
  menu_object = &g;
  front_state_set(&r, 4);  // nothing selected: one cell
  std::vector<float> v = plate();
  EXPECT_FLOAT_EQ(at(v, 0, 0, 0), front_tuning().c_mid);
  EXPECT_EQ(at(v, 0, 0, 4), 1.0f);  // white
  g.column_count = 2;
  g.item_map[0].kind = 3;
  front_state_set(&r, 5);
  v = plate();
  EXPECT_EQ(at(v, 0, 0, 0), 1.0f);
  front_state_set(&r, 6);
  EXPECT_EQ(at(plate(), 0, 0, 7), 0.0f);
  run_until(1.0f / front_tuning().c_scale, 0.125f);
  EXPECT_EQ(at(plate(), 0, 0, 7), 1.0f);
  menu_object = nullptr;
}

TEST_F(FrontStateTest, PulseIsSymmetricAndPeriodic) {
  menu_scene = new MenuSceneFull();
  const FrontTuning& k = front_tuning();
  const float period = k.d_unit / float(k.n_count);
  for (float e : {0.1f, 0.3f, 0.77f, 1.2f}) {
    menu_scene->scroll_angle = e;
    const float p = front_pulse_value();
    menu_scene->scroll_angle = -e;
    EXPECT_EQ(front_pulse_value(), p) << e;
    menu_scene->scroll_angle = e + period;
    EXPECT_NEAR(front_pulse_value(), p, 1e-4f) << e;
    EXPECT_GE(p, 0.0f);
    EXPECT_LE(p, 1.0f);
  }
}

TEST_F(FrontStateTest, WithoutABufferStepsOnlyTime) {
  front_state_set(&r, 1);
  front_state_update(&r, 0.6f);
  EXPECT_EQ(r.state, 2u);
  EXPECT_EQ(r.plate_built, 0);
  EXPECT_EQ(locks(), 0);
}

}  // namespace
}  // namespace vantor::testing
