// The mesh node pass on small meshes: its entry rules and task split, the
// neighbour sums and the node motion (velocity, integration, relaxation and
// height limit), the forces of sources, grid items, the wave and push
// sources, the tint items and the light a running grid wave gives; and the
// parameters' first values.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "../mesh_fixture.h"
#include "../world_fixture.h"
#include "render/api/frame_step.h"
#include "render/passes/constants.h"
#include "render/passes/falloff_slots.h"
#include "render/passes/mesh_node_pass.h"
#include "render/sim/item_grid.h"

namespace vantor {
namespace {

namespace wc = worker_constants;

bool same_bytes(const std::vector<ShapePartRecord>& a, const ShapePartRecord* b) {
  return std::memcmp(a.data(), b, a.size() * sizeof(ShapePartRecord)) == 0;
}

class MeshNodePassTest : public ::testing::Test {
 protected:
  MeshNodePassTest() {
    params = MeshPassParams{};
    mesh_step_scale = 1.0f;
  }
  ~MeshNodePassTest() override {
    mesh_nodes = nullptr;
    mesh_links = nullptr;
    mesh_node_count = mesh_link_count = 0;
    params = MeshPassParams{};
    mesh_step_scale = 0.0f;
  }
  // count nodes along x with normals along z and the given links.
  void install(int32_t count, std::vector<std::pair<int, int>> pairs = {}) {
    nodes.assign(size_t(count), ShapePartRecord{});
    for (int32_t i = 0; i < count; ++i) {
      nodes[size_t(i)].position = Vec4{float(i), 0.0f, 0.0f, 1.0f};
      nodes[size_t(i)].normal = Vec4{0.0f, 0.0f, 1.0f, 0.0f};
      nodes[size_t(i)].weight = 1.0f;
    }
    links.clear();
    for (auto [a, b] : pairs) links.push_back(ShapeLinkRecord{&nodes[size_t(a)], &nodes[size_t(b)], 0, 0, 0});
    mesh_nodes = nodes.data();
    mesh_links = links.empty() ? nullptr : links.data();
    mesh_node_count = count;
    mesh_link_count = int32_t(links.size());
  }

