#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "render/api/buffers.h"
#include "render/ribbons/constants.h"
#include "ribbon_fixture.h"

namespace vantor::testing {
namespace {

namespace rc = ribbon_constants;

// The vertices the last update wrote into the ribbon's buffer (its frame
// memory of that lock: a dynamic buffer takes fresh memory at every lock).
std::vector<RibbonVertex> written(PathRibbon* r, uint32_t count) {
  std::vector<RibbonVertex> out(count);
  VertexBuffer* vb = vertex_buffer_ref_get(&r->vertex_slot->ref);
  const uint8_t* mem = kiln::gfx::gpu_pointer(kiln::gfx::buffer_address(*vb->resource));
  if (mem != nullptr) std::memcpy(out.data(), mem, count * sizeof(RibbonVertex));
  return out;
}

TEST_F(RibbonTest, BaseWaitsRearmsAndRestarts) {
  struct Case {
    float wait, dt;
    float want_wait;
    bool rearmed;
  };
  for (const Case& c : {Case{0.5f, 0.2f, 0.3f, false}, Case{0.1f, 0.2f, 0.0f, true}, Case{0.5f, 0.0f, 0.5f, false}}) {
    RibbonPath path;
    PathRibbon r;
    base_ribbon(&r, &path, line_points(3));
    r.wait_timer = c.wait;
    r.speed = 0.0f;
    EXPECT_EQ(r.update(c.dt), 1);
    EXPECT_NEAR(r.wait_timer, c.want_wait, 1e-6f);
    if (c.rearmed) {
      // A rotation about z of whole degrees, and the window advanced by the
      // new speed.
      EXPECT_EQ(r.transform.m[2][2], 1.0f);
      EXPECT_EQ(r.transform.m[3][3], 1.0f);
      EXPECT_NEAR(r.head, r.speed * c.dt, 1e-6f);
      EXPECT_EQ(r.tail, r.length);
      EXPECT_GT(r.vertex_count, 0u);
    } else {
      EXPECT_EQ(r.head, 0.0f);
      EXPECT_EQ(r.vertex_count, 0u);
    }
  }
}

TEST_F(RibbonTest, BaseStripCoversTheWindow) {
  RibbonPath path;
  PathRibbon r;
  base_ribbon(&r, &path, line_points(3));
  r.head = 0.25f;
  r.speed = 1.0f;
  r.length = 0.5f;
  // head 0.75, window start 0.25: tail pair, point 1, head pair.
  ASSERT_EQ(r.update(0.5f), 1);
  EXPECT_EQ(r.vertex_count, 6u);
  EXPECT_EQ(r.primitive_count, 2u);
  EXPECT_EQ(source.wave_calls, 3);
  const std::vector<RibbonVertex> v = written(&r, 6);
  EXPECT_NEAR(v[0].x, 0.5f, 1e-5f);  // tail pair half way along segment 0-1
  EXPECT_NEAR(v[2].x, 1.0f, 1e-5f);
  EXPECT_NEAR(v[4].x, 1.5f, 1e-5f);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(v[2 * k].u0, v[2 * k + 1].u0);
    EXPECT_EQ(v[2 * k].v0, 0.0f);
    EXPECT_EQ(v[2 * k + 1].v0, 1.0f);
    EXPECT_FLOAT_EQ(v[2 * k].r, 0.5f);
    // The view's third row (z) taken by the mesh edge's low value (-1):
    // along x the side is +y, so the first vertex of each pair lies above.
    EXPECT_GT(v[2 * k].y, v[2 * k + 1].y) << k;
  }
  // The restart once the whole window passed the end.
  r.speed = 10.0f;
  EXPECT_EQ(r.update(1.0f), 1);
  EXPECT_EQ(r.head, 0.0f);
  EXPECT_EQ(r.vertex_count, 6u);
  // The gates.
  r.finished = 1;
  EXPECT_EQ(r.update(0.1f), 0);
  RibbonPath one;
  PathRibbon lone;
  base_ribbon(&lone, &one, line_points(1));
  EXPECT_EQ(lone.update(0.1f), 0);
  // No slot at all: finished, not read through null.
  RibbonPath two;
  PathRibbon unslotted;
  base_ribbon(&unslotted, &two, line_points(2), false);
  EXPECT_EQ(unslotted.update(0.1f), 0);
}

TEST_F(RibbonTest, TheSideCrossesThePathWithTheCameraBlocksThirdRow) {
  RibbonPath path;
  PathRibbon r;
  base_ribbon(&r, &path, line_points(2));
  // The view selected last looks elsewhere: only the camera block counts.
  camera_world_matrix.m[2][0] = 0.0f;
  camera_world_matrix.m[2][1] = 1.0f;
  camera_world_matrix.m[2][2] = 0.0f;
  const Vec4 s = ribbon_side_vector(&r);
  EXPECT_NEAR(s.x, 0.0f, 1e-6f);
  EXPECT_NEAR(s.y, -1.0f, 1e-6f);
  EXPECT_NEAR(s.z, 0.0f, 1e-6f);
}

TEST_F(RibbonTest, StripsNeverWritePastTheirBuffer) {
  // A base ribbon whose buffer holds two pairs, and a kind ribbon whose path
  // grew after its buffer was made.
  RibbonPath path;
  PathRibbon r;
  base_ribbon(&r, &path, line_points(6), false);
  r.prepare(0);
  ASSERT_EQ(r.vertex_capacity, 4u);
  r.length = 1.0f;
  r.head = 0.5f;
  r.speed = 0.0f;
  ASSERT_EQ(r.update(0.0f), 1);
  EXPECT_EQ(r.vertex_count, 4u);
  EXPECT_EQ(r.primitive_count, 1u);

  PathRibbonB b;
  build(&b, line_points(3));
  b.prepare(3);
  build(&b, line_points(5));
  b.life_left = 1.0f;
  ASSERT_EQ(b.update(0.1f), 1);
  const uint32_t cap = b.vertex_capacity;
  EXPECT_EQ(cap, 6u);
  const Vec4 side{0, 1, 0, 0};
  std::vector<RibbonVertex> out(cap + 4);
  out[cap].x = 99.0f;
  EXPECT_EQ(ribbon_strip_fill(&b, out.data(), cap, side, nullptr, b.tint), cap);
  EXPECT_EQ(out[cap].x, 99.0f);
}

TEST_F(RibbonTest, KindStripVertices) {
  PathRibbonB b;
  build(&b, line_points(3), 0.5f);
  b.prepare(3);
  b.life_left = 1.0f;
  ASSERT_EQ(b.update(0.1f), 1);
  const std::vector<RibbonVertex> v = written(&b, 6);
  // With head 0 and tail 1 the sweep is the parameter itself.
  const float along[3] = {0.0f, 0.5f, 1.0f};
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    EXPECT_FLOAT_EQ(v[2 * k].u0, 1.0f - along[k]);
    EXPECT_FLOAT_EQ(v[2 * k].u1, along[k]);
    EXPECT_EQ(v[2 * k].end_fade, k == 1 ? 1.0f : 0.0f);
    EXPECT_EQ(v[2 * k].r, 1.0f);
    // Half a width either side of the point, across the line.
    EXPECT_NEAR(std::fabs(v[2 * k].y - v[2 * k + 1].y), 1.0f, 1e-5f);
    EXPECT_NEAR(v[2 * k].x, float(k), 1e-5f);
  }
}

