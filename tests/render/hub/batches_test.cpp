// The primitive batches: reservation, buffer changes, exhaustion, the
// switches, the frame reset, the outline appender and the batch draws, on
// the recording device.
#include <cmath>
#include <string>
#include <vector>

#include "render/batches/batch_draw.h"
#include "render/batches/line_appenders.h"
#include "render/batches/shape_outline.h"
#include "render/batches/world_batches.h"
#include "render/camera/projection.h"
#include "render/api/state_cache.h"
#include "render/hub/drawing_hub.h"
#include "render/hub/hub_pass_handlers.h"
#include "render/passes/frame_passes.h"
#include "render/passes/pass_driver.h"
#include "render/ui_hooks/ui_draw_hooks.h"
#include "platform/system/service_registry.h"
#include "render/loader/resource_loader.h"
#include "../world_fixture.h"

namespace vantor {
namespace {
namespace bc = batch_constants;
using testing::WorldTest;

class BatchTest : public WorldTest {
 protected:
  BatchTest() {
    primitive_batches_setup();
    batch_frame_begin();
  }
  PrimitiveBatch& batch(int i) { return primitive_batches[i]; }
  // Requests of n until the batch refuses; the vertices served.
  int32_t fill(PrimitiveBatch& b, int32_t n) {
    int32_t served = 0;
    for (;;) {
      void* p = b.vertex_format == bc::kLayout44 ? batch_reserve_44(&b, n)
                : b.vertex_format == bc::kLayout64 ? batch_reserve_64(&b, n)
                                                   : static_cast<void*>(batch_reserve(&b, n));
      if (p == nullptr) return served;
      served += n;
    }
  }
  std::vector<std::string> events_named(const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& e : dev().event_strings())
      if (e.rfind(prefix, 0) == 0) out.push_back(e);
    return out;
  }
};

TEST_F(BatchTest, TheSetUpMakesBatches17Then0Then14ThenTheScreenAndGlowBatches) {
  std::vector<int32_t> lengths;
  for (VertexBuffer* vb : live_vertex_buffers()) lengths.push_back(vb->length);
  std::vector<int32_t> expected{44 * 1024, 44 * 1024, 32 * 1024, 32 * 1024, 32 * 1024, 32 * 1024, 64 * 4096, 64 * 4096};
  // Batch A's, batch B's, the screen fills', the line caps', then the plane
  // glow lines' caps.
  expected.insert(expected.end(), 32 + 8 + 8 + 8, 32 * 1024);
  expected.insert(expected.end(), 8, 32 * 2048);
  // The world's glow lines: 7 to 10 in pairs of core and caps, then 11, 12.
  for (int pair = 0; pair < 2; ++pair) {
    expected.insert(expected.end(), 2, 32 * 1024);
    expected.insert(expected.end(), 2, 32 * 2048);
  }
  expected.insert(expected.end(), 4, 32 * 1024);
  expected.insert(expected.end(), 4, 32 * 2048);
  EXPECT_EQ(lengths, expected);
  EXPECT_EQ(ui_batch_a, &batch(2));
  EXPECT_EQ(ui_batch_b, &batch(5));
  EXPECT_EQ(batch(bc::kScreenFillBatch).name, "screen_fills");
  EXPECT_EQ(batch(bc::kScreenCapsBatch).name, "screen_line_caps");
  EXPECT_EQ(batch(12).name, "glow_line_caps");
  for (int i = 0; i < bc::kBatchCount; ++i) {
    const bool set_up = (i >= 0 && i <= 12) ? i != 1 : i == 14 || i == 17;
    EXPECT_EQ(batch(i).accepting, set_up ? 1 : 0) << i;
    EXPECT_EQ(batch(i).entries != nullptr, set_up) << i;
  }
  EXPECT_EQ(batch(17).name, "wide_lines");
  EXPECT_EQ(batch(0).entry_capacity, 4);
  EXPECT_EQ(batch(14).vertices_per_buffer, 4096);
  EXPECT_EQ(batch(0).entries[3].ref.usage, 512u);
  EXPECT_EQ(batch(14).allocated_bytes, 2u * 64 * 4096);
  EXPECT_EQ(batch_stride(&batch(15)), 64u);
  EXPECT_EQ(batch_stride(&batch(19)), 44u);
  EXPECT_EQ(batch_stride(&batch(13)), 32u);
}

TEST_F(BatchTest, TheHubSetUpRecordsTheDisplayAndSetsUpTheBatches) {
  primitive_batches_reset();
  display_info.width = 1280;
  display_info.height = 720;
  const bool own_registry = service_registry == nullptr;
  if (own_registry) service_registry_create();
  drawing_hub_setup(0);
  EXPECT_EQ(display_descriptor.width, 1280);
  EXPECT_EQ(display_descriptor.height, 720);
  EXPECT_EQ(display_descriptor.scale, 1.0f);
  EXPECT_EQ(batch(0).accepting, 1);
  EXPECT_EQ(drawing_hub, nullptr);  // no render passes: no hub
  EXPECT_NE(resource_loader_get(), nullptr);
  drawing_hub_release();
  EXPECT_EQ(resource_loader_get(), nullptr);
  if (own_registry) {
    delete service_registry;
    service_registry = nullptr;
  }
}

TEST_F(BatchTest, BatchesNeverSetUpRefuseEveryRequestAndStayUnchanged) {
  for (int i = 0; i < bc::kBatchCount; ++i) {
    if (batch(i).accepting) continue;
    batch_open_next_buffer(&batch(i));  // even opened by mistake
    EXPECT_EQ(batch_reserve(&batch(i), 4), nullptr) << i;
    EXPECT_EQ(batch_reserve_44(&batch(i), 4), nullptr) << i;
    EXPECT_EQ(batch(i).largest_request, 0) << i;
    EXPECT_EQ(batch(i).has_content, 0) << i;
    batch_close_buffer(&batch(i));
    EXPECT_EQ(batch(i).entries_used, 0) << i;
  }
}

TEST_F(BatchTest, ARequestAboveOneBufferIsRefusedButRaisesTheLargestRequest) {
  PrimitiveBatch& b = batch(0);
  batch_open_next_buffer(&b);
  EXPECT_EQ(batch_reserve(&b, 1025), nullptr);
  EXPECT_EQ(b.largest_request, 1025);
  EXPECT_EQ(b.current_count, 0);
  EXPECT_EQ(b.entries_used, 1);
  EXPECT_EQ(b.has_content, 0);
}

TEST_F(BatchTest, AnExactFitStaysAndOneMoreVertexMovesToTheNextBuffer) {
  PrimitiveBatch& b = batch(0);
  batch_open_next_buffer(&b);
  uint8_t* first = b.write_base;
  ASSERT_NE(batch_reserve(&b, 1020), nullptr);
  EXPECT_EQ(reinterpret_cast<uint8_t*>(batch_reserve(&b, 4)), first + 1020 * 32);
  EXPECT_EQ(b.entries_used, 1);
  EXPECT_EQ(b.current_count, 1024);
  PrimitiveVertex* next = batch_reserve(&b, 1);
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(b.entries[0].vertex_count, 1024);
  EXPECT_EQ(b.entries_used, 2);
  EXPECT_EQ(b.current_count, 1);
  EXPECT_EQ(reinterpret_cast<uint8_t*>(next), b.write_base);
  EXPECT_EQ(b.peak_entries, 2);
  // With 1020 in a buffer, 8 more leave the last four places empty.
  ASSERT_NE(batch_reserve(&b, 1019), nullptr);
  ASSERT_NE(batch_reserve(&b, 8), nullptr);
  EXPECT_EQ(b.entries[1].vertex_count, 1020);
  EXPECT_EQ(b.current_count, 8);
}

TEST_F(BatchTest, ABatchOfNBuffersFillsNMinusOne) {
  struct Case {
    int batch;
    int32_t served, opened;
  } cases[] = {{0, 3072, 3}, {17, 1024, 1}, {14, 4095, 1}};  // triangles: 1365 of 3
  for (const Case& c : cases) {
    PrimitiveBatch& b = batch(c.batch);
    batch_open_next_buffer(&b);
    const int32_t n = c.batch == 14 ? 3 : 4;
    EXPECT_EQ(fill(b, n), c.served) << c.batch;
    batch_close_buffer(&b);
    EXPECT_EQ(b.entries_used, c.opened) << c.batch;
    for (int32_t i = 0; i < c.opened; ++i)
      EXPECT_EQ(b.entries[i].vertex_count, c.served / c.opened) << c.batch << " entry " << i;
  }
}

TEST_F(BatchTest, ConsecutiveRequestsAreTheVertexSizeTimesTheCountApart) {
  struct Case {
    int batch;
    int stride;
  } cases[] = {{0, 32}, {17, 44}, {14, 64}};
  for (const Case& c : cases) {
    PrimitiveBatch& b = batch(c.batch);
    batch_open_next_buffer(&b);
    auto take = [&](int32_t n) -> uint8_t* {
      return static_cast<uint8_t*>(c.stride == 32 ? static_cast<void*>(batch_reserve(&b, n))
                                   : c.stride == 44 ? batch_reserve_44(&b, n)
                                                    : batch_reserve_64(&b, n));
    };
    uint8_t* a = take(3);
    uint8_t* z = take(5);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(z - a, 3 * c.stride) << c.batch;
    EXPECT_EQ(b.has_content, 1);
  }
}

TEST_F(BatchTest, NothingIsServedBeforeTheFirstOpenOrAfterTheClose) {
  PrimitiveBatch& b = batch(0);
  EXPECT_EQ(batch_reserve(&b, 4), nullptr);
  batch_open_next_buffer(&b);
  ASSERT_NE(batch_reserve(&b, 4), nullptr);
  batch_close_buffer(&b);
  EXPECT_EQ(b.write_base, nullptr);
  EXPECT_EQ(dev().locked_count(), 0u);
  // The buffer is unlocked: a late request gets no room in it.
  EXPECT_EQ(batch_reserve(&b, 4), nullptr);
  EXPECT_EQ(b.entries[0].vertex_count, 4);
  EXPECT_EQ(b.entries_used, 1);
}

TEST_F(BatchTest, ClosingAnExhaustedBatchTakesBackItsLastOpen) {
  PrimitiveBatch& b = batch(17);
  batch_open_next_buffer(&b);
  fill(b, 4);
  EXPECT_EQ(b.entries_used, 2);
  EXPECT_EQ(b.write_base, nullptr);
  b.entries[1].vertex_count = 77;
  batch_close_buffer(&b);
  EXPECT_EQ(b.entries_used, 1);
  EXPECT_EQ(b.entries[1].vertex_count, 77);
}

TEST_F(BatchTest, FrameBeginCopiesEachSwitchIntoItsBatch) {
  for (int k = 0; k < bc::kDrawSwitches; ++k) {
    for (uint8_t& s : primitive_switches) s = 1;
    primitive_switches[k] = 0;
    batch_frame_begin();
    for (int i = 0; i < bc::kBatchCount; ++i)
      EXPECT_EQ(batch(i).draw_switch, i == bc::kSwitchBatch[k] ? 0 : 1) << "switch " << k << " batch " << i;
  }
  EXPECT_EQ(bc::kSwitchBatch[16], 17);
  EXPECT_EQ(bc::kSwitchBatch[18], 20);
  EXPECT_EQ(bc::kSwitchBatch[20], 16);
}

TEST_F(BatchTest, TheFrameResetKeepsEachBatchsPeakAndSumsTheTotals) {
  PrimitiveBatch& b = batch(0);
  batch_open_next_buffer(&b);
  for (int i = 0; i < 25; ++i) ASSERT_NE(batch_reserve(&b, 4), nullptr);
  batch_close_buffer(&b);
  batch_frame_begin();
  EXPECT_EQ(b.peak_bytes, 100u * 32);
  EXPECT_EQ(b.entries_used, 0);
  EXPECT_EQ(b.write_base, nullptr);
  EXPECT_EQ(b.has_content, 0);
  // Batches 0, 17 and 14; the screen batches 2, 5, 4 and 3, then 6; the glow
  // lines' cores (7, 9, 11) and caps (8, 10, 12).
  const uint32_t allocated = 4u * 1024 * 32 + 2u * 1024 * 44 + 2u * 4096 * 64 + (32u + 8u + 8u + 8u) * 1024 * 32 +
                             8u * 2048 * 32 + (2u + 2u + 4u) * 1024 * 32 + (2u + 2u + 4u) * 2048 * 32;
  EXPECT_EQ(batch_total_allocated, allocated);
  EXPECT_EQ(batch_total_peak, 100u * 32);
  batch_frame_begin();  // a frame without an open keeps the peak
  EXPECT_EQ(b.peak_bytes, 100u * 32);
  EXPECT_EQ(batch_total_peak, 100u * 32);
}

TEST_F(BatchTest, ReleasingTheBatchesLeavesNoBufferLocked) {
  for (int i : {17, 0, 14}) {
    batch_open_next_buffer(&batch(i));
    ASSERT_NE(batch_reserve_64(&batch(i), 3), nullptr);
  }
  EXPECT_EQ(dev().locked_count(), 3u);
  primitive_batches_close();
  EXPECT_EQ(dev().locked_count(), 0u);
  EXPECT_EQ(batch(0).entries[0].vertex_count, 3);
  primitive_batches_close();  // nothing open: nothing changes
  EXPECT_EQ(batch(0).entries_used, 1);
}

// --- The outline appender ---------------------------------------------------

Vec4 at(const PrimitiveVertex& v) { return {v.x, v.y, v.z, 0}; }

TEST_F(BatchTest, AnOutlineSegmentBecomesABandQuad) {
  const float k = bc::kColourScale, e = bc::kEdgeValue;
  struct Case {
    float side;
    Vec4 axis;
    Vec4 corners[4];
  } cases[] = {
      {1.0f, {0, 0, 1, 0}, {{0, 2, 0, 0}, {0, -2, 0, 0}, {10, -2, 0, 0}, {10, 2, 0, 0}}},
      {-1.0f, {0, 0, 1, 0}, {{0, -2, 0, 0}, {0, 2, 0, 0}, {10, 2, 0, 0}, {10, -2, 0, 0}}},
      {1.0f, {1, 0, 0, 0}, {{0, 0, 0, 0}, {0, 0, 0, 0}, {10, 0, 0, 0}, {10, 0, 0, 0}}},  // axis along the segment
      {0.0f, {0, 0, 1, 0}, {{0, 0, 0, 0}, {0, 0, 0, 0}, {10, 0, 0, 0}, {10, 0, 0, 0}}},
  };
  const Vec4 start{0, 0, 0, 1}, end{10, 0, 0, 1}, colour{1, 0.5f, 0.25f, 0.5f};
  PrimitiveBatch& b = batch(0);
  batch_open_next_buffer(&b);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.side);
    const int32_t before = b.current_count;
    batch_add_shape(&start, &end, &c.axis, &colour, c.side, 2.0f);
    ASSERT_EQ(b.current_count, before + 4);
    const auto* v = reinterpret_cast<const PrimitiveVertex*>(b.write_base) + before;
    const float edges[4] = {e, 1, 1, e};
    for (int i = 0; i < 4; ++i) {
      const Vec4 p = at(v[i]);
      EXPECT_FLOAT_EQ(p.x, c.corners[i].x) << i;
      EXPECT_FLOAT_EQ(p.y, c.corners[i].y) << i;
      EXPECT_FLOAT_EQ(p.z, c.corners[i].z) << i;
      EXPECT_EQ(v[i].edge, edges[i]) << i;
      EXPECT_FLOAT_EQ(v[i].r, 0.5f * k);
      EXPECT_FLOAT_EQ(v[i].g, 0.25f * k);
      EXPECT_FLOAT_EQ(v[i].b, 0.125f * k);
      EXPECT_EQ(v[i].a, 1.0f);
    }
  }
}

