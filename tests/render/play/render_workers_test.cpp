// The render passes' launch and join on the main thread alone (no worker
// started): the frame hand-over globals, the buffer rotation with missing
// holders, priming, the inline passes, the vertex-buffer holder and the
// release of the play field's render data.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "../api_fixture.h"
#include "../mesh_fixture.h"
#include "platform/system/platform_services.h"
#include "platform/threads/registration_lists.h"
#include "render/api/buffers.h"
#include "render/api/frame_step.h"
#include "render/passes/constants.h"
#include "render/passes/falloff_slots.h"
#include "render/passes/mesh_node_pass.h"
#include "render/passes/render_workers.h"
#include "render/passes/vb_holder.h"
#include "render/play/play_source.h"
#include "render/play/play_source_absent.h"

namespace vantor {
namespace {

namespace wc = worker_constants;

// A play source whose one change from the absent one is a suspension that a test can switch
// through the field; a launch made while it is set gets a step scale of 0.
class SuspendablePlay : public AbsentRenderPlaySource {
 public:
  uint8_t play_is_suspended(uint8_t) override { return suspended; }
  uint8_t suspended = 0;
};

// Fixture that creates no workers and no holder arrays. A test that needs buffers allocates the
// arrays itself, and the destructor copes with both cases.
class RenderWorkersTest : public ApiTest {
 protected:
  RenderWorkersTest() : field(100.0f, 100.0f, 1.0f) {
    render_play_source_set(&play);
    play_field_shape = &field;
    step_length = 1.0f / 60.0f;
    mesh_pass_params = MeshPassParams{};
  }
  ~RenderWorkersTest() override {
    // A launch may still be open with its buffers locked, so it is joined before the holders are
    // deleted. The entries are set to null after deletion because the arrays themselves live on
    // until the stop below.
    render_worker_join(&render_worker_ctl);
    for (VertexBufferHolder** a : {link_buffers, anchor_buffers, face_buffers})
      for (int i = 0; a && i < 2; ++i)
        if (a[i]) {
          vb_holder_delete(a[i], 1);
          a[i] = nullptr;
        }
    render_workers_stop();  // frees the holder arrays; no thread runs here
    play_field_shape = nullptr;
    render_play_source_set(nullptr);
    pass_prime_request = 0;
    pass_countdown = 0.0f;
    render_workers_enabled = wc::kRenderWorkersEnabled;
  }
  VertexBufferHolder* holder() { return new VertexBufferHolder(vertex_buffer_create(64 * 56, 14, 512)); }

