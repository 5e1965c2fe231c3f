// Render objects on the recording device: the batch table's names and
// buffers, binding definitions, the live list with its deferred removals,
// the quad an object emits, and the draw handler's one draw per name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "../effects_fixture.h"
#include "core/objects/hashes.h"
#include "render/api/constants.h"
#include "render/camera/projection.h"
#include "render/device/gpu_ring.h"
#include "render/resources/drawables.h"

namespace vantor::testing {
namespace {

namespace rac = render_api_constants;

// Follows render objects from their definitions to the draw calls. Definitions become batches
// keyed by the hash of their name, an object binds to the batch of its name, and each frame the
// visible objects write one quad each into their batch, which the handler draws with one call. The
// batch table and the live list are global, so the fixture empties the table first and the tests
// release and rebuild in a set order. A definition may have a null name; its batch then has the
// key 0.
RenderObjectDef named(const char* name, float sx = 1.0f, float sy = 1.0f) {
  RenderObjectDef d;
  d.resource_name = name;
  d.scale[0] = sx;
  d.scale[1] = sy;
  d.scale[2] = 1.0f;
  d.colour[0] = 0.5f;
  return d;
}

class RenderObjectsTest : public EffectsTest {
 protected:
  // Batches of earlier tests hold buffers their device destroyed: forgotten.
  RenderObjectsTest() { render_batch_table().clear(); }
  // The keys come out in the table's own order, which is ascending by hash; the expected list is
  // sorted for that reason.
  std::vector<uint32_t> keys() {
    std::vector<uint32_t> out;
    for (const auto& [hash, batch] : render_batch_table()) out.push_back(hash);
    return out;
  }
  // The vertex counts of the frame's quad draws, in order.
  std::vector<uint32_t> draws() {
    std::vector<uint32_t> out;
    // The third argument is the vertex count, four for each quad.
    for (const auto& e : dev().events())
      if (std::string(e.op) == "draw_primitive") out.push_back(e.args[2]);
    return out;
  }
  uint32_t draw_frame() {
    gpu_frame_begin();
    // The log is cleared after the frame has begun, so the calls that open the frame are not
    // counted. The result is 0 when nothing was live and 1 when the handler drew.
    dev().clear_events();
    const uint32_t drew = render_objects_draw_handler(0);
    gpu_frame_end();
    return drew;
  }
  // The registry lists and the objects refer to definitions by pointer, so these are members and
  // outlive their use in a test body.
  RenderObjectDef alpha = named("alpha"), beta = named("beta"), unnamed = named(nullptr), gamma = named("gamma");
};

TEST_F(RenderObjectsTest, TheTableHasOneBatchPerNameHashWithItsBufferAndAddsOnlyNewNames) {
  // It has the same name as alpha but another scale. The name alone decides the batch, so it must
  // not add a second one.
  RenderObjectDef alpha_again = named("alpha", 3.0f);
  source.registry = {&alpha, &beta, &alpha_again, &unnamed};
  // The null entry in the shared list has to be passed over.
  source.shared = {nullptr, &gamma};
  // A name bound before the build keeps its empty batch.
  RenderObjectDef early = named("early");
  RenderObject* bound = render_object_create(&early);
  ASSERT_NE(bound, nullptr);
  render_batch_table_build();
  std::vector<uint32_t> want = {string_hash31("alpha"), string_hash31("beta"), 0u, string_hash31("gamma"),
                                string_hash31("early")};
  std::sort(want.begin(), want.end());
  EXPECT_EQ(keys(), want);
  for (auto& [hash, batch] : render_batch_table()) {
    SCOPED_TRACE(hash);
    VertexBuffer* b = vertex_buffer_ref_get(&batch.buffer);
    if (hash == string_hash31("early")) {
      // The build finds the key already in the table and leaves the batch alone, so it has no
      // buffer even afterwards.
      EXPECT_EQ(b, nullptr);
      continue;
    }
    ASSERT_NE(b, nullptr);
    // One quad is 192 bytes, four vertices of 48, so a single batch can hold the quads of every
    // live object at once.
    EXPECT_EQ(b->length, int32_t(render_objects_max * 192));
    EXPECT_EQ(batch.resource, nullptr) << "no loader: no resource";
  }
  const VertexBuffer* alpha_buffer = vertex_buffer_ref_get(&render_batch_get(string_hash31("alpha"))->buffer);
  RenderObjectDef delta = named("delta");
  source.registry.push_back(&delta);
  // Only delta is new to the second build. The buffer pointer taken above must survive it, since
  // objects already bound keep using their batches.
  render_batch_table_build();
  EXPECT_EQ(keys().size(), want.size() + 1);
  EXPECT_EQ(vertex_buffer_ref_get(&render_batch_get(string_hash31("alpha"))->buffer), alpha_buffer);
  EXPECT_EQ(vertex_buffer_ref_get(&render_batch_get(string_hash31("early"))->buffer), nullptr);
}

TEST_F(RenderObjectsTest, BindingAndApplyingDefinitions) {
  const float k = rac::kExtentConstant;
  RenderObjectDef wide = named("wide", 2.0f, 3.0f), plain = named(nullptr, 4.0f, 5.0f);
  plain.colour[1] = 0.25f;
  struct Case {
    const char* what;
    const RenderObjectDef* made_with;
    const RenderObjectDef* applied;  // applied twice when `twice`
    bool twice;
    const char* batch_name;  // null: no batch
    float half_width, half_height;
    float colour_g;
  };
  // A half extent is the object's size, k times the scale it was made with, times the scale of the
  // definition applied. For plain and then wide that is k * 4 * 2 = k * 8 across and k * 5 * 3 = k
  // * 15 up. Applying twice gives the same result, as the product starts from the size and not
  // from the previous extent.
  const Case cases[] = {
      {"made: no current extents yet", &wide, nullptr, false, "wide", 0.0f, 0.0f, 1.0f},
      {"the default again: K x extent squared", &wide, nullptr, true, "wide", k * 4.0f, k * 9.0f, 1.0f},
      {"an unnamed definition: only the colour", &wide, &plain, false, "wide", 0.0f, 0.0f, 0.25f},
      {"an unnamed default keeps its extents", &plain, nullptr, true, nullptr, 0.0f, 0.0f, 0.25f},
      {"a name without a batch gets an empty one", &plain, &alpha, false, "alpha", k * 4.0f, k * 5.0f, 1.0f},
      {"the same definition twice", &plain, &wide, true, "wide", k * 8.0f, k * 15.0f, 1.0f},
      {"nothing to bind", nullptr, nullptr, true, nullptr, 0.0f, 0.0f, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RenderObject* o = render_object_create(c.made_with);
    ASSERT_NE(o, nullptr);
    if (c.made_with) {
      EXPECT_EQ(o->size[0], k * c.made_with->scale[0]);
    }
    // A null definition stands for the object's own, so it cannot also mean "apply nothing"; the
    // first row, null and not twice, skips both calls.
    if (c.applied || c.twice) render_object_apply_def(o, c.applied);
    if (c.twice) render_object_apply_def(o, c.applied);
    EXPECT_EQ(o->override_part, c.applied);
    EXPECT_EQ(o->batch, c.batch_name ? render_batch_get(string_hash31(c.batch_name)) : nullptr);
    EXPECT_FLOAT_EQ(o->half_width, c.half_width);
    EXPECT_FLOAT_EQ(o->half_height, c.half_height);
    EXPECT_EQ(o->colour[1], c.colour_g);
  }
  // Binding made this batch on demand, and without a table build it has no buffer.
  EXPECT_EQ(vertex_buffer_ref_get(&render_batch_get(string_hash31("alpha"))->buffer), nullptr);
}

TEST_F(RenderObjectsTest, TheLiveListFlushesEachScheduledObjectOnceAndRefusesPastItsMaximum) {
  render_objects_max = 3;
  RenderObject* a = render_object_create(&alpha);
  RenderObject* b = render_object_create(&alpha);
  RenderObject* c = render_object_create(&beta);
  EXPECT_EQ(render_object_create(&alpha), nullptr) << "full";
  RenderObject outside;
  render_object_schedule_removal(&outside);
  EXPECT_EQ(outside.removal_pending, 0) << "not listed: not touched";
  EXPECT_EQ(render_objects_pending_count(), 0u);
  render_object_schedule_removal(b);
  // The second request is queued as well, which makes the count 2 for one object. The flush has to
  // cope with the repeated entry and take b out once, leaving a and c in their order.
  render_object_schedule_removal(b);
  EXPECT_EQ(b->removal_pending, 1);
  EXPECT_EQ(render_objects_pending_count(), 2u);
  render_objects_flush_removals();
  EXPECT_EQ(render_object_live_list(), (std::vector<RenderObject*>{a, c}));
  EXPECT_EQ(render_objects_pending_count(), 0u);
  RenderObject* d = render_object_create(&beta);
  ASSERT_NE(d, nullptr) << "room again";
  // A removal is left waiting so that the release has to empty the pending list too; otherwise the
  // flush further down would work on an object that is gone.
  render_object_schedule_removal(a);
  render_objects_release_all();
  EXPECT_EQ(render_objects_live_count(), 0u);
  EXPECT_EQ(render_objects_pending_count(), 0u);
  render_objects_flush_removals();
  EXPECT_EQ(render_objects_live_count(), 0u);
}

TEST_F(RenderObjectsTest, AnObjectEmitsOneFacingQuadWhenItIsShownAndTheBatchHasRoom) {
  VertexBuffer fake;
  // Room for three quads, the same as the twelve vertices of out. The length is what stops the
  // writing, so the two must agree.
  fake.length = 3 * 192;
  RenderBatch batch;
  batch.buffer.buffer = &fake;
  SpriteVertex out[12];
  RenderObject o;
  render_object_init(&o, &alpha);
  o.batch = &batch;
  o.half_width = 2.0f;
  o.half_height = 3.0f;
  o.matrix.m[3][0] = 7.0f;
  struct Case {
    const char* what;
    void (*change)(RenderObject*);
    uint32_t quads;
  };
  const Case cases[] = {
      {"shown", [](RenderObject*) {}, 1},
      {"hidden", [](RenderObject* x) { x->hidden = 1; }, 0},
      {"culled", [](RenderObject* x) { x->culled = 1; }, 0},
      {"pending removal", [](RenderObject* x) { x->removal_pending = 1; }, 0},
      {"no batch", [](RenderObject* x) { x->batch = nullptr; }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case changes a copy, so one case's flag does not carry over into the next.
    RenderObject x = o;
    c.change(&x);
    sprite_batch_reset(&batch);
    // The cursor is set after the reset because the reset closes the batch; without a cursor an
    // emit writes nothing, as the end of this test shows.
    batch.write_cursor = reinterpret_cast<uint8_t*>(out);
    drawable_emit_quad(&x);
    EXPECT_EQ(batch.quad_count, c.quads);
    EXPECT_EQ(batch.vertex_count, 4 * c.quads);
    EXPECT_EQ(batch.write_cursor, reinterpret_cast<uint8_t*>(out) + 192 * c.quads);
  }
  // Only the first case wrote vertices, so out still holds its quad. The position is the object's
  // translation, and the half extents are kept apart in the corner: vertex 0 is at (-2, 3) with
  // texture (0, 1), and vertex 2 is opposite at (2, -3) with (1, 0).
  EXPECT_EQ(out[0].position[0], 7.0f);
  EXPECT_EQ(out[0].corner[0], -2.0f);
  EXPECT_EQ(out[0].corner[1], 3.0f);
  EXPECT_EQ(out[0].u, 0.0f);
  EXPECT_EQ(out[0].v, 1.0f);
  EXPECT_EQ(out[2].corner[0], 2.0f);
  EXPECT_EQ(out[2].corner[1], -3.0f);
  EXPECT_EQ(out[2].u, 1.0f);
  EXPECT_EQ(out[2].v, 0.0f);
  EXPECT_EQ(out[3].colour[0], 0.5f);
  // Three quads fill the buffer; a fourth writes nothing.
  sprite_batch_reset(&batch);
  batch.write_cursor = reinterpret_cast<uint8_t*>(out);
  for (int i = 0; i < 4; ++i) drawable_emit_quad(&o);
  EXPECT_EQ(batch.quad_count, 3u);
  // Not open: nothing.
  sprite_batch_reset(&batch);
  drawable_emit_quad(&o);
  EXPECT_EQ(batch.quad_count, 0u);
}

TEST(SpriteFacing, TheMatrixIsTestedAgainstTheCameraBlocksThirdRow) {
  const CameraBlock saved = camera_block;
  // The camera block looks along +z; a screen camera selected since along -z.
  free_camera_matrix = Mat44{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
  // The two matrices look in opposite directions, so a test against this one instead of the camera
  // block would swap the first two results.
  camera_world_matrix = Mat44{{{-1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, -1, 0}, {0, 0, 0, 1}}};
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    float row[3];
    uint8_t culled;  // the threshold is 0
  } cases[] = {{{0, 0, -1}, 0}, {{0, 0, 1}, 1}, {{1, 0, 0}, 1}, {{0, 0, nan}, 1}};
  for (const auto& c : cases) {
    Mat44 m{{{1, 0, 0, 0}, {0, 1, 0, 0}, {c.row[0], c.row[1], c.row[2], 0}, {4, 5, 6, 1}}};
    RenderObject o;
    drawable_set_matrix(&o, &m);
    EXPECT_EQ(o.culled, c.culled) << c.row[0] << " " << c.row[2];
    // The matrix is stored whether or not the object is culled.
    EXPECT_EQ(o.matrix.m[3][1], 5.0f);
  }
  camera_block = saved;
}

TEST(RenderBatchRecord, TheHolderInitGivesAnEmptyBatch) {
  uint8_t cursor = 0;
  // The fields other than the buffer pointer start with values the init must replace, so a field
  // it skipped would fail; the usage becomes 512, not 0.
  RenderBatch b{reinterpret_cast<Texture*>(&cursor), &cursor, VertexBufferRef{nullptr, 3}, 5, 6};
  vertex_holder_init(&b);
  EXPECT_EQ(b.resource, nullptr);
  EXPECT_EQ(b.write_cursor, nullptr);
  EXPECT_EQ(b.buffer.buffer, nullptr);
  EXPECT_EQ(b.buffer.usage, 512u);
  EXPECT_EQ(b.vertex_count, 0u);
  EXPECT_EQ(b.quad_count, 0u);
}

TEST_F(RenderObjectsTest, TheHandlerDrawsOncePerNameInHashOrderWhateverTheObjectCount) {
  with_shaders();
  source.registry = {&alpha, &beta, &gamma};
  render_batch_table_build();
  EXPECT_EQ(draw_frame(), 0u) << "nothing live";
  EXPECT_EQ(dev().count("lock_buffer"), 0u);
  EXPECT_TRUE(draws().empty());
  struct Case {
    int alphas, betas;
  };
  for (const Case& c : {Case{1, 0}, Case{5, 2}, Case{20, 7}}) {
    SCOPED_TRACE(c.alphas);
    // Objects point at batches in the table, so they are released before it is cleared, and the
    // table is rebuilt before new objects bind to it.
    render_objects_release_all();
    render_batch_table_clear();
    render_batch_table_build();
    for (int i = 0; i < c.alphas; ++i) render_object_create(&alpha);
    for (int i = 0; i < c.betas; ++i) render_object_create(&beta);
    // A hidden one is listed but drawn by nothing.
    render_object_create(&gamma)->hidden = 1;
    EXPECT_EQ(draw_frame(), 1u);
    std::vector<uint32_t> want;
    // The expected counts are gathered by walking the table, so no particular hash order is
    // assumed: 5 alphas and 2 betas give 20 and 8 vertices in whichever order the names fall.
    for (const auto& [hash, batch] : render_batch_table()) {
      const int n = hash == string_hash31("alpha") ? c.alphas : hash == string_hash31("beta") ? c.betas : 0;
      if (n > 0) want.push_back(uint32_t(4 * n));
    }
    EXPECT_EQ(draws(), want);
    // gamma's batch is locked like the others although its one object is hidden; with no quads in
    // it, no draw follows.
    EXPECT_EQ(dev().count("lock_buffer"), 3u) << "every batch, once";
    EXPECT_EQ(dev().state().samplers[0].texture, nullptr) << "stage 0 is left without a texture";
    // Counts are set again each frame, not added up.
    EXPECT_EQ(draw_frame(), 1u);
    EXPECT_EQ(draws(), want);
  }
}

}  // namespace
}  // namespace vantor::testing