TEST_F(BatchTest, ASwitchedOffAppenderTouchesNothing) {
  PrimitiveBatch& b = batch(0);
  batch_open_next_buffer(&b);
  primitive_switches[bc::kSwitchShape] = 0;
  const Vec4 p{0, 0, 0, 1}, q{1, 0, 0, 1}, axis{0, 0, 1, 0}, white{1, 1, 1, 1};
  batch_add_shape(&p, &q, &axis, &white, 1.0f, 1.0f);
  Mat44 id;
  mat44_identity(&id);
  const Vec3 points[2] = {{0, 0, 0}, {1, 0, 0}};
  RenderParamBlock block;
  block.transform = id;
  block.points = points;
  block.point_count = 2;
  batch_add_transformed_shape_b(&block);
  EXPECT_EQ(b.current_count, 0);
  EXPECT_EQ(b.largest_request, 0);
  EXPECT_EQ(b.has_content, 0);
}

TEST_F(BatchTest, TheWrappersTintTransformAndPairTheirPoints) {
  PrimitiveBatch& b = batch(0);
  batch_open_next_buffer(&b);
  ModelRecord model;
  EXPECT_EQ((line_part_submit(nullptr, nullptr, nullptr, 0), b.current_count), 0);
  line_part_submit(nullptr, &model, nullptr, 0);  // no shape set yet
  ShapeSet set;
  set.side_sign = 1.0f;
  ASSERT_TRUE(shape_set_parts_resize(&set, 2, 2));
  model.shape_set = &set;
  Mat44 m;
  mat44_identity(&m);
  m.m[3][0] = 100;  // moved along x
  const Vec4 tint{1, 1, 1, 0.5f};
  line_part_submit(&m, &model, &tint, 0);  // an empty part
  EXPECT_EQ(b.current_count, 0);
  const Vec4 s{0, 0, 0, 1}, t{10, 0, 0, 1}, colour{1, 0.5f, 0.25f, 1};
  shape_set_part_append_segment(&set.parts[0], &s, &t, &colour);
  line_part_submit(&m, &model, &tint, 0);
  ASSERT_EQ(b.current_count, 4);
  const auto* v = reinterpret_cast<const PrimitiveVertex*>(b.write_base);
  EXPECT_FLOAT_EQ(v[0].x, 100);
  EXPECT_FLOAT_EQ(v[3].x, 110);
  EXPECT_FLOAT_EQ(v[0].y, bc::kOutlineHalfWidth);
  EXPECT_FLOAT_EQ(v[0].r, 0.5f * bc::kColourScale);
  EXPECT_FLOAT_EQ(v[0].b, 0.125f * bc::kColourScale);

  // A block's pairs, each point scaled per axis and placed by the block's
  // matrix; a lone last point has no partner.
  RenderParamBlock block;
  block.transform = m;
  block.scale[0] = 2;
  block.scale[1] = 3;
  block.colour = colour;
  const Vec3 points[5] = {{1, 0, 7}, {2, 0, 7}, {0, 1, 0}, {0, 2, 0}, {9, 9, 9}};
  block.points = points;
  block.point_count = 5;
  batch_add_transformed_shape_b(&block);
  ASSERT_EQ(b.current_count, 12);
  EXPECT_FLOAT_EQ(v[4].z, 7);
  EXPECT_FLOAT_EQ(v[4].x, 102);  // (1 * 2) + 100
  EXPECT_FLOAT_EQ(v[7].x, 104);
  EXPECT_FLOAT_EQ(v[8].y, 3);  // (0, 1) scaled, running along y: the band lies across x
  EXPECT_FLOAT_EQ(v[11].y, 6);
  EXPECT_FLOAT_EQ(v[8].x, 100 - bc::kOutlineHalfWidth);
  block.points = nullptr;
  batch_add_transformed_shape_b(&block);
  EXPECT_EQ(b.current_count, 12);
  shape_set_parts_free(set.parts, set.part_count);
}

