// The scene's animated meshes read from the scene's mesh definition (or the
// default set) into the job mesh: which value goes where, the detail's
// scaling of two integer ranges, entries that make nothing, crossed ranges
// held to their low end and entries outside the definition's data.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "support/log_capture.h"
#include "../scene_fixture.h"
#include "render/api/constants.h"
#include "render/api/scene_meshes.h"
#include "render/api/scene_shape_build.h"
#include "render/sim/sim_constants.h"
#include "render/sim/sim_worker.h"

namespace vantor::testing {
namespace {

namespace rac = render_api_constants;
namespace sc = sim_constants;

// Each test describes a mesh set in memory, runs scene_meshes_create and reads the result back
// from the global sim_job_mesh. params_with supplies an object's parameters, the test wraps them
// in counted entries, and the fixture's name() hangs those on block0, where the create call finds
// them. Elements appear in entry order, so a test can match descriptor i to the entry that made
// it. The job mesh, the detail factor and the random state are all global, so the fixture sets
// them before each test and empties the mesh afterwards.
SimMeshParams params_with(int32_t int3_low, int32_t int3_high) {
  SimMeshParams p{};
  p.origin[0] = 4.0f;
  p.origin[1] = 5.0f;
  p.origin[2] = 6.0f;
  p.flag = 1;
  p.int2_high = 6;
  p.int3[0] = int3_low;
  p.int3[1] = int3_high;
  p.int1[0] = 1;
  p.int1[1] = 3;
  // vector_a gets 1, 2, 3, 4 so that a swapped component would show in the bounds centre.
  for (int i = 0; i < 4; ++i) {
    p.vector_a[i] = 1.0f + float(i);
    p.vector_b[i] = 0.5f;
    p.vector_c[i] = 0.25f;
  }
  p.float4[0] = 2.0f;  // base 2, factor 3: spread 6
  p.float4[1] = 3.0f;
  p.scalar = 0.75f;
  p.triple1[0] = 0.5f;
  p.triple1[1] = 1.5f;
  p.triple2[0] = -1.0f;
  p.triple2[1] = 1.0f;
  return p;
}

class SceneMeshesTest : public SceneTest {
 protected:
  SceneMeshesTest() {
    sim_worker_enabled = 0;
    // A fixed seed makes every draw the build takes from game_random() repeat from run to run.
    mt19937_seed(&game_random(), 17);
    scene_mesh_detail = 1.0f;
  }
  ~SceneMeshesTest() override {
    // The mesh is global, so elements left here would be counted by the next test's element_count
    // check.
    sim_mesh_clear(&sim_job_mesh);
    sim_mesh_free_elements(&sim_job_mesh);
    // This puts back the configured constant, not whatever value the constructor found.
    sim_worker_enabled = sc::kSimWorkerEnabled;
  }
  // The scene of mode 0 names the definition, whose entries are these.
  void name(SceneMeshesDef* def, std::vector<SceneMeshEntry>& entries) {
    // Only the pointer and the count are stored, so the caller's vector must outlive the create
    // call and must not be resized after this.
    def->entries.data = entries.data();
    def->entries.count = uint32_t(entries.size());
    block0.meshes_def = arena.add(def);
  }
  // The index is not checked, so tests assert element_count before they ask for a descriptor.
  const SimElementDesc* desc(int32_t i) const { return sim_job_mesh.elements[i].desc; }
};

TEST_F(SceneMeshesTest, WithoutADefinitionTheDefaultSetIsBuilt) {
  // No name() call comes first, so the scene has no definition of its own to offer.
  scene_meshes_create();
  ASSERT_NE(sim_job_mesh.definition, nullptr);
  EXPECT_EQ(sim_job_mesh.definition->object_count, 1u);
  EXPECT_EQ(sim_job_mesh.definition->resource, nullptr);
  EXPECT_EQ(sim_job_mesh.definition->half_extents[0], rac::kDefaultSetExtent);
  ASSERT_EQ(sim_job_mesh.element_count, 1);
  const SimElementDesc* d = desc(0);
  EXPECT_EQ(d->node_count_range.low, 12);
  EXPECT_EQ(d->node_count_range.high, 24);
  EXPECT_EQ(d->max_links_range.low, 1);
  EXPECT_EQ(d->max_links_range.high, 4);
  EXPECT_EQ(d->attach_links_range.low, 0);
  EXPECT_EQ(d->attach_links_range.high, 8);
  EXPECT_EQ(d->half_extents[1], rac::kDefaultSetExtent);
  EXPECT_EQ(d->sprite_scale.x, rac::kDefaultSetVectorB[0]);
  EXPECT_EQ(d->link_reach, rac::kShapeDetailThreshold);
  EXPECT_EQ(d->density_range.value, 0.0f) << "left as constructed: the node count decides";
  EXPECT_GT(sim_job_mesh.quad_count_a, 0);
  EXPECT_GT(sim_job_mesh.item_count_b, 0);
}

TEST_F(SceneMeshesTest, EveryEntryMakesItsObjectsFromItsParametersInOrder) {
  SimMeshParams p = params_with(10, 20);
  SimMeshParams q = params_with(10, 13);
  // Origin 9 instead of 4 marks the objects made from q, because origin[0] ends up in
  // half_extents[0].
  q.origin[0] = 9.0f;
  // The counts add up to 3 + 0 + 2 = 5 objects. The last entry asks for four but has an empty
  // handle, so it adds none.
  std::vector<SceneMeshEntry> entries = {{3, arena.add(&p)}, {0, arena.add(&p)}, {2, arena.add(&q)},
                                         {4, DataHandle{}}};
  SceneMeshesDef def;
  def.vector[0] = 7.0f;
  const float radius = 1.5f;
  // The radius is copied as a bit pattern, since the build reads this word back as a float. It
  // must come out as centre_radius 1.5.
  std::memcpy(&def.set_words[0], &radius, 4);
  name(&def, entries);
  scene_mesh_detail = 0.5f;
  scene_meshes_create();
  ASSERT_EQ(sim_job_mesh.element_count, 5);
  const SimMeshDef* set = sim_job_mesh.definition;
  EXPECT_EQ(set->object_count, 5u);
  EXPECT_EQ(set->centre_radius, 1.5f);
  EXPECT_EQ(set->spare[0], 7.0f);
  EXPECT_EQ(set->resource, &set->resource_copy);
  struct Want {
    float half_x;
    int32_t node_high;
  } want[] = {{4, 15}, {4, 15}, {4, 15}, {9, 11}, {9, 11}};  // 10 + trunc(10 x 0.5), 10 + trunc(3 x 0.5)
  for (int32_t i = 0; i < 5; ++i) {
    const SimElementDesc* d = desc(i);
    EXPECT_EQ(d->half_extents[0], want[i].half_x) << i;
    EXPECT_EQ(d->node_count_range.low, 10);
    EXPECT_EQ(d->node_count_range.high, want[i].node_high) << i;
    EXPECT_EQ(d->attach_links_range.low, 1);
    // The attachments' high end stays at 6 although the detail is 0.5, as only the node and link
    // ranges are scaled.
    EXPECT_EQ(d->attach_links_range.high, 6);
    // The link range is 1 to 3, so its spread of 2 is halved and the high end becomes 1 + 1 = 2.
    EXPECT_EQ(d->max_links_range.high, 1 + int32_t(2 * 0.5f));
    EXPECT_EQ(d->brightness_range.base, 2.0f);
    EXPECT_EQ(d->brightness_range.spread, 6.0f) << "the high end is base x factor";
    // Vector A, moved by the set's radius in a random direction.
    const float dx = d->bounds_centre.x - 1.0f, dy = d->bounds_centre.y - 2.0f, dz = d->bounds_centre.z - 3.0f;
    // The direction is random but the length is not, so only the distance from vector_a is
    // compared, with room for rounding.
    EXPECT_NEAR(std::sqrt(dx * dx + dy * dy + dz * dz), 1.5f, 1e-4f) << i;
    EXPECT_EQ(d->link_reach, 0.75f);
    EXPECT_EQ(d->frame_enabled, 1);
    EXPECT_EQ(d->wander_rate_range.steps, rac::kMeshTripleThird);
    EXPECT_EQ(d->wander_offset_range.low, -1.0f);
  }
}

TEST_F(SceneMeshesTest, CrossedOrNegativelyScaledIntegerRangesGiveTheirLowEnd) {
  struct Case {
    // In the last case the span is 4294967294, more than an int32_t can hold, yet the high end
    // must still come out as 2147483647. With detail -1 the range 5 to 15 would end at 5 - 10 =
    // -5, so it is held at 5.
    int32_t low, high;
    float detail;
    int32_t int2_high;
    int32_t want_high, want_attach_high;
  } cases[] = {
      {20, 10, 1.0f, 6, 20, 6},       // crossed: held at the low end
      {5, 15, -1.0f, 6, 5, 6},        // a negative detail
      {5, 8, 1.0f, -5, 8, 1},         // the attachments' high end below 1
      {-2147483647, 2147483647, 1.0f, 2, 2147483647, 2},
  };
  for (const Case& c : cases) {
    SimMeshParams p = params_with(c.low, c.high);
    p.int1[0] = p.int1[1] = 0;  // no links: a cloud of any size stays cheap
    p.int2_high = c.int2_high;
    std::vector<SceneMeshEntry> entries = {{1, arena.add(&p)}};
    SceneMeshesDef def;
    // def and entries live for one round only, so the scene must be pointed at the new pair each
    // time.
    name(&def, entries);
    scene_mesh_detail = c.detail;
    // Elements of the previous case are dropped first, so that a count of 1 can only come from
    // this one.
    sim_mesh_clear(&sim_job_mesh);
    scene_meshes_create();
    ASSERT_EQ(sim_job_mesh.element_count, 1) << c.low;
    EXPECT_EQ(desc(0)->node_count_range.high, c.want_high) << c.low << " " << c.high;
    // The drawn value is checked as well as the range, because an overflowing spread could wrap to
    // a number below the low end.
    EXPECT_GE(desc(0)->node_count_range.value, c.low) << "never a wrapped draw";
    EXPECT_EQ(desc(0)->attach_links_range.high, c.want_attach_high);
  }
}

TEST_F(SceneMeshesTest, ADefinitionThatMakesNothingIsNotInstalled) {
  SimMeshParams p = params_with(4, 6);
  // These are the two ways to make nothing: a count of zero with good parameters, and a count of
  // two with an empty handle. Unlike a scene with no definition, this one does not fall back to
  // the default set.
  std::vector<SceneMeshEntry> entries = {{0, arena.add(&p)}, {2, DataHandle{}}};
  SceneMeshesDef def;
  name(&def, entries);
  scene_meshes_create();
  EXPECT_EQ(sim_job_mesh.definition, nullptr);
  EXPECT_EQ(sim_job_mesh.element_count, 0);
}

TEST_F(SceneMeshesTest, ALoadedDefinitionsEntriesOutsideItsLoadedDataAreNotRead) {
  SimMeshParams p = params_with(4, 6);
  std::vector<SceneMeshEntry> entries = {{1, arena.add(&p)}};
  SceneMeshesDef def;
  name(&def, entries);
  // The definition's block now reads as loaded from a file, while its
  // entry array lies in no array the loader filled.
  SchemaType type{};
  arena.block(block0.meshes_def).type = &type;
  // The capture has to exist before the create call, which writes the line checked below.
  LogCapture log;
  scene_meshes_create();
  EXPECT_EQ(sim_job_mesh.element_count, 0);
  EXPECT_NE(log.take().find("1 entries are not all in its data; 0 are read"), std::string::npos);
  // type is a local, so the block must let go of its address before the test body ends.
  arena.block(block0.meshes_def).type = nullptr;
}

}  // namespace
}  // namespace vantor::testing
