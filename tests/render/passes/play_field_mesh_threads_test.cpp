// The play-field mesh of a 1,200-node field, set up from one seed and run
// once on the two render-pass workers and once inline on the main thread
// (where each launch runs the passes twice): the three vertex streams the
// last launch wrote are byte for byte the same (but for the word the
// ribbons leave alone); and the ribbons take the fade the launch found.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "../api_fixture.h"
#include "../mesh_fixture.h"
#include "platform/maths/random.h"
#include "render/api/frame_step.h"
#include "render/device/gpu_ring.h"
#include "render/passes/constants.h"
#include "render/passes/mesh_geometry_pass.h"
#include "render/passes/render_pass_setup.h"
#include "render/passes/render_workers.h"
#include "render/sim/sim_mesh.h"
#include "shapes/kinds/shaped_kind_default.h"

namespace vantor {
namespace {

namespace wc = worker_constants;

constexpr uint32_t kSeed = 1234;
constexpr int kInlineFrames = 40;

struct Streams {
  std::vector<uint8_t> links, anchors, faces;
  int32_t nodes = 0;
};

// The stream's bytes; skip_word: a word the stream leaves as the memory
// held it (the ribbons' word 7), taken as zero.
std::vector<uint8_t> bytes_of(const void* out, int32_t count, int skip_word = -1) {
  const auto* p = static_cast<const uint8_t*>(out);
  if (!p) return {};
  std::vector<uint8_t> b(p, p + size_t(count) * wc::kMeshQuadBytes);
  if (skip_word >= 0)
    for (size_t v = 0; v < b.size(); v += wc::kMeshVertexBytes) std::memset(&b[v + 4 * size_t(skip_word)], 0, 4);
  return b;
}

class PlayFieldMeshThreads : public ApiTest {
 protected:
  void TearDown() override {
    render_workers_enabled = wc::kRenderWorkersEnabled;
    ribbon_width_scale.store(0.0f);
  }

  // A fresh set-up from the seed, then the frames, on the workers or inline,
  // each launched with the mesh's fade at `fade`. With `drawn_fade` at 0 or
  // more, each launch holds its phase and the fade is eased to it before the
  // phase opens, as the mesh draw does while a phase may run.
  Streams run(bool threaded, int frames, float fade = 1.0f, float drawn_fade = -1.0f) {
    ShapedKindDefault field(25.0f, 12.0f, 1.0f);
    play_field_shape = &field;
    step_length = 1.0f / 60.0f;
    ribbon_width_scale.store(fade);
    const int32_t setups = field_setup_count;
    field_setup_count = 0;
    mt19937_seed(&game_random(), kSeed);
    render_workers_enabled = threaded ? 1 : 0;
    render_workers_create();
    play_field_render_setup();
    // Each frame's locks take memory of that frame's ring.
    for (int f = 0; f < frames; ++f) {
      if (f > 0) gpu_frame_end();
      gpu_frame_begin();
      ribbon_width_scale.store(fade);
      if (drawn_fade >= 0.0f) {
        render_passes_frame_held(0, 1.0f / 60.0f);
        ribbon_width_scale.store(drawn_fade);
        render_passes_release();
      } else {
        render_passes_frame(0, 1.0f / 60.0f);
      }
      EXPECT_EQ(render_worker_ctl.workers_used, threaded ? 1 : 0);
      render_worker_wait_idle();
    }
    Streams s;
    s.nodes = mesh_node_count;
    s.links = bytes_of(link_vertex_out, mesh_link_count, 7);
    s.anchors = bytes_of(anchor_vertex_out, mesh_anchor_count);
    s.faces = bytes_of(face_vertex_out, mesh_face_count);
    gpu_frame_end();
    play_field_render_release(1);
    render_workers_stop();
    field.sim_object = sim_object_destroy(field.sim_object);
    play_field_shape = nullptr;
    field_setup_count = setups;
    game_random_init();
    return s;
  }

  testing::FieldColourBlocks blocks;
};

TEST_F(PlayFieldMeshThreads, TheWorkersAndTheInlinePassesWriteTheSameStreams) {
  ASSERT_TRUE(blocks.ready());
  NodeStyle& style = blocks.node_style;
  style.kind0_size = style.kind1_size = 1.0f;
  style.phase_rate = 0.7f;
  style.pulse_amplitude = 0.5f;
  style.node_brightness_spread = 0.3f;
  style.kind0_size_spread = style.kind1_size_spread = 0.2f;
  blocks.colour_b.ribbon_width = 0.1f;
  blocks.colour_b.width_spread = 0.3f;
  const Streams threaded = run(true, 2 * kInlineFrames);
  const Streams in_line = run(false, kInlineFrames);
  ASSERT_GT(threaded.nodes, wc::kNodesPerTask);  // both node tasks have their share
  ASSERT_FALSE(threaded.links.empty());
  ASSERT_FALSE(threaded.anchors.empty());
  ASSERT_FALSE(threaded.faces.empty());
  EXPECT_TRUE(threaded.links == in_line.links);
  EXPECT_TRUE(threaded.anchors == in_line.anchors);
  EXPECT_TRUE(threaded.faces == in_line.faces);
  // The streams moved on from the set-up's.
  const Streams early = run(true, 2);
  EXPECT_FALSE(early.anchors == threaded.anchors);
}

// The draw eases the fade while the workers may be widening the ribbons:
// they widen them by the fade the launch found, whenever they run, so the
// ribbons do not depend on which thread got there first.
TEST_F(PlayFieldMeshThreads, TheRibbonsTakeTheFadeTheLaunchFound) {
  ASSERT_TRUE(blocks.ready());
  blocks.colour_b.ribbon_width = 0.1f;
  const Streams in_line = run(false, 2, 0.5f);
  const Streams eased_meanwhile = run(true, 2, 0.5f, 1.0f);
  ASSERT_FALSE(in_line.links.empty());
  EXPECT_TRUE(eased_meanwhile.links == in_line.links);
  // The fade does widen them.
  EXPECT_FALSE(run(false, 2, 1.0f).links == in_line.links);
}

}  // namespace
}  // namespace vantor