// --- Batch draws --------------------------------------------------------------

TEST_F(BatchTest, EachDrawSubmitsEveryFilledBufferWithItsStrideAndPrimitive) {
  struct Case {
    int batch;
    void (*draw)(PrimitiveBatch*);
    const char* stream;
    const char* primitive;
  } cases[] = {
      {0, batch_draw_quads32, "set_stream_source 0 0 32", "draw_primitive 13 0 8"},
      {17, batch_draw_quads44, "set_stream_source 0 0 44", "draw_primitive 13 0 8"},
      {14, batch_draw_triangles64, "set_stream_source 0 0 64", "draw_primitive 4 0 8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.batch);
    PrimitiveBatch& b = batch(c.batch);
    b.entries_used = 2;
    b.entries[0].vertex_count = 8;
    b.entries[1].vertex_count = 0;
    dev().clear_events();
    c.draw(&b);
    EXPECT_EQ(events_named("draw_primitive"), std::vector<std::string>{c.primitive});
    EXPECT_EQ(events_named("set_stream_source"), std::vector<std::string>{c.stream});
    b.draw_switch = 0;
    dev().clear_events();
    c.draw(&b);
    EXPECT_TRUE(events_named("draw_primitive").empty());
    b.draw_switch = 1;
    b.entries_used = 0;
    c.draw(&b);
    EXPECT_TRUE(events_named("draw_primitive").empty());
  }
}

// The UI batch stage opens both UI batches around the producer, closes them
// and draws each that received vertices; batch B takes only what is
// reserved while it is open; a batch that is not set up is neither opened
// nor drawn. The screen fills and line caps are opened with them and drawn
// fills first, then batch A, the caps and batch B. The frame's screen
// batch pass runs the stage; the hub's third pass-3 row answers the
// one-frame request.
TEST_F(BatchTest, TheUiStageFillsTheUiBatchesAroundTheProducerAndDrawsWhatTheyGot) {
  static int lines = 0;
  static bool into_b = false;
  static bool served_b = false;
  static bool fills_and_caps = false;
  UiDrawHooks hooks;
  hooks.batch_producer = [] {
    const Vec4 white{1, 1, 1, 1};
    for (int i = 0; i < lines; ++i) batch_add_screen_line(0.0f, 0.0f, 10.0f, float(i), &white);
    if (into_b) served_b = batch_reserve(ui_batch_b, 4) != nullptr;
    if (!fills_and_caps) return;
    for (int i = 0; i < 3; ++i) ASSERT_NE(batch_reserve(&primitive_batches[bc::kScreenFillBatch], 4), nullptr);
    batch_add_screen_line_caps(0.0f, 0.0f, 10.0f, 0.0f, &white, &white);
  };
  ui_draw_hooks_set(hooks);
  struct Case {
    int lines;
    bool into_b;
    bool b_set_up;
    int draws;
    int a_vertices;
  } cases[] = {
      {0, false, true, 0, 0},  // nothing produced: nothing drawn
      {2, false, true, 1, 8},  // batch A only
      {1, true, true, 2, 4},   // both
      {1, true, false, 1, 4},  // batch B not set up: refused, not drawn
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines * 10 + c.into_b * 2 + c.b_set_up);
    lines = c.lines;
    into_b = c.into_b;
    served_b = false;
    ui_batch_b->accepting = c.b_set_up ? 1 : 0;
    batch_frame_begin();
    projection_mode = ProjectionMode::Game;
    render_set_depth_mode(2);
    dev().clear_events();
    EXPECT_EQ(ui_batches_stage(0), 1);
    EXPECT_EQ(events_named("draw_primitive").size(), size_t(c.draws));
    // What was drawn is in screen units, over the scene's depth.
    EXPECT_EQ(projection_mode, c.draws > 0 ? ProjectionMode::Screen : ProjectionMode::Game);
    EXPECT_EQ(render_state_cache().state.depth(), c.draws > 0 ? 1 : 2);
    EXPECT_EQ(ui_batch_a->write_base, nullptr) << "closed again";
    EXPECT_EQ(ui_batch_b->write_base, nullptr);
    EXPECT_EQ(served_b, c.into_b && c.b_set_up);
    EXPECT_EQ(ui_batch_a->entries_used >= 1 ? ui_batch_a->entries[ui_batch_a->entries_used - 1].vertex_count : 0,
              c.a_vertices);
  }
  ui_batch_b->accepting = 1;
  // Fills (12 vertices), batch A (4), caps (8), batch B (4), in that order.
  lines = 1;
  into_b = true;
  fills_and_caps = true;
  batch_frame_begin();
  dev().clear_events();
  EXPECT_EQ(ui_batches_stage(0), 1);
  EXPECT_EQ(events_named("draw_primitive"),
            (std::vector<std::string>{"draw_primitive 13 0 12", "draw_primitive 13 0 4", "draw_primitive 13 0 8",
                                      "draw_primitive 13 0 4"}));
  fills_and_caps = false;
  into_b = false;
  // Outside the stage the UI batches take nothing.
  EXPECT_EQ(batch_reserve(ui_batch_a, 4), nullptr);
  EXPECT_EQ(batch_reserve(&primitive_batches[bc::kScreenFillBatch], 4), nullptr);
  // The frame's screen batch pass is the stage; pass 7's hub row is not.
  lines = 1;
  into_b = false;
  batch_frame_begin();
  dev().clear_events();
  EXPECT_EQ(hub_pass7_handler(0), 0u);
  EXPECT_EQ(events_named("draw_primitive").size(), 0u);
  hub_screen_batches_draw();
  EXPECT_EQ(events_named("draw_primitive").size(), 1u);
  ui_draw_hooks_set(UiDrawHooks{});
  for (uint8_t flag : {0, 1}) {
    hub_frame_flag = flag;
    EXPECT_EQ(hub_pass3_handler_c(0), flag);
  }
  hub_frame_flag = 0;
}

