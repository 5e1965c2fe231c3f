// The mesh node pass on small meshes: its entry rules and task split, the
// neighbour sums and the node motion (velocity, integration, relaxation and
// height limit).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "../mesh_fixture.h"
#include "render/passes/constants.h"
#include "render/passes/mesh_node_pass.h"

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
      nodes[size_t(i)].rest_position = Vec4{float(i), 0.0f, 0.0f, 1.0f};
      nodes[size_t(i)].rest_normal = Vec4{0.0f, 0.0f, 1.0f, 0.0f};
      nodes[size_t(i)].weight = 1.0f;
    }
    links.clear();
    for (auto [a, b] : pairs) links.push_back(MeshLink{&nodes[size_t(a)], &nodes[size_t(b)], 0, 0, 0});
    mesh_nodes = nodes.data();
    mesh_links = links.empty() ? nullptr : links.data();
    mesh_node_count = count;
    mesh_link_count = int32_t(links.size());
  }

  testing::FieldColourBlocks blocks;
  MeshPassParams& params = mesh_pass_params;
  std::vector<ShapePartRecord> nodes;
  std::vector<MeshLink> links;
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
    EXPECT_EQ(nodes[0].position.x, nodes[0].rest_position.x + d.x);
    EXPECT_EQ(nodes[0].position.w, nodes[0].rest_position.w + d.w);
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
  EXPECT_EQ(nodes[0].position.x, 0.0f);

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
    for (ShapePartRecord& r : nodes) r.position = Vec4{-1.0f, -1.0f, -1.0f, -1.0f};
    mesh_node_pass(&params, c.task);
    for (int32_t i = 0; i < c.count; ++i) {
      const bool stepped = nodes[size_t(i)].position.x != -1.0f;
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
  std::vector<MeshLink> copy_links = testing::links_into(copy);
  for (int frame = 0; frame < 3; ++frame) mesh_node_pass(&params, -1);
  {
    testing::MeshSwap swap(copy, copy_links);
    for (int frame = 0; frame < 3; ++frame)
      for (int32_t task : {0, 1, 2, 3, 4, 5}) mesh_node_pass(&params, task);
  }
  EXPECT_TRUE(same_bytes(copy, mesh_nodes));
}

}  // namespace
}  // namespace vantor
