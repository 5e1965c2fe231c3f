#include "render/random/point_list_effect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "render/api/buffers.h"
#include "render/camera/projection.h"
#include "kiln/gfx/gfx.h"
#include "../world_fixture.h"

namespace vantor {
namespace {

// A glow of eight points falling from z = 21 to z = 0 at x = y = 0, sized
// 2, with the eye off to the side: the strip's pairs lie across y.
class PointListEffectTest : public testing::WorldTest {
 protected:
  PointListEffectTest() {
    strip_ring_init();
    strip_ring_cursor = 0;
    mat44_identity(&camera_world_matrix);
    camera_world_matrix.m[3][0] = 50.0f;
    camera_world_matrix.m[3][2] = 100.0f;
  }
  ~PointListEffectTest() override { strip_ring_release(); }

  static void fill(PointListEffect* e, int n) {
    for (int k = 0; k < n; ++k) e->add_point(Vec4{0.0f, 0.0f, 21.0f - 3.0f * float(k), 1.0f}, 2.0f);
    e->close();
  }
  size_t draws() { return dev().count("draw_indexed_primitive"); }
  // The floats the strip wrote into its buffer's memory of the last lock
  // (a dynamic buffer takes fresh memory at every lock).
  static std::vector<float> written(const PointListEffect& e) {
    std::vector<float> out(size_t(e.vertex_count) * 11);
    const VertexBuffer* vb = strip_slot_buffer(e.slot);
    const uint8_t* mem = kiln::gfx::gpu_pointer(kiln::gfx::buffer_address(*vb->resource));
    if (mem != nullptr) std::memcpy(out.data(), mem, out.size() * sizeof(float));
    return out;
  }
};

TEST_F(PointListEffectTest, ALitGlowIsOneStripThroughItsPointsFacingTheEye) {
  PointListEffect glow;
  fill(&glow, 8);
  glow.add_point(Vec4{1, 1, 1, 1}, 1.0f);  // after the close: ignored
  ASSERT_EQ(glow.points.size(), 8u);
  ASSERT_NE(glow.slot, nullptr);
  EXPECT_EQ(glow.slot->owner, static_cast<StripObject*>(&glow));
  const float colour[4] = {0.2f, 0.4f, 0.6f, 0.5f};
  std::copy(colour, colour + 4, glow.colour);

  const size_t before = draws();
  point_list_effects_draw();
  EXPECT_EQ(draws(), before) << "not lit yet";
  glow.enabled = 1;
  point_list_effects_draw();
  EXPECT_EQ(draws(), before + 1);
  EXPECT_EQ(glow.vertex_count, 16u);
  EXPECT_EQ(glow.quad_count, 7u);

  const std::vector<float> written_floats = written(glow);
  const float* v = written_floats.data();
  for (int k = 0; k < 8; ++k) {
    SCOPED_TRACE(k);
    const float* a = v + 22 * k;
    const float* b = a + 11;
    const float z = 21.0f - 3.0f * float(k);
    EXPECT_FLOAT_EQ(a[0], 0.0f);
    EXPECT_FLOAT_EQ(std::fabs(a[1] - b[1]), 4.0f);  // the size on each side
    EXPECT_FLOAT_EQ(a[1] + b[1], 0.0f);
    EXPECT_FLOAT_EQ(a[2], z);
    EXPECT_FLOAT_EQ(b[2], z);
    EXPECT_FLOAT_EQ(a[3], float(k) / 7.0f);  // along the strip
    EXPECT_FLOAT_EQ(a[4], 0.0f);              // across it
    EXPECT_FLOAT_EQ(b[4], 1.0f);
    EXPECT_FLOAT_EQ(a[7], colour[0]);
    EXPECT_FLOAT_EQ(a[9], colour[2]);
    EXPECT_FLOAT_EQ(a[10], colour[3] * float(k) / 7.0f);  // fading out towards the top
  }

  // Released, it gives its buffer back and draws no more.
  StripBufferSlot* slot = glow.slot;
  glow.release();
  EXPECT_EQ(slot->owner, nullptr);
  point_list_effects_draw();
  EXPECT_EQ(draws(), before + 1);
}

TEST_F(PointListEffectTest, OnlyGlowsOfTwoPointsOrMoreThatKeepTheirBufferDraw) {
  struct Case {
    int points;
    bool take_slot;  // another strip takes the glow's buffer over
    bool drawn;
  };
  for (const Case& c : {Case{1, false, false}, Case{2, false, true}, Case{12, false, true}, Case{8, true, false}}) {
    SCOPED_TRACE(c.points);
    auto* glow = new PointListEffect;
    fill(glow, c.points);
    glow->enabled = 1;
    StripObject other;
    if (c.take_slot) {
      for (uint32_t i = 0; i < kStripRingSlots; ++i) ASSERT_EQ(strip_claim_buffers(&other, 2), 1);
    }
    const size_t before = draws();
    point_list_effects_draw();
    EXPECT_EQ(draws() - before, c.drawn ? 1u : 0u);
    if (c.drawn) EXPECT_EQ(glow->quad_count, uint32_t(std::min(c.points, 8) - 1));
    delete glow;
    EXPECT_TRUE(point_list_effects().empty());
    strip_release_buffers(&other);
  }
}

}  // namespace
}  // namespace vantor
