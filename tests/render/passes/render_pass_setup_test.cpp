// The play field's render set-up over the recording device: the mesh and
// outline the field builds, the buffer pairs by count, the simulated mesh
// made once, the runs without a field, the workers primed from the second
// run on; and the random factors and anchors the mesh is given, draw by
// draw.
#include "render/passes/render_pass_setup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../api_fixture.h"
#include "../mesh_fixture.h"
#include "../world_fixture.h"
#include "platform/maths/random.h"
#include "platform/system/layer_constants.h"
#include "render/api/buffers.h"
#include "render/api/frame_step.h"
#include "render/passes/constants.h"
#include "render/passes/falloff_slots.h"
#include "render/passes/render_workers.h"
#include "render/passes/vb_holder.h"
#include "render/sim/sim_mesh.h"
#include "shapes/kinds/shaped_kind_default.h"

namespace vantor {
namespace {

namespace wc = worker_constants;

// A field whose mesh is a copy of the square field's, with or without its
// faces, and two outline segments.
class SquareShape : public ShapedKindDefault {
 public:
  SquareShape() : ShapedKindDefault(10.0f, 10.0f, 1.0f) {}
  void append_edge_records(std::vector<ShapeEdgeRecord>& list) override {
    list.push_back(ShapeEdgeRecord{});
    list.push_back(ShapeEdgeRecord{});
  }
  // The arrays come from new[] and pass to the caller through the out parameters; this class keeps
  // no pointer to them and frees none. The square field is a local, so whatever points into it has
  // to be moved over to the new nodes before the method returns.
  void build_mesh(ShapePartRecord** records, ShapeLinkRecord** links, ShapeTriangleRecord**, ShapeQuadRecord** cells,
                  int32_t* record_count, int32_t* link_count, int32_t*, int32_t* cell_count, bool) override {
    ++builds;
    const testing::SquareField square(false);
    auto* nodes = new ShapePartRecord[square.nodes.size()];
    for (size_t i = 0; i < square.nodes.size(); ++i) nodes[i] = square.nodes[i];
    auto* l = new ShapeLinkRecord[square.links.size()];
    // Subtracting the start of the square's nodes turns an end point into an index, and adding
    // that index to nodes gives the same node in the copy: a link ending at the square's node 3
    // ends at nodes + 3. A plain copy of the link would point into the square after it is gone.
    for (size_t i = 0; i < square.links.size(); ++i)
      l[i] = ShapeLinkRecord{nodes + (square.links[i].point_a - square.nodes.data()),
                             nodes + (square.links[i].point_b - square.nodes.data()), 0.0f, 0.0f, 0};
    *records = nodes;
    *links = l;
    *record_count = int32_t(square.nodes.size());
    *link_count = int32_t(square.links.size());
    *cells = nullptr;
    *cell_count = 0;
    if (with_faces) {
      *cells = new ShapeQuadRecord[square.faces.size()];
      for (size_t i = 0; i < square.faces.size(); ++i) {
        const ShapeQuadRecord& f = square.faces[i];
        const ShapePartRecord* base = square.nodes.data();
        (*cells)[i] = ShapeQuadRecord{nodes + (f.corner0 - base), nodes + (f.corner1 - base),
                                      nodes + (f.corner2 - base), nodes + (f.corner3 - base)};
      }
      *cell_count = int32_t(square.faces.size());
    }
  }
  int builds = 0;
  bool with_faces = true;
};

// Fixture with the workers disabled, so that the passes run on the calling thread, and with the
// globals it changes put back afterwards. The shape's simulated mesh outlasts a single run, so the
// fixture has to destroy it by hand.
class RenderPassSetupTest : public ApiTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(blocks.ready());
    render_play_source_set(&play);
    // The set-up counts its runs in a global, and the first run behaves differently from the later
    // ones. Starting from 0 makes the first call in a test a true first run, whatever ran before.
    setup_count_before = field_setup_count;
    field_setup_count = 0;
    render_workers_enabled = 0;
    render_workers_create();
    mt19937_seed(&game_random(), 21);
  }
  void TearDown() override {
    // The order matters: an open launch still uses the mesh and the locked buffers, so it is
    // joined before they are released, and the release needs the holder arrays that the stop
    // frees.
    render_worker_wait_idle();
    play_field_render_release(1);
    render_workers_stop();
    render_workers_enabled = wc::kRenderWorkersEnabled;
    render_play_source_set(nullptr);
    play_field_shape = nullptr;
    shape.sim_object = sim_object_destroy(shape.sim_object);
    field_setup_count = setup_count_before;
    game_random_init();
  }