  SuspendablePlay play;
  ShapedKindDefault field;
};

// Checks the inline passes against direct calls: five launches at two passes each must leave the
// nodes byte for byte as ten calls do on a copy taken before the first frame. For that, both sides
// have to use the same step scale, here 1.
TEST_F(RenderWorkersTest, ALaunchWithoutWorkersRunsThePassesTwiceInline) {
  testing::FieldColourBlocks blocks;
  ASSERT_TRUE(blocks.ready());
  testing::GridMesh grid(20);
  std::vector<ShapePartRecord> copy = grid.nodes();
  std::vector<ShapeLinkRecord> copy_links = testing::links_into(copy);
  render_workers_enabled = 0;
  for (int frame = 0; frame < 5; ++frame) {
    render_worker_wait_idle();
    render_passes_frame(0, 1.0f / 60.0f);
    EXPECT_EQ(render_passes_active_get(), 1);
    EXPECT_EQ(render_worker_ctl.workers_used, 0);
    EXPECT_FALSE(phase_gate_is_open(render_worker_ctl.gate));  // never opened
  }
  render_worker_wait_idle();
  EXPECT_EQ(render_passes_active_get(), 0);
  EXPECT_EQ(frame_flag_get(0), 1);
  {
    // The swap ends with this block, so mesh_nodes names the grid's nodes again when the two are
    // compared.
    testing::MeshSwap swap(copy, copy_links);
    mesh_step_scale = 1.0f;
    for (int call = 0; call < 10; ++call) mesh_node_pass(&mesh_pass_params, -1);
  }
  EXPECT_EQ(std::memcmp(copy.data(), mesh_nodes, copy.size() * sizeof(ShapePartRecord)), 0);
}

TEST_F(RenderWorkersTest, TheLaunchTakesTheLinkColoursFromTheField) {
  render_workers_enabled = 0;
  const ShapeColourSet colours{{{0.1f, 0, 0, 1}, {0, 0.2f, 0, 1}, {0, 0, 0.3f, 1}, {0.4f, 0, 0, 1}}};
  for (const ShapeColourSet* set : {static_cast<const ShapeColourSet*>(nullptr), &colours}) {
    field.colour_set = set;
    render_passes_frame(0, 1.0f / 60.0f);
    render_worker_wait_idle();
    // Entry k is the field's colour of index k - 1.
    const float want_red[5] = {set ? 0.0f : 1.0f, set ? 0.1f : 1.0f, set ? 0.0f : 1.0f, set ? 0.0f : 1.0f,
                               set ? 0.0f : 1.0f};
    const float want_blue[5] = {set ? 0.0f : 1.0f, set ? 0.0f : 1.0f, set ? 0.3f : 1.0f, set ? 0.0f : 1.0f,
                                set ? 0.3f : 1.0f};
    // The colours are not taken in the order of the set. Entry 1 shows the first one's red of 0.1,
    // entries 2 and 4 the third one's blue of 0.3, entries 0 and 3 neither red nor blue, and the
    // fourth one's red of 0.4 appears nowhere. Without a set, red and blue are 1 throughout.
    for (int k = 0; k < 5; ++k) {
      EXPECT_EQ(mesh_pass_params.link_colours[k].x, want_red[k]) << k;
      EXPECT_EQ(mesh_pass_params.link_colours[k].z, want_blue[k]) << k;
    }
  }
  field.colour_set = nullptr;
}

// Priming means a second launch in the same frame, whether requested or forced, so the parity and
// the ring end where they began. Without a field nothing flips and the request stays set.
TEST_F(RenderWorkersTest, TheFrameEntryLaunchesPrimesAndJoinsAsItIsAsked) {
  render_workers_enabled = 0;
  struct Case {
    const char* what;
    bool field;
    uint8_t prime_request, force;
    float delta;
    uint8_t suspended;
    int want_parity_flips;
    float want_scale;
    uint8_t want_active, want_request;
  } cases[] = {
      {"no field", false, 1, 1, 0.5f, 0, 0, -1.0f, 0, 1},
      {"plain", true, 0, 0, 0.5f, 0, 1, 1.0f, 1, 0},
      {"delta of exactly 1", true, 0, 0, 1.0f, 0, 1, 1.0f, 1, 0},
      {"long frame", true, 0, 0, 3.0f, 0, 1, 3.0f * wc::kLongFrameFactor, 1, 0},
      {"suspended", true, 0, 0, 0.5f, 1, 1, 0.0f, 1, 0},
      {"requested priming", true, 1, 0, 0.5f, 0, 2, 1.0f, 1, 0},
      {"forced priming", true, 0, 1, 0.5f, 0, 2, 1.0f, 1, 0},
  };
  for (const Case& c : cases) {
    render_worker_join(&render_worker_ctl);
    play_field_shape = c.field ? &field : nullptr;
    pass_prime_request = c.prime_request;
    play.suspended = c.suspended;
    // No launch in the table gives -1, so finding it afterwards shows that the scale was not
    // written. A delta of 1 still gives a scale of 1; the factor comes in above that, so 3 gives 3
    // times kLongFrameFactor.
    mesh_step_scale = -1.0f;
    const int32_t parity = pass_parity, ring = buffer_ring_index;
    render_passes_frame(c.force, c.delta);
    // One launch flips the parity and the ring, two flip them back.
    const bool odd = c.want_parity_flips % 2 != 0;
    EXPECT_EQ(pass_parity, odd ? 1 - parity : parity) << c.what;
    EXPECT_EQ(buffer_ring_index, odd ? 1 - ring : ring) << c.what;
    if (c.want_parity_flips > 0) {
      EXPECT_EQ(pass_parity_prev, 1 - pass_parity) << c.what;
    }
    EXPECT_EQ(mesh_step_scale, c.want_scale) << c.what;
    EXPECT_EQ(render_passes_active_get(), c.want_active) << c.what;
    EXPECT_EQ(pass_prime_request, c.want_request) << c.what;
  }
  // A join with no open phase does nothing; a launch over an open one joins
  // it first.
  render_worker_join(&render_worker_ctl);
  render_worker_join(&render_worker_ctl);
  EXPECT_EQ(render_passes_active_get(), 0);
  render_passes_launch(&render_worker_ctl, 0.1f);
  render_passes_launch(&render_worker_ctl, 0.1f);
  EXPECT_EQ(render_passes_active_get(), 1);
}

TEST_F(RenderWorkersTest, TheCountdownFallsByTheFrameStepAndStopsAtZero) {
  render_workers_enabled = 0;
  // The delta of 0.5 does not count here; an unsuspended frame takes one step_length off. The 2.5
  // steps go to 1.5, then 0.5, and the third frame would reach -0.5 but stops at 0.
  pass_countdown = 2.5f / 60.0f;
  render_passes_frame(0, 0.5f);
  EXPECT_FLOAT_EQ(pass_countdown, 1.5f / 60.0f);
  render_passes_frame(0, 0.5f);
  render_passes_frame(0, 0.5f);
  EXPECT_EQ(pass_countdown, 0.0f);
  play.suspended = 1;  // a step scale of 0 leaves it
  pass_countdown = 1.0f;
  render_passes_frame(0, 0.5f);
  EXPECT_EQ(pass_countdown, 1.0f);
}

TEST_F(RenderWorkersTest, BuffersRotateAndAMissingHolderGivesNullPointers) {
  render_workers_enabled = 0;
  link_buffers = new VertexBufferHolder* [2] {};
  anchor_buffers = new VertexBufferHolder* [2] {};
  face_buffers = new VertexBufferHolder* [2] {};
  link_buffers[0] = holder();
  link_buffers[1] = holder();
  face_buffers[1] = holder();  // face entry 0 and both anchors are missing
  // The first launch flips the ring to 1, so it draws from entry 1 and writes entry 0: the face
  // buffer is drawn and the face output is null. The next launch flips back to 0 and swaps the two
  // roles, and so on for four frames.
  buffer_ring_index = 0;
  for (int frame = 0; frame < 4; ++frame) {
    gpu_frame_begin();
    render_worker_wait_idle();
    render_passes_frame(0, 1.0f / 60.0f);
    const int32_t r = buffer_ring_index, j = 1 - r;
    // The entry written last frame is drawn, the other one written.
    EXPECT_EQ(link_draw_buffer, link_buffers[r]->buffer) << frame;
    EXPECT_NE(link_vertex_out, nullptr);
    // The launch leaves the buffer being written locked, and the next join unlocks it before its
    // turn to be drawn.
    EXPECT_EQ(link_buffers[j]->lock_count, 1);
    EXPECT_EQ(link_buffers[r]->is_locked(), 0);
    EXPECT_EQ(anchor_vertex_out, nullptr);
    EXPECT_EQ(anchor_draw_buffer, nullptr);
    EXPECT_EQ(face_draw_buffer, face_buffers[r] ? face_buffers[r]->buffer : nullptr) << frame;
    EXPECT_EQ(face_vertex_out != nullptr, face_buffers[j] != nullptr) << frame;
    gpu_frame_end();
  }
}

TEST_F(RenderWorkersTest, AHolderCountsItsLocksAndDestroysItsBuffer) {
  VertexBufferHolder* h = holder();
  ASSERT_NE(h->buffer, nullptr);
  dev().clear_events();
  h->unlock();  // nothing to match: no unlock reaches the device
  EXPECT_EQ(h->lock_count, 0);
  EXPECT_EQ(dev().count("unlock_buffer"), 0);
  EXPECT_NE(h->lock(), nullptr);
  EXPECT_NE(h->lock(), nullptr);
  h->unlock();
  // Two locks and one unlock leave a count of 1 while the buffer is already unlocked, so
  // lock_count and is_locked answer different questions.
  EXPECT_EQ(h->lock_count, 1);
  EXPECT_EQ(h->is_locked(), 0);  // every matched unlock unlocks the buffer
  EXPECT_EQ(dev().count("unlock_buffer"), 1);
  // Flags 0: the buffer goes, the storage stays the caller's.
  alignas(VertexBufferHolder) unsigned char storage[sizeof(VertexBufferHolder)];
  auto* placed = new (storage) VertexBufferHolder(h->buffer);
  // Both holders point to one buffer now. Taking it from the first leaves the second as sole
  // owner, so the buffer is not destroyed twice.
  h->buffer = nullptr;
  vb_holder_delete(h, 1);
  EXPECT_EQ(vb_holder_delete(placed, 0), placed);
  EXPECT_TRUE(live_vertex_buffers().empty());
}

TEST_F(RenderWorkersTest, AFailedLockIsNotCountedAndLeavesNothingToUnlock) {
  VertexBufferHolder* h = holder();
  dev().set_failing(kiln::gfx::GfxOp::LockBuffer, true);
  EXPECT_EQ(h->lock(), nullptr);
  dev().set_failing(kiln::gfx::GfxOp::LockBuffer, false);
  EXPECT_EQ(h->lock_count, 0);
  dev().clear_events();
  h->unlock();
  EXPECT_EQ(dev().count("unlock_buffer"), 0);
  vb_holder_delete(h, 1);
}

TEST_F(RenderWorkersTest, TheReleaseDropsTheFieldsRenderDataButKeepsTheArrays) {
  render_workers_enabled = 0;
  link_buffers = new VertexBufferHolder* [2] {};
  anchor_buffers = new VertexBufferHolder* [2] {};
  face_buffers = new VertexBufferHolder* [2] {};
  // One holder in each of two pairs and none in the third: the release has to cope with the gaps.
  link_buffers[1] = holder();
  anchor_buffers[0] = holder();
  VertexBufferHolder** kept = link_buffers;
  // These arrays come from new[] because the release takes them over; nothing in the test frees
  // them.
  mesh_nodes = new ShapePartRecord[4]();
  mesh_links = new ShapeLinkRecord[2]();
  mesh_faces = new ShapeQuadRecord[1]();
  mesh_anchors = new MeshAnchor[3]();
  mesh_node_count = 4;
  mesh_link_count = 2;
  mesh_face_count = 1;
  mesh_anchor_count = 3;
  GridWave record;
  active_falloff_record = &record;
  field_segments.push_back(ShapeEdgeRecord{});
  RegistrationEntry entry;
  registration_list_add(1, &entry);
  // Leaves a launch open on purpose: the release has to join it before it frees the mesh the
  // passes work on.
  render_passes_frame(0, 0.1f);
  EXPECT_EQ(render_passes_active_get(), 1);
  play_field_render_release(1);
  EXPECT_EQ(render_passes_active_get(), 0);
  EXPECT_EQ(link_buffers, kept);
  EXPECT_EQ(link_buffers[1], nullptr);
  EXPECT_EQ(anchor_buffers[0], nullptr);
  EXPECT_TRUE(live_vertex_buffers().empty());
  EXPECT_EQ(mesh_nodes, nullptr);
  EXPECT_EQ(mesh_anchors, nullptr);
  EXPECT_EQ(mesh_node_count + mesh_link_count + mesh_face_count + mesh_anchor_count, 0);
  EXPECT_EQ(active_falloff_record, nullptr);
  EXPECT_EQ(buffer_ring_index, 0);
  EXPECT_TRUE(field_segments.empty());
  EXPECT_EQ(entry.dropped, 1);
  EXPECT_TRUE(registration_lists[1].entries.empty());
}

TEST(RegistrationLists, AFlushMarksOrRemovesEveryEntry) {
  RegistrationEntry a, b, c;
  registration_list_add(0, &a);
  registration_list_add(1, &b);
  registration_list_add(1, &c);
  registration_list_add(2, &c);  // no third list
  registration_lists_flush(0);
  EXPECT_EQ(a.dropped + b.dropped + c.dropped, 3);
  EXPECT_EQ(registration_lists[1].entries.size(), 2u);
  // The first flush marked the entries but kept them, so the second can mark them again. The third
  // entry keeps its old mark and is left out of the sum, which is why 2 is expected.
  a.dropped = b.dropped = 0;
  registration_lists_flush(1);
  EXPECT_EQ(a.dropped + b.dropped, 2);
  EXPECT_TRUE(registration_lists[0].entries.empty());
  EXPECT_TRUE(registration_lists[1].entries.empty());
}

}  // namespace
}  // namespace vantor
