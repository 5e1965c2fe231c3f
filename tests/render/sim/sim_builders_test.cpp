// The simulated mesh builders on the recording device: a build from a
// definition, the listed meshes, the play field's ambient mesh by the
// field's kind, the element array's resize, the description redraw and the
// two status queries.
#include <gtest/gtest.h>

#include <cstring>

#include "../api_fixture.h"
#include "core/bases/shaped_kind.h"
#include "render/api/constants.h"
#include "render/api/scene_setup.h"
#include "render/sim/sim_constants.h"
#include "render/sim/sim_mesh.h"
#include "render/sim/sim_worker.h"
#include "shapes/kinds/shaped_kind_default.h"

namespace vantor {
namespace {

namespace sc = sim_constants;

// The value and both limits are the same number, and the float ranges have a last term of zero, so
// a redraw during the build should leave the requested figures alone. The caller takes over the
// heap object, normally by putting it in a definition.
SimElementDesc* small_cloud(int32_t nodes) {
  auto* d = new SimElementDesc;
  sim_element_desc_init(d);
  for (int k = 0; k < 3; ++k) d->half_extents[k] = 3.0f;
  d->node_count_range = RandomRangeInt{nodes, nodes, nodes};
  d->max_links_range = RandomRangeInt{2, 2, 2};
  d->brightness_range = RandomRangeFloat{1.0f, 1.0f, 0.0f};
  d->size_range = RandomRangeFloat{1.0f, 1.0f, 0.0f};
  return d;
}

// Builds a heap definition with one description per listed number. The resize secures room and the
// count is raised separately, so the resize must come first. For {6, 5, 4} it asks for room for 1,
// 2, then 3 entries, and the count ends at 3.
SimMeshDef* definition_of(std::initializer_list<int32_t> clouds) {
  auto* d = new SimMeshDef;
  sim_mesh_def_construct(d);
  for (int32_t n : clouds) {
    pow2_array_resize(&d->descs, d->descs.count + 1);
    d->descs.data[d->descs.count++] = small_cloud(n);
  }
  return d;
}

// A field whose kind word the test chooses, counting how often it is asked.
class KindField : public ShapedKindDefault {
 public:
  // The shape's dimensions are arbitrary here; the tests read the kind and the number of times it
  // was asked for.
  explicit KindField(int32_t kind) : ShapedKindDefault(20.0f, 10.0f, 4.0f), kind_(kind) {}
  int32_t get_kind() const override {
    ++asked;
    return kind_;
  }
  // Mutable because get_kind is const and still has to count its calls.
  mutable int asked = 0;