// Screen drawing outside the UI stage (a UI layer's draw) opens the screen
// batches at their next buffer and draws only what they took while it was
// open; a buffer that took nothing is given back; a scope opened inside
// another leaves the outer scope's batches to it.
TEST_F(BatchTest, AScreenScopeDrawsTheLinesTakenWhileItWasOpenAndNoOthers) {
  const Vec4 white{1, 1, 1, 1};
  auto line = [&] { batch_add_screen_line(0.0f, 0.0f, 10.0f, 5.0f, &white); };
  batch_frame_begin();
  EXPECT_EQ(batch_reserve(ui_batch_a, 4), nullptr) << "no scope open: dropped";
  dev().clear_events();
  ScreenBatchScope first = screen_batches_open();
  line();
  screen_batches_close_and_draw(first);
  EXPECT_EQ(events_named("draw_primitive"), std::vector<std::string>{"draw_primitive 13 0 4"});
  EXPECT_EQ(ui_batch_a->entries_used, 1);

  dev().clear_events();
  screen_batches_close_and_draw(screen_batches_open());
  EXPECT_TRUE(events_named("draw_primitive").empty());
  EXPECT_EQ(ui_batch_a->entries_used, 1) << "the empty buffer is free for the next open";

  dev().clear_events();
  ScreenBatchScope outer = screen_batches_open();
  line();
  line();
  ScreenBatchScope inner = screen_batches_open();
  line();
  screen_batches_close_and_draw(inner);
  EXPECT_TRUE(events_named("draw_primitive").empty());
  EXPECT_NE(ui_batch_a->write_base, nullptr) << "still the outer scope's";
  screen_batches_close_and_draw(outer);
  EXPECT_EQ(events_named("draw_primitive"), std::vector<std::string>{"draw_primitive 13 0 12"});
  EXPECT_EQ(ui_batch_a->write_base, nullptr);
  for (int b : {2, 3, 4, 5, 6}) EXPECT_EQ(primitive_batches[b].write_base, nullptr) << b;
}