TEST_F(RibbonTest, KindBFadesOutAtTheEndOfItsLife) {
  PathRibbonB b;
  build(&b, kSquare);
  b.prepare(4);
  b.life_left = 1.0f;
  b.fade_time = 1.0f;
  struct Step {
    uint8_t result;
    float opacity;
  };
  for (const Step& s : {Step{1, 1.0f}, Step{1, 1.0f}, Step{1, 0.5f}, Step{0, 0.0f}}) {
    EXPECT_EQ(b.update(0.5f), s.result);
    EXPECT_FLOAT_EQ(b.opacity, s.opacity);
    EXPECT_EQ(b.head, 0.0f);
    EXPECT_GE(b.flicker, 0.0f);
    EXPECT_LE(b.flicker, 1.0f);
  }
  // Kind B counts down while play is suspended too.
  PathRibbonB held;
  build(&held, kSquare);
  held.prepare(4);
  held.fade_time = 1.0f;
  source.suspended = 1;
  EXPECT_EQ(held.update(0.5f), 1);
  EXPECT_FLOAT_EQ(held.life_left, -0.5f);
}

TEST_F(RibbonTest, KindCHeadRisesAndStartsAgain) {
  PathRibbonC c;
  build(&c, kCoincident);
  c.prepare(2);
  const float dt = 0.5f / rc::kFlickerSpread;  // half the path per update
  EXPECT_EQ(c.update(dt), 1);
  EXPECT_FLOAT_EQ(c.head, 0.5f);
  EXPECT_EQ(c.update(dt), 1);
  EXPECT_FLOAT_EQ(c.head, 1.0f);  // exactly 1 is kept
  EXPECT_EQ(c.update(dt), 1);
  EXPECT_EQ(c.head, 0.0f);
  EXPECT_FLOAT_EQ(c.tail, rc::kTailC);
  source.suspended = 1;
  const float scroll = c.scroll;
  EXPECT_EQ(c.update(dt), 1);
  EXPECT_EQ(c.head, 0.0f);
  EXPECT_EQ(c.scroll, scroll);
}