  testing::FieldColourBlocks blocks;
  testing::FakePlaySource play;
  SquareShape shape;
  int32_t setup_count_before = 0;
};

// The rows depend on their order, since a run starts from what the row before it left behind. The
// last row therefore also shows that a run without a field drops the previous field's mesh and
// buffers.
TEST_F(RenderPassSetupTest, EachRunReleasesTheLastFieldAndBuildsTheCurrentOne) {
  struct Run {
    const char* name;
    bool field, faces;
    int32_t nodes, links, faces_made;
    bool primed;  // a launch left open for the next frame's join
  } runs[] = {
      {"the first run neither waits nor primes", true, true, 6, 7, 2, false},
      {"the second primes the workers", true, true, 6, 7, 2, true},
      {"no faces: their pair stays empty", true, false, 6, 7, 0, true},
      {"no field: nothing but the waves", false, true, 0, 0, 0, false},
  };
  SimMesh* simulated = nullptr;
  int32_t count = 0;
  for (const Run& r : runs) {
    SCOPED_TRACE(r.name);
    shape.with_faces = r.faces;
    play_field_shape = r.field ? &shape : nullptr;
    // Closes the launch that the previous run primed, so the active flag read below tells what
    // this run did.
    render_worker_wait_idle();
    play_field_render_setup();
    EXPECT_EQ(field_setup_count, ++count);
    EXPECT_EQ(mesh_node_count, r.nodes);
    EXPECT_EQ(mesh_link_count, r.links);
    EXPECT_EQ(mesh_face_count, r.faces_made);
    EXPECT_EQ(mesh_nodes == nullptr, r.nodes == 0);
    EXPECT_EQ(field_segments.size(), r.field ? 2u : 0u);
    for (int e = 0; e < 2; ++e) {
      EXPECT_EQ(link_buffers[e] != nullptr, r.links > 0) << e;
      EXPECT_EQ(face_buffers[e] != nullptr, r.faces_made > 0) << e;
      EXPECT_EQ(anchor_buffers[e] != nullptr, mesh_anchor_count > 0) << e;
    }
    // Every node of the square field ends a link: six anchors.
    EXPECT_EQ(mesh_anchor_count, r.nodes);
    // The faces' counts stay from the last field that had faces.
    EXPECT_EQ(face_buffer_counts[0], 2);
    EXPECT_EQ(face_buffer_counts[1], 2);
    EXPECT_EQ(render_passes_active_get(), r.primed ? 1 : 0);
    // The simulated mesh is made once for the shape and kept.
    if (r.field) {
      ASSERT_NE(shape.sim_object, nullptr);
      if (simulated) {
        EXPECT_EQ(shape.sim_object, simulated);
      }
      simulated = shape.sim_object;
    }
  }
  EXPECT_EQ(shape.builds, 3);
}

