// Simulated meshes on the recording device: their buffer rings, the update
// entry without a worker, the element loop's holds, the job finish of an
// inline mesh, clearing and destruction.
#include <gtest/gtest.h>

#include <algorithm>

#include "../api_fixture.h"
#include "../mesh_fixture.h"
#include "render/api/buffers.h"
#include "render/sim/sim_constants.h"
#include "render/sim/sim_mesh.h"
#include "render/sim/sim_worker.h"

namespace vantor {
namespace {

namespace sc = sim_constants;
using testing::sim_mesh_empty;
using testing::sim_mesh_fill;

// Each test fills the fixture's one SimMesh, gives it its buffer rings, drives it with frames()
// and then reads the mesh's own fields to see what the update did. An element's orbit_angle grows
// by dt whenever the element loop runs over it, so it serves as the record of which updates really
// ran. The ring indices start at -1, move to 0 with the first update, and move on only when
// sim_job_finish closes an update that left buffers_locked set. sim_mode_update_enable is a
// global, so it is cleared before and after each test.
class SimMeshTest : public ApiTest {
 protected:
  SimMeshTest() { sim_mode_update_enable = 0; }
  ~SimMeshTest() override {
    // This body runs before the ApiTest destructor, so the mesh gives up its vertex buffers while
    // the base fixture still exists.
    sim_mesh_empty(&mesh);
    sim_mode_update_enable = 0;
  }
  // n frames of updates, each in its own GPU frame.
  void frames(int n, float dt = 1.0f / 60.0f, uint8_t force = 0) {
    // Every turn passes the full dt, so the time a mesh sees is n * dt: frames(5, 0.5f) advances
    // it by 2.5.
    for (int i = 0; i < n; ++i) {
      gpu_frame_begin();
      sim_geometry_update(&mesh, force, dt);
      gpu_frame_end();
    }
  }
  SimMesh mesh;
};

TEST_F(SimMeshTest, BuffersAreMadePerRingWithTheLayoutsFormatsAndSizes) {
  struct Case {
    int32_t elements, nodes;
    uint8_t single;
    int32_t ring;
    uint32_t usage;
    bool ring_a, ring_b;
  } cases[] = {
      {2, 3, 0, 2, sc::kUsageRingOfTwo, true, true},
      {1, 4, 1, 1, sc::kUsageRingOfOne, true, true},
      {3, 1, 0, 2, sc::kUsageRingOfTwo, true, false},  // points but no links
      {0, 0, 0, 0, 0, false, false},                  // nothing to draw: no ring
  };
  // The same mesh serves every case, so sim_mesh_empty at the end of a turn must leave it fit to
  // be filled again.
  for (const Case& c : cases) {
    sim_mesh_fill(&mesh, c.elements, c.nodes, 0, c.single);
    sim_mesh_create_buffers(&mesh);
    EXPECT_EQ(mesh.ring_size, c.ring) << c.elements;
    EXPECT_EQ(mesh.layout, 0);
    // Creating buffers selects no pair: both indices stay at -1 until an update runs.
    EXPECT_EQ(mesh.write_index, -1);
    EXPECT_EQ(mesh.ready_index, -1);
    EXPECT_EQ(mesh.ring_a != nullptr, c.ring_a);
    EXPECT_EQ(mesh.ring_b != nullptr, c.ring_b);
    for (int32_t i = 0; mesh.ring_a && i < mesh.ring_size; ++i) {
      EXPECT_EQ(mesh.ring_a[i]->format, sc::kVertexFormat48);
      EXPECT_EQ(mesh.ring_a[i]->usage, c.usage);
      // Each node takes four vertices. Two elements of three nodes at 48 bytes give 2 * 3 * 4 * 48
      // = 1152 bytes.
      EXPECT_EQ(mesh.ring_a[i]->length, c.elements * c.nodes * 4 * 48);
    }
    // A chain of n nodes has n - 1 links of eight vertices each: 2 * 2 * 8 * 48 = 1536 bytes in
    // the first case. With one node per element the product is zero, which is why that case has no
    // second ring.
    for (int32_t i = 0; mesh.ring_b && i < mesh.ring_size; ++i)
      EXPECT_EQ(mesh.ring_b[i]->length, c.elements * (c.nodes - 1) * 8 * 48);
    sim_mesh_empty(&mesh);
    EXPECT_EQ(mesh.ring_size, 0);
    EXPECT_TRUE(live_vertex_buffers().empty());
  }
}

TEST_F(SimMeshTest, AResolvingResourceGivesTheSixtyFourByteLayout) {
  testing::FieldColourBlocks data;
  ASSERT_TRUE(data.ready());
  SimResourceRecord resource{0, data.record.colour_a};
  sim_mesh_fill(&mesh, 1, 3);
  mesh.definition->resource = &resource;
  sim_mesh_create_buffers(&mesh);
  ASSERT_EQ(mesh.layout, 1);
  EXPECT_EQ(mesh.ring_a[0]->format, sc::kVertexFormat64);
  // One element of three nodes has two links, so each buffer holds 2 * 8 * 64 = 1024 bytes. Index
  // 1 shows that the second buffer of the ring gets the new size as well.
  EXPECT_EQ(mesh.ring_b[1]->length, 2 * 8 * 64);
  frames(1);
  // Only the write pointers of the layout in use are set; the 48-byte pair stays null.
  EXPECT_NE(mesh.write_a64, nullptr);
  EXPECT_NE(mesh.write_b64, nullptr);
  EXPECT_EQ(mesh.write_a48, nullptr);
  EXPECT_EQ(mesh.write_b48, nullptr);
  sim_mesh_empty(&mesh);

  // Switched off, or a stale handle: the 48-byte layout.
  for (int turn = 0; turn < 2; ++turn) {
    sim_mesh_fill(&mesh, 1, 3);
    mesh.definition->resource = &resource;
    // The first turn turns the switch off with a good handle. The switch is put back before the
    // second turn, so there the stale handle alone must bring the 48-byte layout.
    if (turn == 0) sim_layout64_allowed = 0;
    else data.stale_a();
    sim_mesh_create_buffers(&mesh);
    EXPECT_EQ(mesh.layout, 0) << turn;
    frames(1);
    EXPECT_NE(mesh.write_a48, nullptr);
    EXPECT_EQ(mesh.write_a64, nullptr);
    sim_layout64_allowed = sc::kLayout64Allowed;
    sim_mesh_empty(&mesh);
  }
  data.fresh_a();
}

TEST_F(SimMeshTest, WithoutAWorkerEveryUpdateWritesAndUnlocksTheSamePair) {
  sim_mesh_fill(&mesh, 2, 3);
  sim_mesh_create_buffers(&mesh);
  frames(5, 0.5f);
  // No sim_job_finish is called between the updates, so the write index stays on the first pair
  // through all five.
  EXPECT_EQ(mesh.write_index, 0);
  EXPECT_EQ(mesh.ready_index, 0);
  EXPECT_EQ(mesh.job_on_worker, 0);
  EXPECT_EQ(mesh.buffers_locked, 1);  // in name: the pair is unlocked already
  EXPECT_EQ(buffer_is_locked(mesh.ring_a[0]), 0);
  EXPECT_EQ(buffer_is_locked(mesh.ring_b[0]), 0);
  EXPECT_NE(mesh.write_a48, nullptr);
  // Each update ran the loop on every element.
  EXPECT_FLOAT_EQ(mesh.elements[0].orbit_angle, 2.5f);
  EXPECT_FLOAT_EQ(mesh.elements[1].orbit_angle, 2.5f);
}

TEST_F(SimMeshTest, OnlyTheRingsAMeshHasAreLockedAndUnlocked) {
  // Points without links: no second ring to index.
  sim_mesh_fill(&mesh, 3, 1);
  sim_mesh_create_buffers(&mesh);
  ASSERT_EQ(mesh.ring_b, nullptr);
  frames(3, 0.25f);
  EXPECT_NE(mesh.write_a48, nullptr);
  EXPECT_EQ(mesh.write_b48, nullptr);
  EXPECT_FLOAT_EQ(mesh.elements[2].orbit_angle, 0.75f);
  // Finishing clears the lock flag and moves the write index on from 0 to 1, while pair 0 stays
  // the ready one. It must cope with a null second ring here.
  sim_job_finish(&mesh);
  EXPECT_EQ(mesh.buffers_locked, 0);
  EXPECT_EQ(mesh.ready_index, 0);
  EXPECT_EQ(mesh.write_index, 1);
}

TEST_F(SimMeshTest, UpdatesThatMustNotRunLeaveTheMeshAlone) {
  // Single buffer: only a forced update runs.
  sim_mesh_fill(&mesh, 1, 2, 0, 1);
  sim_mesh_create_buffers(&mesh);
  // An unforced update of a single-buffer mesh returns before it picks a buffer, so the write
  // index is still -1 after three frames.
  frames(3, 1.0f);
  EXPECT_EQ(mesh.write_index, -1);
  frames(1, 1.0f, 1);
  EXPECT_EQ(mesh.write_index, 0);
  EXPECT_FLOAT_EQ(mesh.elements[0].orbit_angle, 1.0f);
  // Both enables and force zero.
  mesh.definition->single_buffer = 0;
  // Clearing single_buffer first leaves the two enables as the only reason for the next update to
  // be refused.
  mesh.enabled = mesh.enabled2 = 0;
  frames(1, 1.0f);
  EXPECT_FLOAT_EQ(mesh.elements[0].orbit_angle, 1.0f);
  // One enable is enough: with enabled still zero the angle moves from 1 to 2.
  mesh.enabled2 = 1;
  frames(1, 1.0f);
  EXPECT_FLOAT_EQ(mesh.elements[0].orbit_angle, 2.0f);
  sim_mesh_empty(&mesh);
  // No definition, or no buffers.
  frames(1);
  sim_mesh_fill(&mesh, 1, 2);
  // This mesh has a definition but no rings, and the update leaves both the index and the angle at
  // their start values.
  frames(1, 1.0f);
  EXPECT_EQ(mesh.write_index, -1);
  EXPECT_EQ(mesh.elements[0].orbit_angle, 0.0f);
}

TEST_F(SimMeshTest, AFailedLockSkipsTheUpdateAndUnlocksTheOtherBuffer) {
  sim_mesh_fill(&mesh, 1, 3);
  sim_mesh_create_buffers(&mesh);
  // Taking the memory from the link buffer makes its lock fail while the point buffer can still be
  // locked. The update must then give up as a whole and leave no lock behind.
  vertex_buffer_release_memory(mesh.ring_b[0]);
  frames(1, 1.0f);
  EXPECT_EQ(mesh.buffers_locked, 0);
  EXPECT_EQ(mesh.job_on_worker, 0);
  EXPECT_EQ(buffer_is_locked(mesh.ring_a[0]), 0);
  EXPECT_EQ(mesh.elements[0].orbit_angle, 0.0f);
  // Nothing is outstanding: the join returns at once.
  sim_job_finish(&mesh);
  // With buffers_locked at 0 the finish does not move the index on; after a completed update it
  // would be 1.
  EXPECT_EQ(mesh.write_index, 0);
}

TEST_F(SimMeshTest, ElementsWithABoundsModeAreHeldUntilModeUpdatesAreOn) {
  sim_mesh_fill(&mesh, 2, 2, 1);
  // The fill gives both elements bounds mode 1. Setting the first back to 0 puts a free and a held
  // element in one mesh, so the hold is seen to work per element.
  mesh.elements[0].desc->bounds_mode = 0;
  sim_mesh_create_buffers(&mesh);
  frames(1, 1.0f);
  EXPECT_EQ(mesh.elements_held, 1);
  EXPECT_FLOAT_EQ(mesh.elements[0].orbit_angle, 1.0f);
  EXPECT_EQ(mesh.elements[1].orbit_angle, 0.0f);
  sim_mode_update_enable = 1;
  frames(1, 1.0f);
  EXPECT_EQ(mesh.elements_held, 0);
  // The angle is 1, not 2: time that passed while the element was held is not made up later.
  EXPECT_FLOAT_EQ(mesh.elements[1].orbit_angle, 1.0f);
}

TEST_F(SimMeshTest, ClearingDeletesTheNodesAndReleasesEverythingButTheElements) {
  sim_mesh_fill(&mesh, 2, 4);
  sim_mesh_create_buffers(&mesh);
  frames(2);
  // The pointer is kept because the counts are zero after the clear, and the storage behind it is
  // still inspected below.
  SimElement* elements = mesh.elements;
  sim_mesh_clear(&mesh);
  EXPECT_EQ(mesh.element_count, 0);
  EXPECT_EQ(mesh.quad_count_a, 0);
  EXPECT_EQ(mesh.item_count_b, 0);
  EXPECT_EQ(mesh.ring_size, 0);
  EXPECT_EQ(mesh.definition, nullptr);
  EXPECT_TRUE(live_vertex_buffers().empty());
  // The element storage stays for a rebuild of the same size.
  EXPECT_EQ(mesh.elements, elements);
  EXPECT_EQ(elements[0].nodes.count, 0);
  EXPECT_GE(elements[0].nodes.capacity, 4);
  EXPECT_EQ(elements[1].links.count, 0);
}

TEST_F(SimMeshTest, DestroyingTakesExactlyItsMeshOffTheList) {
  // These two are made with new and never deleted here, because sim_object_destroy takes over a
  // listed mesh and frees it.
  auto* first = new SimMesh;
  auto* second = new SimMesh;
  sim_mesh_fill(first, 1, 2);
  sim_mesh_create_buffers(first);
  sim_mesh_list = {first, second};
  EXPECT_EQ(sim_object_destroy(first), nullptr);
  EXPECT_EQ(sim_mesh_list, std::vector<SimMesh*>{second});
  EXPECT_TRUE(live_vertex_buffers().empty());
  // Not listed (any more): left alone and answered as given.
  EXPECT_EQ(sim_object_destroy(&mesh), &mesh);
  EXPECT_EQ(sim_object_destroy(nullptr), nullptr);
  EXPECT_EQ(sim_mesh_list.size(), 1u);
  // The second mesh was never filled, so destruction must also work without a definition or rings.
  EXPECT_EQ(sim_object_destroy(second), nullptr);
  EXPECT_TRUE(sim_mesh_list.empty());
}

}  // namespace
}  // namespace vantor