  testing::FieldColourBlocks blocks;
  MeshPassParams& params = mesh_pass_params;
  std::vector<ShapePartRecord> nodes;
  std::vector<ShapeLinkRecord> links;
};

TEST_F(MeshNodePassTest, VelocityIsClampedDampedPulledBackAndIntegrated) {
  ASSERT_TRUE(blocks.ready());
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float damp = wc::kVelocityDamping, k = wc::kSpringConstant;
  struct Case {
    Vec4 velocity, displacement;
    float mobility, dt;
    Vec4 want_velocity;
  } cases[] = {
      // Above the upper bound, below the lower, NaN (the lower bound); w never.
      {{100.0f, -100.0f, nan, 7.0f}, {}, 1.0f, 1.0f,
       {wc::kVelocityUpper * damp, wc::kVelocityLower * damp, wc::kVelocityLower * damp, 7.0f * damp}},
      {{1.0f, 2.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.5f, 0.0f}, 0.5f, 0.5f,
       {1.0f * damp - k * 1.0f, 2.0f * damp, 0.0f - k * 0.5f, 0.0f}},
      // dt 0 (play suspended): damping and the spring still act.
      {{4.0f, 0.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f, 0.0f}, 1.0f, 0.0f, {4.0f * damp - k * 2.0f, 0.0f, 0.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    install(1);
    nodes[0].aux_vector = c.velocity;
    nodes[0].normal_offset = c.displacement;
    nodes[0].weight = c.mobility;
    mesh_step_scale = c.dt;
    mesh_node_pass(&params, -1);
    const Vec4& v = nodes[0].aux_vector;
    EXPECT_FLOAT_EQ(v.x, c.want_velocity.x) << c.dt;
    EXPECT_FLOAT_EQ(v.y, c.want_velocity.y) << c.dt;
    EXPECT_FLOAT_EQ(v.z, c.want_velocity.z) << c.dt;
    EXPECT_FLOAT_EQ(v.w, c.want_velocity.w) << c.dt;
    const Vec4& d = nodes[0].normal_offset;
    EXPECT_FLOAT_EQ(d.x, c.displacement.x + v.x * c.mobility * c.dt);
    EXPECT_FLOAT_EQ(d.y, c.displacement.y + v.y * c.mobility * c.dt);
    // No links: the neighbour sum stays zero, nothing relaxes.
    EXPECT_EQ(nodes[0].accumulator.w, 0.0f);
    // The step ends with the node's place and the light defaults.
    EXPECT_EQ(nodes[0].frame_position.x, nodes[0].position.x + d.x);
    EXPECT_EQ(nodes[0].frame_position.w, nodes[0].position.w + d.w);
    EXPECT_EQ(nodes[0].step_input[0], 1.0f);
    EXPECT_EQ(nodes[0].step_input[1], 1.0f);
    EXPECT_EQ(nodes[0].step_flag, 0);
  }
}

TEST_F(MeshNodePassTest, TaskZeroSumsTheNeighboursAndTheStepRelaxesTowardsThem) {
  ASSERT_TRUE(blocks.ready());
  // 1 - 0 - 2: node 0 has two links, the others one each.
  install(3, {{0, 1}, {2, 0}});
  nodes[0].normal_offset = Vec4{2.0f, 0.0f, 0.0f, 5.0f};
  nodes[1].normal_offset = Vec4{0.0f, 1.0f, 0.0f, 0.0f};
  nodes[0].weight = 0.5f;
  mesh_node_pass(&params, 0);
  EXPECT_EQ(nodes[0].normal_offset.w, 0.0f);
  EXPECT_EQ(nodes[0].accumulator.y, 1.0f);
  EXPECT_EQ(nodes[0].accumulator.w, 2.0f);
  EXPECT_EQ(nodes[1].accumulator.x, 2.0f);
  EXPECT_EQ(nodes[1].accumulator.w, 1.0f);
  EXPECT_EQ(nodes[2].accumulator.x, 2.0f);
  // Task 0 does not step: nothing else moved.
  EXPECT_EQ(nodes[0].normal_offset.x, 2.0f);
  EXPECT_EQ(nodes[0].frame_position.x, 0.0f);

  // The neighbours of node 2 have zero displacement except node 0: with dt
  // 0 only the spring, the damping and the relaxation act.
  install(2, {{0, 1}});
  nodes[0].normal_offset = Vec4{2.0f, 0.0f, 0.0f, 0.0f};
  nodes[0].weight = 0.5f;
  mesh_step_scale = 0.0f;
  mesh_node_pass(&params, -1);
  EXPECT_FLOAT_EQ(nodes[0].normal_offset.x, 2.0f - 2.0f * wc::kCouplingConstant * 0.5f);
  EXPECT_EQ(nodes[0].accumulator.w, 1.0f);  // the average now
  EXPECT_EQ(nodes[0].normal_offset.w, 0.0f);
}

TEST_F(MeshNodePassTest, TheHeightAlongTheNormalIsLimitedByTheNearestFocusPoint) {
  ASSERT_TRUE(blocks.ready());
  mesh_step_scale = 0.0f;
  // Focus points 100, 200, 200 and 50 away: the fourth is the nearest.
  params.focus_points[0] = Vec4{0.0f, 100.0f, 0.0f, 1.0f};
  params.focus_points[1] = params.focus_points[2] = Vec4{0.0f, 200.0f, 0.0f, 1.0f};
  params.focus_points[3] = Vec4{0.0f, 50.0f, 0.0f, 1.0f};
  const float limit = std::fma(2500.0f, wc::kHeightLimitSlope, wc::kHeightLimitBase);
  const float limit3 = std::fma(10000.0f, wc::kHeightLimitSlope, wc::kHeightLimitBase);
  struct Case {
    int32_t focus_count;
    float height, want;
  } cases[] = {
      {4, limit + 2.0f, limit},
      {4, -limit - 1.0f, -limit},
      {4, limit, limit},    // exactly L: unchanged
      {4, -limit, -limit},  // exactly -L: unchanged
      {4, 1.0f, 1.0f},
      {3, limit3 + 1.0f, limit3},  // the fourth point is not looked at
      {0, 100.0f, 100.0f},  // no focus point: the starting distance stands
  };
  for (const Case& c : cases) {
    install(1);
    params.focus_count = c.focus_count;
    nodes[0].normal_offset = Vec4{0.0f, 0.0f, c.height, 0.0f};
    mesh_node_pass(&params, -1);
    EXPECT_FLOAT_EQ(nodes[0].normal_offset.z, c.want) << c.height;
  }
}

TEST_F(MeshNodePassTest, TasksStepTheirShareOfTheNodes) {
  ASSERT_TRUE(blocks.ready());
  struct Case {
    int32_t count, task, first, end;
  } cases[] = {
      {1000, 1, 0, 1000}, {1000, 2, 0, 0},      {2500, 1, 0, 1000}, {2500, 2, 1000, 2500},
      {2500, -1, 0, 2500}, {2500, 0, 0, 0},     {2500, 3, 0, 0},    {2500, 5, 0, 0},
      {600, 1, 0, 600},   {0, -1, 0, 0},
  };
  for (const Case& c : cases) {
    install(c.count);
    for (ShapePartRecord& r : nodes) r.frame_position = Vec4{-1.0f, -1.0f, -1.0f, -1.0f};
    mesh_node_pass(&params, c.task);
    for (int32_t i = 0; i < c.count; ++i) {
      const bool stepped = nodes[size_t(i)].frame_position.x != -1.0f;
      ASSERT_EQ(stepped, i >= c.first && i < c.end) << c.count << " task " << c.task << " node " << i;
    }
  }
}

TEST_F(MeshNodePassTest, NothingChangesWhenSkippedOrWithoutColourBlocks) {
  ASSERT_TRUE(blocks.ready());
  testing::GridMesh grid(10);
  const std::vector<ShapePartRecord> start = grid.nodes();
  params.skip = 1;
  mesh_node_pass(&params, -1);
  EXPECT_TRUE(same_bytes(start, mesh_nodes));
  params.skip = 0;
  blocks.stale_a();
  mesh_node_pass(&params, -1);
  EXPECT_TRUE(same_bytes(start, mesh_nodes));
  blocks.fresh_a();
  blocks.no_record();
  mesh_node_pass(&params, 0);
  EXPECT_TRUE(same_bytes(start, mesh_nodes));
}

TEST_F(MeshNodePassTest, AllTasksInOneCallEqualTasksZeroOneAndTwoInTurn) {
  ASSERT_TRUE(blocks.ready());
  testing::GridMesh grid(50);
  std::vector<ShapePartRecord> copy = grid.nodes();
  std::vector<ShapeLinkRecord> copy_links = testing::links_into(copy);
  for (int frame = 0; frame < 3; ++frame) mesh_node_pass(&params, -1);
  {
    testing::MeshSwap swap(copy, copy_links);
    for (int frame = 0; frame < 3; ++frame)
      for (int32_t task : {0, 1, 2, 3, 4, 5}) mesh_node_pass(&params, task);
  }
  EXPECT_TRUE(same_bytes(copy, mesh_nodes));
}

TEST_F(MeshNodePassTest, TheChunkedStepsEqualTheWholePass) {
  ASSERT_TRUE(blocks.ready());
  // Grids below, at and above one chunk, of a few and of the title's size.
  for (const int side : {1, 7, 8, 9, 32, 33, 50}) {
    testing::GridMesh grid(side);
    std::vector<ShapePartRecord> copy = grid.nodes();
    std::vector<ShapeLinkRecord> copy_links = testing::links_into(copy);
    for (int frame = 0; frame < 3; ++frame) mesh_node_pass(&params, -1);
    int32_t claims = 0;
    {
      testing::MeshSwap swap(copy, copy_links);
      for (int frame = 0; frame < 3; ++frame) {
        mesh_node_pass(&params, 0);
        std::atomic<int32_t> next{0};
        mesh_node_pass_chunks(&params, next);
        claims = next.load();
      }
    }
    EXPECT_TRUE(same_bytes(copy, mesh_nodes)) << side;
    // Every chunk and the one claim that found none.
    EXPECT_EQ(claims, (side * side + wc::kNodesPerChunk - 1) / wc::kNodesPerChunk + 1) << side;
  }
}

// One node at rest at (1, 0, 0) with its normal along +z: the node motion
// leaves it still, so each case shows one force alone.
TEST_F(MeshNodePassTest, EachForceActsOnTheVelocityOrTheDisplacementAsItsFalloffGives) {
  ASSERT_TRUE(blocks.ready());
  const Vec4 low{-32.0f, -32.0f, -32.0f, 0.0f}, high{32.0f, 32.0f, 32.0f, 0.0f};
  item_grid_init(&mesh_item_grid, &low, &high);
  const float f = wc::kFalloffScale, rw = wc::kRadialWeight, off = wc::kDistanceOffset;
  const float wave_g = wc::kWaveAmplitude * std::sin(off * wc::kWaveFrequency) / (off * f);
  const float push_k = wc::kPushAmplitude / ((3.0f + off) * f);
  const float ripple_a = std::sin((2.0f + off) * wc::kRippleFrequency) * wc::kCouplingConstant / ((2.0f + off) * f);
  struct Case {
    const char* name;
    int source;            // 0 none, 1 at distance 2, 2 on the rest place
    int wave;              // 0 none, 1 on the rest place
    int push;              // 0 none, 1 at distance 3 along -x of the node
    float item_strength;   // an item 2 along +x of the node; 0: none
    Vec4 velocity;
    Vec4 displacement;
  } cases[] = {
      {"nothing acts", 0, 0, 0, 0.0f, {}, {}},
      {"a push source: the inverse square along the normal", 1, 0, 0, 0.0f,
       {0.0f, 0.0f, wc::kCouplingConstant * wc::kSourceNumerator / (4.0f * wc::kSourceDistanceScale), 0.0f}, {}},
      {"a source on the rest place has no direction", 2, 0, 0, 0.0f, {}, {}},
      {"the wave source on the node: against the normal only", 0, 1, 0, 0.0f, {0.0f, 0.0f, -wave_g, 0.0f}, {}},
      {"the push source", 0, 0, 1, 0.0f, {-rw * push_k, 0.0f, -push_k, 0.0f}, {}},
      {"an item ripples the displacement", 0, 0, 0, 2.0f, {},
       {-rw * 2.0f * ripple_a, 0.0f, -2.0f * ripple_a, 0.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    install(1);
    nodes[0].position = Vec4{1.0f, 0.0f, 0.0f, 1.0f};
    params = MeshPassParams{};
    if (c.source) {
      params.source_count = 1;
      params.sources[0].position = c.source == 1 ? Vec4{3.0f, 0.0f, 0.0f, 1.0f} : nodes[0].position;
    }
    params.wave_enable = uint32_t(c.wave);
    params.wave_position = nodes[0].position;
    params.push_enable = uint32_t(c.push);
    params.push_position = Vec4{4.0f, 0.0f, 0.0f, 1.0f};
    item_grid_begin_frame(&mesh_item_grid);
    if (c.item_strength > 0.0f) {
      const Vec4 p{3.0f, 0.0f, 0.0f, 1.0f}, colour{};
      item_grid_insert(&mesh_item_grid, 9, &p, 1.0f, c.item_strength, &colour, &colour, 0.0f, 0.0f, 0);
    }
    mesh_node_pass(&params, -1);
    const ShapePartRecord& n = nodes[0];
    const float damping = c.item_strength > 0.0f ? wc::kRippleDamping : 1.0f;
    EXPECT_NEAR(n.aux_vector.x, c.velocity.x * damping, 1e-6f);
    EXPECT_NEAR(n.aux_vector.z, c.velocity.z * damping, 1e-6f);
    EXPECT_NEAR(n.normal_offset.x, c.displacement.x, 1e-6f);
    EXPECT_NEAR(n.normal_offset.z, c.displacement.z, 1e-6f);
    // The place this frame includes this frame's ripple; without a wave
    // the light is the hand-off's own.
    EXPECT_EQ(n.frame_position.x, n.position.x + n.normal_offset.x);
    EXPECT_EQ(n.frame_position.z, n.normal_offset.z);
    EXPECT_EQ(n.step_input[0], 1.0f);
    EXPECT_EQ(n.step_input[1], 1.0f);
    EXPECT_EQ(n.step_flag, 0);
    EXPECT_EQ(n.tint[0], 0.0f);
    EXPECT_EQ(n.colour[0], blocks.colour_a.colour[0]);
    EXPECT_EQ(n.base_colour[2], blocks.colour_b.colour[2]);
    for (float v : {n.aux_vector.x, n.aux_vector.z, n.normal_offset.x, n.normal_offset.z}) EXPECT_TRUE(std::isfinite(v));
  }
  item_grid_release(&mesh_item_grid);
  item_grid_construct(&mesh_item_grid);
  item_block_pool_clear(&item_block_pool);
}

TEST_F(MeshNodePassTest, TintItemsTintTheNodesTheyReachAndTheHeatDecays) {
  ASSERT_TRUE(blocks.ready());
  testing::FakePlaySource play;
  const float tint[3] = {0.5f, 0.25f, 1.0f};
  play.tint = tint;
  render_play_source_set(&play);
  const Vec4 low{-32.0f, -32.0f, -32.0f, 0.0f}, high{32.0f, 32.0f, 32.0f, 0.0f};
  item_grid_init(&mesh_item_grid, &low, &high);
  const float step_before = step_length;
  step_length = 0.25f;
  struct Case {
    const char* name;
    uint32_t kind;
    float reach;  // param_a: the squared reach
    bool tints;
  } cases[] = {
      {"a tint item reaching exactly the node", 66, 4.0f, true},
      {"one short of it", 66, 3.9f, false},
      {"one without a reach", 66, 0.0f, false},
      {"another kind", 65, 100.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    install(1);
    nodes[0].fade = 0.1f;
    params = MeshPassParams{};
    params.step_length = step_length;
    item_grid_begin_frame(&mesh_item_grid);
    const Vec4 p{2.0f, 0.0f, 0.0f, 1.0f}, colour{};  // 2 from the node
    item_grid_insert(&mesh_item_grid, c.kind, &p, 1.0f, 0.0f, &colour, &colour, c.reach, 0.0f, 0);
    mesh_node_pass(&params, -1);
    EXPECT_EQ(nodes[0].highlight_on, c.tints ? 1 : 0);
    EXPECT_EQ(nodes[0].highlight_colour[1], c.tints ? 0.25f : 0.0f);
    // The heat falls by the step's decay, not below 0.
    EXPECT_EQ(nodes[0].fade, 0.0f);
    // A tint stays once its item has gone.
    item_grid_begin_frame(&mesh_item_grid);
    mesh_node_pass(&params, -1);
    EXPECT_EQ(nodes[0].highlight_on, c.tints ? 1 : 0);
  }
  // Without a tint colour tint items tint nothing.
  play.tint = nullptr;
  install(1);
  item_grid_begin_frame(&mesh_item_grid);
  const Vec4 p{0.0f, 0.0f, 0.0f, 1.0f}, colour{};
  item_grid_insert(&mesh_item_grid, 66, &p, 1.0f, 0.0f, &colour, &colour, 4.0f, 0.0f, 0);
  mesh_node_pass(&params, -1);
  EXPECT_EQ(nodes[0].highlight_on, 0);
  step_length = step_before;
  render_play_source_set(nullptr);
  item_grid_release(&mesh_item_grid);
  item_grid_construct(&mesh_item_grid);
  item_block_pool_clear(&item_block_pool);
}

TEST_F(MeshNodePassTest, ARunningGridWaveLightsTintsAndPushesTheNodesItReaches) {
  ASSERT_TRUE(blocks.ready());
  install(2);
  nodes[1].position = Vec4{20.0f, 0.0f, 0.0f, 1.0f};  // beyond its radius
  GridWaveDef def;
  def.push_amplitude = 1.0f;
  def.jitter_scale = 1.0f;
  def.lifetime = 4.0f;
  def.push_width = def.falloff_width = 2.0f;
  def.push_power = def.falloff_power = 1.0f;
  def.floor = 0.25f;
  def.mode = 1;
  def.tint_enabled = 1;
  for (float& t : def.tint) t = 0.5f;
  GridWave wave;
  grid_wave_construct(&wave);
  mt19937_seed(&game_random(), 3);
  grid_wave_setup(&wave, &def, mesh_nodes, mesh_node_count, false);
  game_random_init();
  wave.centre = Vec4{0.0f, 0.0f, 0.0f, 1.0f};
  grid_wave_start(&wave, 0.0f, nullptr);
  grid_wave_step(&wave, 0.5f);
  wave.radius = 10.0f;
  GridWave* list[1] = {&wave};
  const Pow2Array<GridWave*> kept = active_falloffs;
  active_falloffs = Pow2Array<GridWave*>{list, 1, 0};
  mesh_node_pass(&params, -1);
  active_falloffs = kept;
  // Inside: the shade at the floor, the tint in full, pushed by the link's
  // offset along the normal; beyond: unlit and at rest.
  EXPECT_FLOAT_EQ(nodes[0].step_input[0], 0.25f);
  EXPECT_FLOAT_EQ(nodes[0].step_input[1], 0.0f);
  EXPECT_EQ(nodes[0].step_flag, 1);
  EXPECT_FLOAT_EQ(nodes[0].tint[0], 0.5f);
  EXPECT_FLOAT_EQ(nodes[0].frame_position.z, wave.links[0].target_offset.z);
  EXPECT_GT(nodes[0].frame_position.z, 0.0f);
  EXPECT_FLOAT_EQ(nodes[1].step_input[0], 1.0f);
  EXPECT_FLOAT_EQ(nodes[1].tint[0], 0.0f);
  EXPECT_EQ(nodes[1].frame_position.z, 0.0f);
}

TEST(MeshPassParams, TheFirstValuesSetThePositionsAndTheLinkColoursOnly) {
  MeshPassParams p;
  p.skip = 7;
  p.focus_count = 3;
  p.wave_position = Vec4{1.0f, 1.0f, 1.0f, 1.0f};
  p.focus_points[3].y = 2.0f;
  p.sources[31].position.z = 3.0f;
  p.sources[31].value_a = 4.0f;
  p.link_colours[4].x = 0.0f;
  mesh_pass_params_init(&p);
  EXPECT_EQ(p.skip, 7u);
  EXPECT_EQ(p.focus_count, 3);
  EXPECT_EQ(p.wave_position.x, 0.0f);
  EXPECT_EQ(p.focus_points[3].y, 0.0f);
  EXPECT_EQ(p.sources[31].position.z, 0.0f);
  EXPECT_EQ(p.sources[31].value_a, 4.0f);
  for (const Vec4& c : p.link_colours) EXPECT_EQ(c.x + c.y + c.z + c.w, 4.0f);
}

TEST(Pow2ArrayPush, GrowsToThePowerOfTwoAboveTheCount) {
  struct Case {
    int32_t start;  // values already in, at full capacity
    int32_t capacity, count;
  } cases[] = {{0, 1, 1}, {4, 8, 5}, {1, 2, 2}};
  for (const Case& c : cases) {
    Pow2Array<uint32_t> a;
    if (c.start > 0) pow2_array_resize(&a, c.start);
    for (int32_t i = 0; i < c.start; ++i) a.data[i] = uint32_t(i);
    a.count = c.start;
    const uint32_t v = 77;
    pow2_array_push(&a, &v);
    EXPECT_EQ(a.capacity, c.capacity) << c.start;
    EXPECT_EQ(a.count, c.count) << c.start;
    EXPECT_EQ(a.data[c.start], 77u) << c.start;
    for (int32_t i = 0; i < c.start; ++i) EXPECT_EQ(a.data[i], uint32_t(i));
    pow2_array_release(&a);
  }
}

}  // namespace
}  // namespace vantor