// The segment producers: point pairs placed by a matrix as world-space glow
// lines (the cores in batch 11, their caps in 12), and a stroke symbol's
// strokes as plane glow lines on the flat, y-down plane (5 and 6).
TEST_F(BatchTest, PointPairsAndStrokeSymbolsBecomeGlowLinesAtTheirEnds) {
  PrimitiveBatch& core = batch(11);
  PrimitiveBatch& caps = batch(12);
  batch_open_next_buffer(&core);
  batch_open_next_buffer(&caps);
  Mat44 id;
  mat44_identity(&id);
  const float scale[2] = {2, 3};
  const float record[2][3] = {{1, 1, 0}, {2, -1, 0}};
  const Vec4 white{1, 1, 1, 1};
  segment_pairs_submit(&id, scale, &white, record, 2);
  segment_pairs_submit(&id, scale, &white, nullptr, 2);
  segment_pairs_submit(&id, scale, &white, record, 0);
  ASSERT_EQ(core.current_count, 4);
  ASSERT_EQ(caps.current_count, 8);
  // An odd count takes its last record whole: three points, two records;
  // one point, one.
  const float records[2][2][3] = {{{1, 1, 0}, {2, -1, 0}}, {{0, 0, 0}, {5, 5, 0}}};
  segment_pairs_submit(&id, scale, &white, records[0], 3);
  EXPECT_EQ(core.current_count, 12);
  segment_pairs_submit(&id, scale, &white, records[1], 1);
  EXPECT_EQ(core.current_count, 16);
  EXPECT_EQ(caps.current_count, 32);
  const auto* v = reinterpret_cast<const PrimitiveVertex*>(core.write_base);
  // (2, 3) to (4, -3): the band's ends lie across the segment around them.
  EXPECT_FLOAT_EQ((v[0].x + v[1].x) / 2, 2);
  EXPECT_FLOAT_EQ((v[0].y + v[1].y) / 2, 3);
  EXPECT_FLOAT_EQ((v[2].x + v[3].x) / 2, 4);
  EXPECT_FLOAT_EQ((v[2].y + v[3].y) / 2, -3);
  EXPECT_FLOAT_EQ(std::hypot(v[1].x - v[0].x, v[1].y - v[0].y), 2 * bc::kGlowHalfWidth);
  // The start cap fades out beyond the start, away from the end.
  const auto* c = reinterpret_cast<const PrimitiveVertex*>(caps.write_base);
  EXPECT_EQ(c[0].a, 1.0f);
  EXPECT_EQ(c[2].a, 0.0f);
  EXPECT_GT(c[2].y, 3.0f);

  PrimitiveBatch& screen = batch(5);
  PrimitiveBatch& screen_caps = batch(bc::kScreenGlowCapsBatch);
  batch_open_next_buffer(&screen);
  batch_open_next_buffer(&screen_caps);
  const SymbolStroke strokes[2] = {{{0, 0}, {}, {1, 1}, {}, {1, 0.5f, 1, 1}},
                                   {{1, 0}, {}, {0, 1}, {}, {0, 1, 1, 0.5f}}};
  const StrokeSymbol symbols[2] = {{strokes, 2, 0}, {nullptr, 0, 0}};
  const StrokeSymbolTable table{symbols, 2, 0, 2.0f};
  const StrokeSymbolHolder holder{&table}, no_table{};
  const Vec4 tint{1, 1, 1, 0};
  for (int32_t symbol : {1, 2, -1, 99}) symbol_strokes_submit(&holder, &tint, symbol, 100, 50, 10, 10);
  symbol_strokes_submit(&no_table, &tint, 0, 100, 50, 10, 10);
  symbol_strokes_submit(nullptr, &tint, 0, 100, 50, 10, 10);
  EXPECT_EQ(screen.current_count, 0) << "no strokes, or no symbol of that index";
  const float at[2] = {100, 50};
  symbol_strokes_submit_at(at, &holder, &tint, 0, 10, 10);
  ASSERT_EQ(screen.current_count, 8);  // alpha 0 still draws
  ASSERT_EQ(screen_caps.current_count, 16);
  const auto* f = reinterpret_cast<const PrimitiveVertex*>(screen.write_base);
  EXPECT_FLOAT_EQ((f[0].x + f[1].x) / 2, 100);
  EXPECT_FLOAT_EQ((f[0].y + f[1].y) / 2, 50);
  EXPECT_FLOAT_EQ((f[2].x + f[3].x) / 2, 110);
  EXPECT_FLOAT_EQ((f[2].y + f[3].y) / 2, 40);  // the design space's y points up
  EXPECT_NEAR(std::hypot(f[1].x - f[0].x, f[1].y - f[0].y), 2 * bc::kPlaneGlowHalfWidth, 1e-4);
  EXPECT_FLOAT_EQ(f[0].r, 0.0f);  // the colour is folded by its alpha, 0 here
  EXPECT_FLOAT_EQ(f[0].z, 0.0f);
  // The table's stroke width is the caps' sign and length factor: the
  // start cap reaches 2 x the half width back from (100, 50).
  const auto* fc = reinterpret_cast<const PrimitiveVertex*>(screen_caps.write_base);
  EXPECT_NEAR(std::hypot((fc[2].x + fc[3].x) / 2 - 100, (fc[2].y + fc[3].y) / 2 - 50),
              2.0 * bc::kPlaneGlowHalfWidth, 1e-4);
}

}  // namespace
}  // namespace vantor