TEST_F(RibbonTest, KindATravelsAndFades) {
  PathRibbonA a;
  build(&a, line_points(4));
  a.prepare(4);
  a.life = 2.0f;
  a.life_left = 2.0f;
  a.fade_time = 0.5f;
  a.scale = 2.0f;
  ASSERT_EQ(a.update(0.5f), 1);
  EXPECT_FLOAT_EQ(a.head, 0.25f);
  EXPECT_FLOAT_EQ(a.tail, 0.25f);
  EXPECT_FLOAT_EQ(a.scroll, -0.5f);
  // Age 0: the width ramp's start, times the scale.
  EXPECT_FLOAT_EQ(a.work[4], 1.0f);
  // Past 1 the head restarts one window before the path.
  a.head = 0.9f;
  ASSERT_EQ(a.update(0.5f), 1);
  EXPECT_FLOAT_EQ(a.head, -0.25f);
  // Suspended: nothing counts down or moves.
  source.suspended = 1;
  const float left = a.life_left, head = a.head;
  EXPECT_EQ(a.update(0.5f), 1);
  EXPECT_EQ(a.life_left, left);
  EXPECT_EQ(a.head, head);
  source.suspended = 0;
  // The fade: the window's tail drops to 0 and the ribbon ends.
  uint8_t going = 1;
  for (int i = 0; i < 8 && going; ++i) going = a.update(0.5f);
  EXPECT_EQ(going, 0);
  EXPECT_EQ(a.tail, 0.0f);
  EXPECT_EQ(a.opacity, 0.0f);
  // A head that waits for an age it has not reached stays.
  PathRibbonA late;
  build(&late, line_points(2));
  late.prepare(2);
  late.life = late.life_left = 10.0f;
  source.tuning.ribbon_head_delay = 0.5f;
  EXPECT_EQ(late.update(0.5f), 1);
  EXPECT_EQ(late.head, 0.0f);
  // Without the tuning block every value reads 0.
  source.tuning_present = false;
  EXPECT_EQ(late.update(0.5f), 1);
}

TEST_F(RibbonTest, KindsDrawFromTheSecondCall) {
  PathRibbonB b;
  build(&b, line_points(3));
  b.prepare(3);
  b.life_left = 1.0f;
  b.update(0.1f);
  const size_t before = dev().count("draw_indexed_primitive");
  b.draw();
  EXPECT_EQ(b.drawn_once, 1);
  EXPECT_EQ(dev().count("draw_indexed_primitive"), before);
  shared_quad_index_buffer_init();
  b.draw();
  EXPECT_EQ(dev().count("draw_indexed_primitive"), before + 1);
  // A kind C ribbon that is not enabled never draws nor arms.
  PathRibbonC c;
  build(&c, line_points(3));
  c.prepare(3);
  c.draw();
  c.draw();
  EXPECT_EQ(c.drawn_once, 0);
  // A finished ribbon is skipped before the arming.
  PathRibbonA a;
  build(&a, line_points(3));
  a.prepare(3);
  a.finished = 1;
  a.draw();
  EXPECT_EQ(a.drawn_once, 0);
  EXPECT_EQ(dev().count("draw_indexed_primitive"), before + 1);
}

TEST_F(RibbonTest, DestroyingLeavesATakenSlotAlone) {
  StripBufferSlot other;
  {
    PathRibbonA a;
    build(&a, line_points(2));
    a.prepare(2);
    a.vertex_slot = &other;
    other.owner = &other;
  }
  EXPECT_EQ(other.owner, &other);
  {
    PathRibbonA a;
    a.vertex_slot = &other;
    other.owner = &a;
  }
  EXPECT_EQ(other.owner, nullptr);
}

TEST_F(RibbonTest, PooledRibbonsTravelAndGoBack) {
  with_path_files();
  RibbonSpawn spawn;
  spawn.kind = rc::kKindB;
  spawn.path_file = "ribbons/sample_paths.xml";
  spawn.life = 0.5f;
  spawn.fade_time = 0.5f;
  PathRibbon* r = ribbon_spawn(spawn);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->path->points.size(), 9u);
  RibbonSpawn coded;
  coded.kind = rc::kKindA;
  const std::vector<Vec4> pts = line_points(4);
  coded.points = pts.data();
  coded.point_count = 4;
  coded.life = 0.5f;
  ASSERT_NE(ribbon_spawn(coded), nullptr);
  coded.point_count = 1;
  EXPECT_EQ(ribbon_spawn(coded), nullptr);
  coded.kind = rc::kKindC;
  EXPECT_EQ(ribbon_spawn(coded), nullptr);
  EXPECT_EQ(ribbon_pools_live(), 2u);
  const size_t before = dev().count("draw_indexed_primitive");
  for (int frame = 0; frame < 2; ++frame) {
    ribbon_pools_update(0.1f);
    ribbon_pools_draw();
  }
  EXPECT_EQ(dev().count("draw_indexed_primitive"), before + 2);
  for (int frame = 0; frame < 20 && ribbon_pools_live() > 0; ++frame) ribbon_pools_update(0.1f);
  EXPECT_EQ(ribbon_pools_live(), 0u);
}

}  // namespace
}  // namespace vantor::testing
