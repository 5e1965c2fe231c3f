/*
 * Runs the render layer against a device that records its calls, and compares those recordings,
 * the lists of live resources and the cached state with what is expected. Most cases bring the
 * layer into a known state, clear the recorded events, perform one operation and then read back
 * the calls as strings. Bindings are cached between calls, so the order of steps within a test
 * decides which device calls appear. The later tests set up the whole device, step through frames,
 * and release and restore its resources.
 */
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "../api_fixture.h"
#include "render/api/frame_step.h"
#include "render/batches/primitive_batches.h"

namespace vantor {
namespace gfx = kiln::gfx;
namespace {

using Events = std::vector<std::string>;

TEST_F(ApiTest, DrawsBindOnlyWhatDiffers) {
  VertexBuffer* vb = vertex_buffer_create(4096, 3, 0);
  IndexBuffer* ib = index_buffer_create(1024, 0);
  ASSERT_NE(vb, nullptr);
  ASSERT_NE(ib, nullptr);
  // The cases share one device and run in order, each starting from the bindings the previous one
  // left. "same buffer and stride" expects no stream call because "quads" has just bound vb with
  // stride 36; moved or removed, a case changes what its successors should record.
  struct Case {
    const char* name;
    std::function<void()> draw;
    Events device;
  } cases[] = {
      {"quads of 3 vertices: nothing", [&] { draw_quads(vb, 36, 3, 0); }, {}},
      {"quads", [&] { draw_quads(vb, 36, 8, 4); }, {"set_stream_source 0 0 36", "draw_primitive 13 4 8"}},
      {"same buffer and stride", [&] { draw_quads_by_count(vb, 36, 2); }, {"draw_primitive 13 0 8"}},
      {"other stride", [&] { draw_triangles(vb, 44, 3); }, {"set_stream_source 0 0 44", "draw_primitive 4 0 3"}},
      {"indexed quads", [&] { draw_indexed_quads(vb, ib, 44, 4, 2, 0); },
       {"set_indices 1", "draw_indexed_primitive 4 0 0 12"}},
      {"triangles keep the indices", [&] { draw_triangles(vb, 44, 6); }, {"draw_primitive 4 0 6"}},
      {"indexed triangles", [&] { draw_indexed_triangles(vb, ib, 44, 3, 5); }, {"draw_indexed_primitive 4 0 0 15"}},
      {"quads unbind the indices", [&] { draw_quads(vb, 44, 4, 0); }, {"set_indices 0", "draw_primitive 13 0 4"}},
      {"points", [&] { draw_points(vb, 44, 2, 3.0f); },
       {"set_point_sprite_enable 1", "set_point_size", "draw_primitive 1 0 2", "set_point_sprite_enable 0"}},
      {"no points", [&] { draw_points(vb, 44, 0, 3.0f); }, {}},
      {"unbind a buffer that is not bound", [&] { render_unbind_stream0(ib->resource); }, {}},
      {"stream 1 is never cached", [&] {
         render_set_stream_source(1, vb->resource, 0, 16);
         render_set_stream_source(1, vb->resource, 0, 16);
       }, {"set_stream_source 1 0 16", "set_stream_source 1 0 16"}},
  };
  for (const auto& c : cases) {
    // Clears the record but not the bindings, which the next case builds on.
    dev().clear_events();
    c.draw();
    EXPECT_EQ(dev().event_strings(), c.device) << c.name;
  }
}

TEST_F(ApiTest, IndexPatterns) {
  uint16_t q[12] = {}, t[6] = {};
  // A quad becomes the triangles 0 1 3 and 1 2 3, and the second quad repeats them with 4 added.
  fill_quad_indices(2, q);
  EXPECT_EQ(std::vector<uint16_t>(q, q + 12), (std::vector<uint16_t>{0, 1, 3, 1, 2, 3, 4, 5, 7, 5, 6, 7}));
  fill_triangle_indices(2, t);
  EXPECT_EQ(std::vector<uint16_t>(t, t + 6), (std::vector<uint16_t>{0, 1, 2, 3, 4, 5}));
  // A single element stands in for the array, so a fill that wrote anything for a count of -1 or 0
  // would change it.
  uint16_t untouched = 9;
  fill_quad_indices(-1, &untouched);
  fill_triangle_indices(0, &untouched);
  EXPECT_EQ(untouched, 9);
}

TEST_F(ApiTest, BuffersLiveInTheirLists) {
  VertexBuffer* a = vertex_buffer_create(256, 3, 0);
  // 0x200 is the usage bit that makes a buffer dynamic; a, without it, gets its memory at
  // creation.
  VertexBuffer* d = vertex_buffer_create(256, 3, 0x200);
  IndexBuffer* i = index_buffer_create(64, 0);
  EXPECT_EQ(live_vertex_buffers(), (std::vector<VertexBuffer*>{a, d}));
  EXPECT_EQ(live_index_buffers(), std::vector<IndexBuffer*>{i});
  // A dynamic buffer has its fetch word but no memory before its first lock.
  EXPECT_TRUE(vertex_buffer_has_memory(a));
  EXPECT_TRUE(vertex_buffer_has_fetch_word(d));
  EXPECT_FALSE(vertex_buffer_has_memory(d));

  void* first = vertex_buffer_lock(d, 0, 0);
  vertex_buffer_unlock(d);
  void* second = vertex_buffer_lock(d, 0, 128);
  EXPECT_NE(first, nullptr);
  // Two locks of a dynamic buffer must not return the same address: the second one moves to other
  // memory instead of reusing what the first handed out.
  EXPECT_NE(first, second);
  EXPECT_EQ(d->locked, 1);
  EXPECT_EQ(dev().events().back().str(), "lock_buffer 0 0 4096");
  vertex_buffer_unlock(d);

  // Locking the buffer of stream 0 unbinds it, so the next draw binds again.
  draw_triangles(a, 36, 3);
  dev().clear_events();
  ASSERT_NE(vertex_buffer_lock(a, 0, 0), nullptr);
  vertex_buffer_unlock(a);
  draw_triangles(a, 36, 3);
  // One call comes from the lock, which unbinds stream 0, and one from the draw, which binds it
  // again. With a stale cache the draw would skip its call.
  EXPECT_EQ(dev().count("set_stream_source"), 2u);

  // A locked index buffer is unlocked before its header goes.
  ASSERT_NE(index_buffer_lock(i, 0, 0), nullptr);
  // Destroy takes the address of the pointer so that it can set it to null, which is what makes a
  // repeated destroy harmless further down.
  index_buffer_destroy(&i);
  EXPECT_EQ(i, nullptr);
  EXPECT_EQ(dev().locked_count(), 0u);
  EXPECT_TRUE(live_index_buffers().empty());

  // Out of the list already: still freed; a second destroy sees null.
  live_vertex_buffers().erase(live_vertex_buffers().begin());
  vertex_buffer_destroy(&a);
  EXPECT_EQ(a, nullptr);
  vertex_buffer_destroy(&a);
  EXPECT_EQ(live_vertex_buffers(), std::vector<VertexBuffer*>{d});
}

TEST_F(ApiTest, BufferWithoutMemoryIsNotMade) {
  gpu_heap_shutdown(gpu_heap());
  // The heap is rebuilt with 0x1000 in its configuration, far below the 0x100000 bytes asked for
  // next, which forces the creation onto the fall-back allocation.
  gpu_heap().config = {0x1000, 0, 0, 0};
  ASSERT_TRUE(gpu_heap_init());
  gfx::gpu_physical_fail_next(1);  // the heap's fall-back allocation fails too
  EXPECT_EQ(vertex_buffer_create(0x100000, 3, 0), nullptr);
  // Ends the forced failure, so that the recreate below can get its memory.
  gfx::gpu_physical_fail_next(0);
  EXPECT_TRUE(live_vertex_buffers().empty());
  VertexBufferRef ref;
  vertex_buffer_ref_init(&ref);
  // A reference without a buffer gives null from the lock; it becomes usable once the recreate has
  // filled it.
  EXPECT_EQ(vertex_buffer_lock_if_set(&ref, 0, 0), nullptr);
  EXPECT_EQ(vertex_buffer_holder_recreate(&ref, 64, 3, 0), 1);
  ASSERT_NE(ref.buffer, nullptr);
  // Release goes through the address of the field, and the reference is left null, not pointing at
  // a freed buffer.
  EXPECT_EQ(vertex_buffer_holder_release(&ref.buffer), 1);
  EXPECT_EQ(ref.buffer, nullptr);
}

// The drawing hub's vertex buffer sets are primitive batches.
TEST_F(ApiTest, BatchSetupMakesOneBufferPerEntry) {
  PrimitiveBatch empty;
  batch_setup(&empty, 0, 1024, "none");
  // A batch with no entries is still a valid, accepting batch; it just owns no buffers.
  EXPECT_EQ(empty.accepting, 1);
  EXPECT_EQ(empty.allocated_bytes, 0u);
  EXPECT_TRUE(live_vertex_buffers().empty());
  PrimitiveBatch set;
  set.vertex_format = 0;  // 16-byte vertices
  batch_setup(&set, 2, 8, "pair");
  // 2 entries of 8 vertices at 16 bytes each are 256 bytes; the later set-up with one entry gives
  // 128.
  EXPECT_EQ(set.allocated_bytes, 256u);
  EXPECT_EQ(live_vertex_buffers().size(), 2u);
  // 512 is 0x200, so the batch's buffers are made dynamic.
  EXPECT_EQ(set.entries[1].ref.usage, 512u);
  EXPECT_EQ(set.name, "pair");
  // A second set-up replaces the buffers of the first.
  batch_setup(&set, 1, 8, nullptr);
  EXPECT_EQ(live_vertex_buffers().size(), 1u);
  EXPECT_EQ(set.allocated_bytes, 128u);
  // A null name leaves the earlier one in place.
  EXPECT_EQ(set.name, "pair");
  // The entry arrays are freed here, by the test that holds the batches.
  delete[] empty.entries;
  delete[] set.entries;
}

// The size is the referenced value, or 1 without a reference, times the factor, cut to a whole
// number and raised to at least 1. So 1280 * 0.5 gives 640, 1 * 3.9 gives 3, and 1280 * -2 gives
// 1. NaN needs its own answer, since converting it to an integer is undefined in C++.
TEST_F(ApiTest, SizeResolution) {
  int32_t w = 1280;
  struct Case {
    int32_t* ref;
    float factor;
    int32_t want;
  } cases[] = {{nullptr, 0.5f, 1},
               {&w, 0.5f, 640},
               {&w, -2.0f, 1},
               {nullptr, 3.9f, 3},
               {nullptr, std::numeric_limits<float>::quiet_NaN(), 1}};
  for (const auto& c : cases) EXPECT_EQ(surface_size_resolve({c.ref, c.factor}), c.want) << c.factor;
}

TEST_F(ApiTest, TexturesCountReferences) {
  TextureDesc d;
  texture_desc_init(&d);
  d.width.factor = 4;
  d.height.factor = 4;
  d.format = 1;
  Texture* t = texture_create(d);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(texture_ref_count(t), 1);
  texture_add_ref(t);
  texture_add_ref(t);
  // A second pointer, so that t still holds the address to compare with after handle has been set
  // to null.
  Texture* handle = t;
  texture_release(&handle);
  texture_release(&handle);
  EXPECT_EQ(live_textures(), std::vector<Texture*>{t});
  EXPECT_EQ(handle, t);
  // Creation and two added references make three, so this third release is the one that frees the
  // texture. The two before it leave handle as it was.
  texture_release(&handle);
  EXPECT_TRUE(live_textures().empty());
  EXPECT_EQ(handle, nullptr);  // never left pointing at the freed texture
  texture_release(&handle);
}

TEST_F(ApiTest, ResolveClearAndStencil) {
  SurfaceDesc sd;
  surface_desc_init(&sd);
  sd.width.factor = 64;
  sd.height.factor = 64;
  sd.format = 1;
  ColourSurface* a = colour_surface_create(sd);
  ColourSurface* b = colour_surface_create(sd);
  TextureDesc td;
  texture_desc_init(&td);
  td.width.factor = 64;
  td.height.factor = 64;
  td.format = 1;
  Texture* t = texture_create(td);
  ASSERT_TRUE(a && b && t);
  render_set_render_target(0, a);
  dev().clear_events();
  // a is already bound to target 0, so the resolve needs no other call.
  render_target_resolve(t, a);
  EXPECT_EQ(dev().event_strings(), Events{"resolve 1"});
  dev().clear_events();
  // b is not bound, so it is put on target 0 for the resolve and the previous surface is put back
  // afterwards. The caller's binding survives, as the check on a below shows.
  render_target_resolve(t, b);
  EXPECT_EQ(dev().event_strings(),
            (Events{"set_render_state 308 0", "set_render_target 0 1", "resolve 1", "set_render_state 308 0",
                    "set_render_target 0 1"}));
  EXPECT_EQ(render_get_render_target(0), a);

  dev().clear_events();
  render_clear_targets(1);
  // 4278190080 is 0xFF000000.
  EXPECT_EQ(dev().event_strings(), Events{"clear 1 4278190080 0"});

  render_set_stencil_mode(1, 5, 0xF0);
  dev().clear_events();
  // Switching stencil off sends the enable flag alone: the two 9s are dropped and the reference
  // value stays at the 5 set before.
  render_set_stencil_mode(0, 9, 9);
  EXPECT_EQ(dev().event_strings(), Events{"set_stencil_enable 0"});
  EXPECT_EQ(dev().state().stencil[kiln::gfx::kStencilRef], 5u);
  // Destroying a bound surface unbinds it first.
  colour_surface_destroy(&a);
  EXPECT_EQ(render_get_render_target(0), nullptr);
}

// Pop discards the top record and returns the one beneath it, now the top. From 1, 2, 3 the pops
// return 2, then 1, and then null, because the last record is not removed. A pop that returned the
// removed record would give 3 first.
TEST_F(ApiTest, RecordStack) {
  // The stack outlives the test, so it is emptied both before and after use.
  render_record_stack().clear();
  uint8_t r[3][24] = {{1}, {2}, {3}};
  render_stack24_push(r[0]);
  EXPECT_EQ(render_stack24_pop(), nullptr);
  EXPECT_EQ(render_record_stack().size(), 1u);
  render_stack24_push(r[1]);
  render_stack24_push(r[2]);
  EXPECT_EQ(render_stack24_pop()[0], 2);
  EXPECT_EQ(render_stack24_pop()[0], 1);
  EXPECT_EQ(render_stack24_pop(), nullptr);
  EXPECT_EQ(render_record_stack().front()[0], 1);
  render_record_stack().clear();
}

TEST_F(ApiTest, FormatTable) {
  // For one id the two flags choose between variants: id 9 gives three different device formats.
  // 0xFFFFFFFF means that there is no format, for ids beyond the table as well as for some in the
  // middle, such as 11.
  struct Case {
    int32_t id;
    uint8_t a, b;
    uint32_t want;
  } cases[] = {{0, 0, 0, 0xFFFFFFFF},  {13, 0, 0, 0xFFFFFFFF}, {-1, 0, 0, 0xFFFFFFFF}, {9, 0, 1, 0x1A2201BF},
               {9, 1, 0, 0x1A22AB5D},  {9, 0, 0, 0x1A22AB60},   {4, 0, 1, 0x1A20AB55},  {10, 0, 0, 0x2D200196},
               {11, 0, 0, 0xFFFFFFFF}, {1, 0, 0, 0x18280186}};
  for (const auto& c : cases) EXPECT_EQ(device_format_for(c.id, c.a, c.b), c.want) << c.id;
  EXPECT_EQ(format_bytes_per_pixel(2), 4);
  EXPECT_EQ(format_bytes_per_pixel(3), 1);
  EXPECT_EQ(format_bytes_per_pixel(5), 8);
  // Id 1 has a device format, yet its bytes per pixel are 0, so a size computed from this value
  // would be 0 too.
  EXPECT_EQ(format_bytes_per_pixel(1), 0);
}

TEST_F(ApiTest, DeviceSetupForTheVideoMode) {
  struct Case {
    uint32_t standard;
    float refresh;
    uint32_t width, height;
    int32_t hz;
  } cases[] = {{3, 50.0f, 720, 576, 50}, {3, 59.94f, 1280, 720, 60}, {1, 60.0f, 640, 480, 60}};
  for (const auto& c : cases) {
    // Set-up has to start from nothing for each mode; otherwise the surfaces and display values of
    // the previous round would still be there.
    render_device_setup_reset();
    gfx::VideoMode mode;
    mode.video_standard = c.standard;
    mode.refresh_rate = c.refresh;
    mode.width = c.width;
    mode.height = c.height;
    dev().set_video_mode(mode);
    dev().clear_events();
    ASSERT_EQ(render_device_setup(), 1);
    EXPECT_EQ(display_info.refresh_hz, c.hz);
    // The step follows the rounded rate: 50 Hz gives 0.02 s, while 59.94 counts as 60 and gives
    // 1/60 s.
    EXPECT_EQ(step_length, c.hz == 50 ? 1.0f / 50.0f : 1.0f / 60.0f);
    // The device is created at 1280 by 720 for all three modes, also for the 720 by 576 and 640 by
    // 480 ones, and the aspect ratio below follows that size and not the mode's.
    EXPECT_EQ(dev().event_strings().front(), "create_device 1280 720 405275014 757072278");
    EXPECT_EQ(dev().state().present_params.buffer_count, 2u);
    EXPECT_EQ(dev().state().present_params.interval, 1u);
    ASSERT_NE(frame_colour_surface(), nullptr);
    EXPECT_EQ(live_colour_surfaces().back(), frame_colour_surface());
    EXPECT_EQ(live_depth_surfaces().back(), frame_depth_surface());
    EXPECT_FLOAT_EQ(screen_aspect_ratio(), 1280.0f / 720.0f);
  }
}

TEST_F(ApiTest, DeviceSetupFailsWhenTheDeviceOrASurfaceIsMissing) {
  // Each failure must leave nothing behind, whichever call it hits: with just the depth surface
  // refused, there is no colour surface in the lists either.
  for (gfx::GfxOp op : {gfx::GfxOp::CreateDevice, gfx::GfxOp::GetBackBuffer, gfx::GfxOp::GetDepthStencilSurface}) {
    render_device_setup_reset();
    dev().set_failing(op, true);
    EXPECT_EQ(render_device_setup(), 0) << int(op);
    EXPECT_EQ(frame_colour_surface(), nullptr);
    EXPECT_TRUE(live_colour_surfaces().empty());
    EXPECT_TRUE(live_depth_surfaces().empty());
    dev().set_failing(op, false);
  }
}

TEST_F(ApiTest, FrameBeginAndPresent) {
  ASSERT_EQ(render_device_setup(), 1);
  // The frame counter is global and keeps running between tests, so the check further down is
  // relative to this value.
  uint32_t start = render_frame_count;
  dev().clear_events();
  frame_begin();
  EXPECT_EQ(render_in_frame, 1);
  EXPECT_EQ(display_info.in_frame, 1);
  EXPECT_EQ(frame_end_present(), 1);
  EXPECT_EQ(render_in_frame, 0);
  EXPECT_EQ(display_info.in_frame, 0);
  // The first frame writes its full state, as nothing is cached yet. The second frame's record
  // lacks the mode bit and the render target, which are already as wanted.
  Events first = dev().event_strings();
  EXPECT_EQ(first, (Events{"set_mode_bit 1", "set_viewport_transform 0", "set_z_enable 1", "set_cull_mode 0",
                           "set_sampler_mag_filter 0 1", "set_sampler_min_filter 0 1", "set_render_state 308 0",
                           "set_render_target 0 1", "set_depth_stencil_surface 1", "present"}));
  dev().clear_events();
  frame_begin();
  frame_end_present();
  EXPECT_EQ(render_frame_count, start + 2);
  EXPECT_EQ(dev().count("set_mode_bit"), 0u);  // written at the first frame only
  EXPECT_EQ(dev().count("set_render_target"), 0u);
  EXPECT_EQ(dev().state().presents, 2u);
  float v[4];
  display_scale_vector_get(v);
  EXPECT_EQ(std::vector<float>(v, v + 4), (std::vector<float>{1, 1, 1, 0}));
}

TEST_F(ApiTest, ReleaseAndRestoreActOnceEach) {
  int joined = 0;
  // The callback captures nothing, so it reaches the local joined through this static pointer.
  static int* counter = nullptr;
  counter = &joined;
  render_set_entity_job_finish([] { ++*counter; });
  ASSERT_EQ(render_device_setup(), 1);
  VertexBuffer* fixed = vertex_buffer_create(256, 3, 0);
  VertexBuffer* dyn = vertex_buffer_create(256, 3, 0x200);
  IndexBuffer* idyn = index_buffer_create(64, 0x200);
  TextureDesc d;
  texture_desc_init(&d);
  d.width.factor = d.height.factor = 8;
  d.format = 1;
  Texture* kept = texture_create(d);
  // The same description with the dynamic bit added: released gives up its memory on release,
  // whereas kept does not.
  d.usage |= 0x200;
  Texture* released = texture_create(d);
  ASSERT_TRUE(fixed && dyn && idyn && kept && released);
  gfx::BufferHeader* fixed_header = fixed->resource;

  // Without a release before it, a restore must leave the live resources alone.
  render_restore_gpu_resources();  // nothing released yet
  EXPECT_EQ(dyn->resource != nullptr, true);

  frame_begin();
  // Called with a frame open: the entity jobs are finished first, once, and the frame's surfaces
  // are taken off the device along with the dynamic resources.
  render_release_gpu_resources();
  EXPECT_EQ(joined, 1);
  EXPECT_EQ(render_resources_released, 1);
  EXPECT_EQ(fixed->resource, fixed_header);
  EXPECT_TRUE(vertex_buffer_has_memory(fixed));
  EXPECT_EQ(dyn->resource, nullptr);
  EXPECT_EQ(idyn->resource, nullptr);
  EXPECT_NE(kept->memory, 0u);
  EXPECT_EQ(released->memory, 0u);
  EXPECT_EQ(frame_colour_surface()->device_surface, nullptr);
  EXPECT_EQ(frame_depth_surface()->device_surface, nullptr);
  EXPECT_EQ(dev().state().targets[0], nullptr);

  dev().clear_events();
  render_release_gpu_resources();  // a second release does nothing, and waits for nobody
  EXPECT_EQ(joined, 1);
  EXPECT_TRUE(dev().events().empty());

  render_restore_gpu_resources();
  EXPECT_EQ(render_resources_released, 0);
  EXPECT_NE(dyn->resource, nullptr);
  EXPECT_NE(idyn->resource, nullptr);
  EXPECT_NE(released->memory, 0u);
  EXPECT_NE(frame_colour_surface()->device_surface, nullptr);
  // Restoring fills the existing objects again and registers no new ones, so pointers such as dyn
  // stay usable and the list still holds two buffers.
  EXPECT_EQ(live_vertex_buffers().size(), 2u);
  dev().clear_events();
  render_restore_gpu_resources();
  EXPECT_TRUE(dev().events().empty());
  frame_begin();  // binds the restored frame surfaces
  EXPECT_EQ(dev().state().targets[0], frame_colour_surface()->device_surface);
  frame_end_present();
  // joined is about to go out of scope, so the callback that writes to it must not stay
  // registered.
  render_set_entity_job_finish(nullptr);
}

}  // namespace
}  // namespace vantor