// The test replays the generator: it copies the state before the call and takes the same words
// from the copy in the expected order. One draw too many, too few or out of place shifts the words
// after it and fails the later checks.
TEST_F(RenderPassSetupTest, TheRandomFactorsAndAnchorsComeDrawByDrawInTheirOrder) {
  blocks.node_style.node_brightness_spread = 0.5f;
  blocks.node_style.kind0_size_spread = 0.25f;
  blocks.node_style.kind0_brightness_spread = 0.125f;
  blocks.node_style.kind1_size_spread = 2.0f;
  blocks.node_style.kind1_brightness_spread = 4.0f;
  blocks.colour_b.width_spread = 0.75f;
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> links;
    std::vector<int32_t> classes;
    bool falloff_in_force;
    std::vector<int> anchored;  // nodes with an anchor, in node order
  } cases[] = {
      {"a node on no link has no anchor", {{0, 1}, {1, 2}}, {0, 1}, false, {0, 1, 2}},
      {"a link to itself gives one anchor", {{3, 3}, {0, 3}}, {1, 0}, false, {0, 3}},
      {"no links: no anchors", {}, {}, false, {}},
      {"a colour other than 0 and 1 draws no spreads", {{4, 5}}, {2}, true, {4, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<ShapePartRecord> nodes(6);
    // 7 is a marker: without a falloff record in force the call overwrites the two inputs with 1
    // and 0, and with one in force it leaves them alone.
    for (ShapePartRecord& n : nodes) n.step_input[0] = n.step_input[1] = 7.0f;
    std::vector<ShapeLinkRecord> links;
    for (size_t j = 0; j < c.links.size(); ++j)
      links.push_back(
          ShapeLinkRecord{&nodes[size_t(c.links[j].first)], &nodes[size_t(c.links[j].second)], 0, 0, c.classes[j]});
    mesh_nodes = nodes.data();
    mesh_node_count = 6;
    mesh_links = links.empty() ? nullptr : links.data();
    mesh_link_count = int32_t(links.size());
    GridWave in_force;
    active_falloff_record = c.falloff_in_force ? &in_force : nullptr;
    RandomMt19937 g = game_random();
    auto unit = [&g] { return random_signed_fraction(mt19937_next(&g)); };
    field_mesh_randomise(mesh_colour_block_b(), mesh_node_style_block());

    // Nodes: brightness, then the phase of a node's first link.
    size_t anchor = 0;
    // In the first case the six nodes take 6 words for brightness and the three linked ones 3 more
    // for the phase, in between rather than afterwards. The two links then take 2 words each and
    // the three anchors 2 each, so the call draws 9 + 4 + 6 = 19 words.
    for (int i = 0; i < 6; ++i) {
      EXPECT_EQ(nodes[size_t(i)].tag, uint32_t(i));
      EXPECT_EQ(nodes[size_t(i)].step_input[0], c.falloff_in_force ? 7.0f : 1.0f);
      EXPECT_EQ(nodes[size_t(i)].step_input[1], c.falloff_in_force ? 7.0f : 0.0f);
      EXPECT_FLOAT_EQ(nodes[size_t(i)].gain, std::fma(0.5f, unit(), 1.0f)) << i;
      if (anchor < c.anchored.size() && c.anchored[anchor] == i) {
        ASSERT_LT(anchor, size_t(mesh_anchor_count));
        EXPECT_EQ(mesh_anchors[anchor].node, &nodes[size_t(i)]);
        EXPECT_FLOAT_EQ(mesh_anchors[anchor].phase, float(mt19937_next(&g)) * kWordToUnit);
        ++anchor;
      }
    }
    EXPECT_EQ(mesh_anchor_count, int32_t(c.anchored.size()));
    for (const ShapeLinkRecord& l : links) {
      EXPECT_FLOAT_EQ(l.width_factor, std::fma(0.75f, unit(), 1.0f));
      EXPECT_FLOAT_EQ(l.second_factor, std::fma(0.75f, unit(), 1.0f));
    }
    for (int32_t k = 0; k < mesh_anchor_count; ++k) {
      const MeshAnchor& a = mesh_anchors[k];
      // No word is taken from the copy here, which keeps it in step with the generator when a kind
      // has no spreads.
      if (a.kind > 1) {
        EXPECT_EQ(a.size_spread, 0.0f);
        EXPECT_EQ(a.brightness_spread, 0.0f);
        continue;
      }
      const float size = a.kind == 0 ? 0.25f : 2.0f, bright = a.kind == 0 ? 0.125f : 4.0f;
      EXPECT_FLOAT_EQ(a.size_spread, size * unit());
      EXPECT_FLOAT_EQ(a.brightness_spread, bright * unit());
    }
    // Nothing more was drawn.
    EXPECT_EQ(mt19937_next(&game_random()), mt19937_next(&g));
    for (int e = 0; e < 2; ++e) EXPECT_EQ(anchor_buffers[e] != nullptr, mesh_anchor_count > 0);
    render_worker_wait_idle();
    // The nodes and links belong to the local vectors. Clearing the pointers first keeps the
    // release from freeing memory it does not own; the anchors were made by the call and stay for
    // the release to free.
    mesh_nodes = nullptr;
    mesh_links = nullptr;
    play_field_render_release(1);
    active_falloff_record = nullptr;
  }
}

}  // namespace
}  // namespace vantor