 private:
  int32_t kind_;
};

// With the worker switched off, updates run inline, so a test can check a mesh's indices straight
// after the build without waiting. The fixed seed makes the generated clouds repeat from run to
// run.
class SimBuildersTest : public ApiTest {
 protected:
  SimBuildersTest() {
    sim_worker_enabled = 0;
    mt19937_seed(&game_random(), 31);
  }
  // The loop ends because destroying an object also takes it off the list, so tests may leave
  // listed meshes behind. The fixture's own mesh was never listed and is emptied by hand, then the
  // globals go back to their defaults for the next test.
  ~SimBuildersTest() override {
    while (!sim_mesh_list.empty()) (void)sim_object_destroy(sim_mesh_list.back());
    sim_mesh_clear(&mesh);
    sim_mesh_free_elements(&mesh);
    play_field_shape = nullptr;
    sim_worker_enabled = sc::kSimWorkerEnabled;
  }
  SimMesh mesh;
};

TEST_F(SimBuildersTest, ABuildGeneratesEveryElementCountsItAndPrimesTheRing) {
  SimMeshDef* d = definition_of({6, 5, 4});
  SimElementDesc* first = d->descs.data[0];
  ASSERT_EQ(sim_mesh_build(&mesh, d), 1);
  EXPECT_EQ(mesh.definition, d);
  ASSERT_EQ(mesh.element_count, 3);
  // Capacity is rounded up to a power of two, so three elements occupy room for four.
  EXPECT_EQ(mesh.element_capacity, 4);
  EXPECT_EQ(mesh.elements[0].desc, first);
  int32_t nodes = 0, links = 0;
  for (int32_t i = 0; i < 3; ++i) {
    nodes += mesh.elements[i].nodes.count;
    links += mesh.elements[i].links.count;
  }
  EXPECT_EQ(mesh.quad_count_a, nodes);
  EXPECT_EQ(mesh.item_count_b, links);
  ASSERT_EQ(mesh.ring_size, 2);
  // Four vertices for each node and eight for each link: 15 nodes, for example, give 60 vertices
  // of kVertexSize48 bytes. Ring A is sized from the nodes and ring B from the links.
  EXPECT_EQ(mesh.ring_a[0]->length, nodes * 4 * int32_t(sc::kVertexSize48));
  EXPECT_EQ(mesh.ring_b[1]->length, links * 8 * int32_t(sc::kVertexSize48));
  // Primed by the forced update: inline, the written pair is the ready one.
  EXPECT_EQ(mesh.write_index, 0);
  EXPECT_EQ(mesh.ready_index, 0);
  EXPECT_EQ(sim_mesh_buffers_ready(&mesh), 1u);

  // A second build of the same size keeps the element storage; the
  // first definition goes, the elements take the new descriptions.
  SimElement* storage = mesh.elements;
  // Three descriptions again fit the capacity of four, so the element pointer can stay the same.
  // From the next build on, d and first must not be read.
  SimMeshDef* again = definition_of({3, 3, 3});
  ASSERT_EQ(sim_mesh_build(&mesh, again), 1);
  EXPECT_EQ(mesh.definition, again);
  EXPECT_EQ(mesh.elements, storage);
  EXPECT_EQ(mesh.element_count, 3);
  EXPECT_EQ(mesh.elements[1].desc, again->descs.data[1]);

  // No descriptions: nothing changes, the definition stays the caller's.
  SimMeshDef empty;
  // This definition can live on the stack because a build that returns 0 does not take ownership.
  sim_mesh_def_construct(&empty);
  EXPECT_EQ(sim_mesh_build(&mesh, &empty), 0);
  EXPECT_EQ(mesh.definition, again);
}

TEST_F(SimBuildersTest, ACreatedMeshIsListedEvenWhenItsBuildMadeNothing) {
  SimMesh* built = sim_mesh_create(definition_of({4}));
  auto* none = new SimMeshDef;
  sim_mesh_def_construct(none);
  SimMesh* empty = sim_mesh_create(none);
  ASSERT_EQ(sim_mesh_list.size(), 2u);
  EXPECT_EQ(sim_mesh_list[0], built);
  EXPECT_EQ(sim_mesh_list[1], empty);
  // The refused definition was not stored in the mesh, which is why the test itself deletes it
  // below. The empty mesh stays listed and is destroyed by the fixture.
  EXPECT_EQ(empty->definition, nullptr);
  EXPECT_EQ(sim_mesh_buffers_ready(empty), 0u);
  delete none;
  EXPECT_EQ(sim_object_destroy(built), nullptr);
  EXPECT_EQ(sim_mesh_list.size(), 1u);
}

// The expected number of get_kind calls shows the order of the choice: kind 4 is settled by the
// first call, kind 9 by the second, and 13 matches neither, so it falls through to the default
// after two. Without a field nothing is asked.
TEST_F(SimBuildersTest, TheFieldMeshTakesItsDensityAndLinksByTheFieldsKind) {
  struct Case {
    int32_t kind;  // -1: no play field
    float density;
    int32_t links;
    int asked;
  } cases[] = {
      {-1, sc::kFieldDensityOther, sc::kFieldLinksOther, 0},
      {4, sc::kFieldDensityKind4, sc::kFieldLinksKind4, 1},
      {9, sc::kFieldDensityKind9, sc::kFieldLinksKind9, 2},
      {13, sc::kFieldDensityOther, sc::kFieldLinksOther, 2},
  };
  for (const Case& c : cases) {
    KindField field(c.kind);
    // The global points at a local of this loop pass, so it is cleared right after the creation,
    // before an assertion can leave the test.
    play_field_shape = c.kind < 0 ? nullptr : &field;
    SimMesh* m = sim_field_mesh_create();
    play_field_shape = nullptr;
    ASSERT_EQ(m->element_count, 1) << c.kind;
    const SimElementDesc* d = m->elements[0].desc;
    EXPECT_EQ(d->bounds_mode, sc::kBoundsFree);
    EXPECT_EQ(d->density_range.value, c.density) << c.kind;
    EXPECT_EQ(d->max_links_range.high, c.links) << c.kind;
    EXPECT_EQ(field.asked, c.asked) << c.kind;
    EXPECT_EQ(m->definition->use_game_depth, 0);
    // The detail is above both thresholds: it wanders and pulses.
    EXPECT_EQ(d->wander_enabled, 1);
    EXPECT_EQ(m->definition->single_buffer, 0);
    (void)sim_object_destroy(m);
  }
  // At a low detail: neither, and a ring of one pair.
  sim_detail_level = 0.0f;
  SimMesh* low = sim_field_mesh_create();
  EXPECT_EQ(low->definition->single_buffer, 1);
  EXPECT_EQ(low->elements[0].desc->pulse_modulation_enabled, 0);
  // The detail level is a global that the fixture does not restore, so it is put back here.
  sim_detail_level = render_api_constants::kSimDetailLevel;
}

TEST_F(SimBuildersTest, TheElementArrayGrowsByPowersOfTwoAndMovesItsElements) {
  sim_element_array_resize(&mesh, 4);
  ASSERT_EQ(mesh.element_capacity, 4);
  for (int32_t i = 0; i < 4; ++i) {
    mesh.elements[i].desc = small_cloud(1);
    mesh.elements[i].orbit_rate = float(i);
    // Asking for 3 gives a capacity of 4, which marks the array so that the move can be checked
    // after the resize. The count stays zero, as no nodes are filled in.
    pow2_array_resize(&mesh.elements[i].nodes, 3);
    mesh.elements[i].nodes.count = 0;
  }
  SimElementDesc* kept = mesh.elements[3].desc;
  // A fifth element does not fit in four, so the capacity doubles to 8 and the elements move to
  // new storage.
  sim_element_array_resize(&mesh, 5);
  ASSERT_EQ(mesh.element_capacity, 8);
  for (int32_t i = 0; i < 4; ++i) {
    EXPECT_EQ(mesh.elements[i].orbit_rate, float(i));
    EXPECT_EQ(mesh.elements[i].nodes.capacity, 4) << "a node array of its own";
  }
  EXPECT_EQ(mesh.elements[3].desc, kept) << "the description moved with its element";
  for (int32_t i = 4; i < 8; ++i) {
    EXPECT_EQ(mesh.elements[i].desc, nullptr);
    EXPECT_EQ(mesh.elements[i].nodes.capacity, 0);
  }
  // Down to 2: the first two kept, the rest destroyed with their descriptions.
  mesh.element_count = 5;
  // The count was set to 5 beforehand, so the shrink has to cut it to 2 along with the capacity.
  sim_element_array_resize(&mesh, 2);
  EXPECT_EQ(mesh.element_capacity, 2);
  EXPECT_EQ(mesh.element_count, 2);
  EXPECT_EQ(mesh.elements[1].orbit_rate, 1.0f);
  mesh.element_count = 0;
}

// Thirteen is eight float ranges, two triples and three integer ranges, at one generator word
// each. The last two entries of the float list are the pulse ranges, which must keep their values.
TEST_F(SimBuildersTest, TheRedrawTakesThirteenRecordsAndLeavesThePulseRanges) {
  SimElementDesc d;
  sim_element_desc_init(&d);
  RandomRangeFloat* floats[] = {&d.density_range, &d.spin_rate_range, &d.orbit_rate_range, &d.brightness_range,
                                &d.size_range, &d.link_brightness_range, &d.link_end_width_range,
                                &d.link_middle_width_range, &d.pulse_rate_range, &d.pulse_amplitude_range};
  // The first member is the current value. -9 lies well outside what these ranges can yield, so a
  // value still at -9 was not redrawn.
  for (RandomRangeFloat* r : floats) *r = RandomRangeFloat{-9.0f, 1.0f, 1.0f};
  d.wander_rate_range = RandomTripleFloat{-9.0f, 0.0f, 4.0f, 1.0f};
  d.wander_offset_range = RandomTripleFloat{-9.0f, 0.0f, 4.0f, 1.0f};
  d.max_links_range = RandomRangeInt{-9, 0, 5};
  d.attach_links_range = RandomRangeInt{-9, 0, 5};
  d.node_count_range = RandomRangeInt{-9, 0, 5};
  RandomMt19937 g;
  mt19937_seed(&g, 12);
  // A copy of the generator, advanced by hand thirteen times, must end in the same state as the
  // one used by the redraw; one draw more or less would show.
  RandomMt19937 ref = g;
  sim_desc_redraw(&d, &g);
  for (int i = 0; i < 13; ++i) (void)mt19937_next(&ref);
  EXPECT_EQ(std::memcmp(&ref, &g, sizeof g), 0) << "thirteen words";
  for (int i = 0; i < 8; ++i) EXPECT_NE(floats[i]->value, -9.0f) << i;
  EXPECT_EQ(d.pulse_rate_range.value, -9.0f);
  EXPECT_EQ(d.pulse_amplitude_range.value, -9.0f);
  EXPECT_NE(d.node_count_range.value, -9);
}

TEST_F(SimBuildersTest, TheStatusQueriesReadTheRingsAndTheJobMeshsLock) {
  struct Case {
    int32_t ring;
    bool a, b, second_b_null;
    uint32_t want;
  } cases[] = {
      {0, false, false, false, 0},  // no buffers
      {2, true, false, false, 1},   // ring B not allocated: ready
      {2, true, true, true, 0},     // ring B's second handle missing
      {2, true, true, false, 1},
      {2, false, true, false, 1},   // no ring A alone is no failure
  };
  // Made-up addresses that stand for present buffers: the query may compare them with null but
  // must not follow them.
  VertexBuffer* handles_a[2] = {reinterpret_cast<VertexBuffer*>(0x10), reinterpret_cast<VertexBuffer*>(0x20)};
  for (const Case& c : cases) {
    VertexBuffer* handles_b[2] = {reinterpret_cast<VertexBuffer*>(0x30),
                                  c.second_b_null ? nullptr : reinterpret_cast<VertexBuffer*>(0x40)};
    SimMesh m;
    m.ring_size = c.ring;
    m.ring_a = c.a ? handles_a : nullptr;
    m.ring_b = c.b ? handles_b : nullptr;
    EXPECT_EQ(sim_mesh_buffers_ready(&m), c.want) << c.ring << c.a << c.b << c.second_b_null;
    // The handle arrays are locals that the mesh does not own, so they are detached before m goes
    // out of scope.
    m.ring_a = m.ring_b = nullptr;
    m.ring_size = 0;
  }
  // The pending query follows the lock flag of the shared job mesh; clearing it again also leaves
  // that global unlocked for later tests.
  sim_job_mesh.buffers_locked = 1;
  EXPECT_EQ(sim_job_pending(), 1);
  sim_job_mesh.buffers_locked = 0;
  EXPECT_EQ(sim_job_pending(), 0);
}

}  // namespace
}  // namespace vantor
