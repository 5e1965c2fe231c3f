/*
 * Drives the null graphics backend and checks what it keeps: references, fences, events, constant
 * files, lock faults and physical memory. Apart from the last two tests, a ScopedNullBackend takes
 * the d3d calls for as long as it is in scope, and the test reads the outcome through it. The
 * seeded tests run random traffic from fixed seeds. Those on locks and uploads keep a simple model
 * beside the device, give both the same steps in the same order and compare them after each one.
 */
#include <algorithm>
#include <cstring>
#include <functional>
#include <ostream>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "kiln/gfx/null_backend.h"
#include "support/log_capture.h"

namespace kiln::gfx {

TEST(GfxNull, ReferencesFencesAndLateRelease) {
  // Declared outside the inner scope so that the surface outlives the backend that made it.
  Surface* late = nullptr;
  {
    ScopedNullBackend dev;
    ASSERT_TRUE(d3d_create_device(0, 1, nullptr, 1, PresentParams{}));
    Surface* bb = d3d_get_back_buffer();
    // The device holds one reference and the getter adds one, so the release below gives back the
    // caller's and leaves the surface live.
    EXPECT_EQ(bb->refs, 2u);
    d3d_resource_release(bb);
    EXPECT_TRUE(dev->is_live(bb));
    GpuBuffer* vb = d3d_create_vertex_buffer(64, kUsageWriteOnly, 0);
    auto* p = static_cast<uint8_t*>(d3d_vertex_buffer_lock(&vb->header, 0, 0, kLockNoOverwrite));
    ASSERT_NE(p, nullptr);
    p[63] = 7;
    d3d_vertex_buffer_unlock(&vb->header);
    // The lock pointer and the buffer's address reach the same memory; byte 63 is the last of the
    // 64.
    EXPECT_EQ(gpu_pointer(buffer_address(vb->header))[63], 7);
    d3d_resource_release(vb);
    EXPECT_FALSE(dev->is_live(vb));

    uint32_t f1 = d3d_insert_fence(), f2 = d3d_insert_fence();
    EXPECT_LT(f1, f2);
    EXPECT_TRUE(d3d_is_fence_pending(f1));
    // Completing a fence leaves the one inserted after it pending.
    dev->complete_fences(f1);
    EXPECT_FALSE(d3d_is_fence_pending(f1));
    EXPECT_TRUE(d3d_is_fence_pending(f2));
    dev->set_failing(GfxOp::BlockOnFence, true);
    EXPECT_FALSE(d3d_block_on_fence(f2));
    // The failed wait is still recorded.
    EXPECT_EQ(dev->fence_waits(), (std::vector<uint32_t>{f2}));

    // This surface has to be created before the failure is switched on, since creation returns
    // null from then on.
    late = d3d_create_render_target(16, 16, kFormatA8R8G8B8, 0, nullptr);
    dev->set_failing(GfxOp::CreateRenderTarget, true);
    EXPECT_EQ(d3d_create_render_target(16, 16, kFormatA8R8G8B8, 0, nullptr), nullptr);
  }
  d3d_resource_release(late);  // the device is gone: nothing happens
  EXPECT_EQ(d3d_create_vertex_buffer(16, 0, 0), nullptr);
}

TEST(GfxNull, EventsNameTheSurfacesAndTexturesTheyTouch) {
  ScopedNullBackend dev;
  ASSERT_TRUE(d3d_create_device(0, 1, nullptr, 1, PresentParams{}));
  Surface* a = d3d_create_render_target(16, 16, kFormatA8R8G8B8, 0, nullptr);
  Surface* b = d3d_create_render_target(16, 16, kFormatA8R8G8B8, 0, nullptr);
  TextureHeader tex;
  // Events from the setup calls are dropped so that index 0 is the first call below.
  dev->clear_events();
  d3d_set_render_target(0, a);
  d3d_device_clear(0, nullptr, kClearTarget, 0, 1.0f, 0);
  d3d_set_render_target(0, b);
  d3d_resolve(0, nullptr, &tex);
  d3d_set_texture(1, &tex);
  d3d_set_render_target(0, nullptr);
  // A clear names the target bound at the time, a, while a resolve names its destination texture
  // and not the bound target b. Unbinding gives a null subject.
  const std::vector<const void*> want = {a, a, b, &tex, &tex, nullptr};
  ASSERT_EQ(dev->events().size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(dev->events()[i].subject, want[i]) << dev->events()[i].str();
  EXPECT_EQ(dev->events()[1].str(), "clear 1 0 0");  // the subject is not part of the text
  const float c[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  d3d_set_pixel_shader_constants(4, c, 2);
  EXPECT_EQ(dev->events().back().str(), "set_pixel_shader_constants 4 2");
  // The event carries the first uploaded register, 1 to 4, so values[3] is 4.
  EXPECT_EQ(dev->events().back().values[3], 4.0f);
  d3d_resource_release(a);
  d3d_resource_release(b);
}

TEST(GfxNull, ShaderImagesConstantsAndDeclarations) {
  ScopedNullBackend dev;
  // Three big-endian words, the vertex tag, the microcode offset 12 and its size 4, come before
  // the four bytes of microcode: 16 in all.
  std::vector<uint8_t> img = {0x10, 0x2A, 0x11, 0x01, 0, 0, 0, 12, 0, 0, 0, 4, 1, 2, 3, 4};
  Shader* vs = d3d_create_vertex_shader(img);
  ASSERT_NE(vs, nullptr);
  EXPECT_EQ(vs->microcode.size(), 4u);
  EXPECT_EQ(d3d_create_pixel_shader(img), nullptr);  // stage mismatch
  img[11] = 5;                                       // microcode past the end
  EXPECT_EQ(d3d_create_vertex_shader(img), nullptr);
  d3d_resource_release(vs);

  float regs[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  d3d_set_pixel_shader_constants(7, regs, 2);
  // A group is four registers. The upload covers 7 and 8, and 7 / 4 = 1 and 8 / 4 = 2 give the
  // bits.
  EXPECT_EQ(dev->state().ps_dirty, 0b110u);  // groups 1 and 2
  d3d_set_pixel_shader_constants(255, regs, 2);  // past the file: ignored
  EXPECT_EQ(dev->state().ps_constants[8][3], 8.0f);
  // Register 255 is in group 63, so the unchanged mask shows that an upload past the end is
  // dropped whole, not cut short.
  EXPECT_EQ(dev->state().ps_dirty, 0b110u);

  VertexElement bad[2] = {{0, 0, kDeclTypeUnused, 0, 0, 0, 0}, {kDeclStreamEnd, 0, kDeclTypeUnused, 0, 0, 0, 0}};
  // An element of unused type does not make the declaration fail.
  VertexDeclaration* d = d3d_create_vertex_declaration(bad);
  ASSERT_NE(d, nullptr);
  d3d_resource_release(d);
  EXPECT_EQ(dev->live_resources(), 0u);
}

// Googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LockFaults. It lets a failed comparison name the counters.
void PrintTo(const LockFaults& f, std::ostream* os) {
  *os << "{second_lock " << f.second_lock << ", locked_draw " << f.locked_draw << ", locked_release "
      << f.locked_release << ", stray_unlock " << f.stray_unlock << "}";
}

// Each lock misuse the console's device faults on counts once under its own
// kind, with the lock still handed out and the draw still made; a clean
// lock, unlock, bind and draw counts nothing.
TEST(GfxNull, LockMisusesCountByKind) {
  // Rows that release vb set it to null, which tells the loop below not to release it again.
  struct Buffers {
    GpuBuffer* vb = nullptr;
    GpuBuffer* ib = nullptr;
    BufferHeader header;  // a buffer the caller owns, as the game's are
    BufferHeader* v() { return &vb->header; }
    BufferHeader* i() { return &ib->header; }
  };
  // Index buffers are locked through the vertex call too and unlocked through the index one, so
  // both calls must share one set of locks. A failed assertion leaves the lambda, not the row.
  auto lock = [](BufferHeader* h) { ASSERT_NE(d3d_vertex_buffer_lock(h, 0, 0, kLockNoOverwrite), nullptr); };
  auto faults = [](uint32_t second, uint32_t draw, uint32_t release, uint32_t unlock) {
    return LockFaults{second, draw, release, unlock};
  };
  // draws is the number of draw events expected, faulty draws included.
  struct Row {
    const char* name;
    std::function<void(Buffers&)> run;
    LockFaults want;
    size_t draws;
  };
  const Row rows[] = {
      {"clean",
       [&](Buffers& b) {
         lock(b.v());
         d3d_set_stream_source(0, b.v(), 0, 16);  // bound while locked, unlocked before the draw
         d3d_vertex_buffer_unlock(b.v());
         d3d_draw_primitive(4, 0, 3);
         lock(b.i());
         d3d_index_buffer_unlock(b.i());
         d3d_set_indices(b.i());
         d3d_draw_indexed_primitive(4, 0, 0, 3);
         lock(&b.header);
         d3d_vertex_buffer_unlock(&b.header);
         OnResourceDestroyed(&b.header);
         d3d_resource_release(b.vb);
         b.vb = nullptr;
       },
       faults(0, 0, 0, 0), 2},
      {"second lock",
       [&](Buffers& b) {
         lock(b.v());
         // Locks do not nest: this one counts a fault, and the single unlock below ends the lock.
         lock(b.v());
         d3d_vertex_buffer_unlock(b.v());
       },
       faults(1, 0, 0, 0), 0},
      {"draw from a locked stream",
       [&](Buffers& b) {
         d3d_set_stream_source(0, b.v(), 0, 16);
         lock(b.v());
         d3d_draw_primitive(4, 0, 3);
         d3d_vertex_buffer_unlock(b.v());
       },
       faults(0, 1, 0, 0), 1},
      {"draw from a stream bound while locked",
       [&](Buffers& b) {
         lock(b.v());
         d3d_set_stream_source(0, b.v(), 0, 16);
         d3d_draw_primitive(4, 0, 3);
         d3d_vertex_buffer_unlock(b.v());
       },
       faults(0, 1, 0, 0), 1},
      {"indexed draw from locked indices",
       [&](Buffers& b) {
         // The stream stays unlocked, so the one fault can come from the indices alone.
         d3d_set_stream_source(0, b.v(), 0, 16);
         lock(b.i());
         d3d_set_indices(b.i());
         d3d_draw_indexed_primitive(4, 0, 0, 3);
         d3d_index_buffer_unlock(b.i());
       },
       faults(0, 1, 0, 0), 1},
      {"draw after a locked bound buffer went",
       [&](Buffers& b) {
         d3d_set_stream_source(0, &b.header, 0, 16);
         lock(&b.header);
         // The end of the locked header counts a release fault and drops its lock, so the later
         // draw from another stream adds none.
         OnResourceDestroyed(&b.header);
         d3d_set_stream_source(0, b.v(), 0, 16);
         d3d_draw_primitive(4, 0, 3);
       },
       faults(0, 0, 1, 0), 1},
      {"release of a locked device buffer",
       [&](Buffers& b) {
         lock(b.v());
         // No unlock follows, so the release itself has to drop the lock for locked_count() to
         // read zero after the row.
         d3d_resource_release(b.vb);
         b.vb = nullptr;
       },
       faults(0, 0, 1, 0), 0},
      {"release of a locked header",
       [&](Buffers& b) {
         lock(&b.header);
         OnResourceDestroyed(&b.header);
       },
       faults(0, 0, 1, 0), 0},
      {"second unlock",
       [&](Buffers& b) {
         lock(b.v());
         d3d_vertex_buffer_unlock(b.v());
         d3d_vertex_buffer_unlock(b.v());
       },
       faults(0, 0, 0, 1), 0},
  };
  for (const Row& row : rows) {
    ScopedNullBackend dev;
    ASSERT_TRUE(d3d_create_device(0, 1, nullptr, 1, PresentParams{}));
    Buffers b;
    b.vb = d3d_create_vertex_buffer(64, kUsageWriteOnly, 0);
    b.ib = d3d_create_index_buffer(64, kUsageWriteOnly, kIndexFormat16, 0);
    xg_set_vertex_buffer_header(64, 0, 0, &b.header);
    // The header owns no memory and is pointed at the index buffer's, so ib is released only once
    // the row has run.
    xg_offset_resource_address(&b.header, buffer_address(b.ib->header));
    row.run(b);
    EXPECT_EQ(dev->lock_faults(), row.want) << row.name;
    EXPECT_EQ(dev->count("draw_primitive") + dev->count("draw_indexed_primitive"), row.draws) << row.name;
    EXPECT_EQ(dev->locked_count(), 0u) << row.name;
    if (b.vb != nullptr) d3d_resource_release(b.vb);
    d3d_resource_release(b.ib);
  }
}

// The title records nothing and ends resources at every play: a run that
// records keeps the ended headers, one that does not keeps none.
TEST(GfxNull, EndedHeadersAreKeptOnlyWhileRecording) {
  ScopedNullBackend dev;
  ASSERT_TRUE(d3d_create_device(0, 1, nullptr, 1, PresentParams{}));
  BufferHeader header;
  xg_set_vertex_buffer_header(64, 0, 0, &header);
  OnResourceDestroyed(&header);
  EXPECT_EQ(dev->destroyed_headers(), (std::vector<const void*>{&header}));
  dev->set_recording(false);
  for (int i = 0; i < 1000; ++i) OnResourceDestroyed(&header);
  // The header kept while recording stays after recording is turned off, and the thousand later
  // ends add nothing.
  EXPECT_EQ(dev->destroyed_headers().size(), 1u);
}

// A fault made over and over is counted each time and logged a few times.
TEST(GfxNull, RepeatedLockFaultsLogAFewLines) {
  vantor::LogCapture log;
  ScopedNullBackend dev;
  GpuBuffer* vb = d3d_create_vertex_buffer(64, kUsageWriteOnly, 0);
  for (int i = 0; i < 10; ++i) ASSERT_NE(d3d_vertex_buffer_lock(&vb->header, 0, 0, 0), nullptr);
  d3d_vertex_buffer_unlock(&vb->header);
  // Of ten locks in a row the first is clean and nine are faults; three of those reach the log.
  EXPECT_EQ(dev->lock_faults().second_lock, 9u);
  EXPECT_EQ(vantor::LogCapture::count(log.take(), "second lock of a locked buffer"), 3u);
  d3d_resource_release(vb);
}

// The lock bookkeeping as a plain list searched at each step: what every
// lock, unlock, bind, draw and end of a buffer counts.
struct PlainLocks {
  // Holds a header at most once, as lock() checks before adding, so remove() has a single entry to
  // erase.
  std::vector<const void*> locked;
  const void* stream = nullptr;
  const void* indices = nullptr;
  LockFaults faults;
  bool listed(const void* h) const { return std::find(locked.begin(), locked.end(), h) != locked.end(); }
  // The result tells whether h was locked, so unlock() and destroyed() look it up and drop it in
  // one step.
  bool remove(const void* h) {
    const auto it = std::find(locked.begin(), locked.end(), h);
    if (it == locked.end()) return false;
    locked.erase(it);
    return true;
  }
  void lock(const void* h) {
    if (listed(h)) ++faults.second_lock;
    else locked.push_back(h);
  }
  void unlock(const void* h) {
    if (!remove(h)) ++faults.stray_unlock;
  }
  void destroyed(const void* h) {
    if (remove(h)) ++faults.locked_release;
    // An ended header is unbound as well, since the test uses the same header again: bind h, end
    // h, lock h, draw has to count no locked draw.
    if (stream == h) stream = nullptr;
    if (indices == h) indices = nullptr;
  }
  void draw(bool indexed) {
    // One draw counts one fault, even with both its stream and its indices locked. A draw without
    // indices ignores the bound index buffer.
    if ((stream != nullptr && listed(stream)) || (indexed && indices != nullptr && listed(indices)))
      ++faults.locked_draw;
  }
};

// Seeded traffic over many headers, dozens locked at once: the device counts
// the faults and keeps the locks the plain list does.
TEST(GfxNull, SeededLockTrafficCountsWhatAPlainListCounts) {
  for (uint32_t seed : {21u, 22u, 23u}) {
    std::mt19937 random(seed);
    ScopedNullBackend dev;
    // Fault counts and locks are kept with recording off as well.
    dev->set_recording(false);
    ASSERT_TRUE(d3d_create_device(0, 1, nullptr, 1, PresentParams{}));
    GpuBuffer* memory = d3d_create_vertex_buffer(64, kUsageWriteOnly, 0);
    // A buffer is known by the address of its header, so the vector gets its full size at once and
    // must not grow. All 700 headers share one block of memory, which shows that locks go by
    // header and not by data address.
    std::vector<BufferHeader> headers(700);
    for (BufferHeader& h : headers) {
      xg_set_vertex_buffer_header(64, 0, 0, &h);
      xg_offset_resource_address(&h, buffer_address(memory->header));
    }
    PlainLocks plain;
    for (int i = 0; i < 6000; ++i) {
      // Mostly among a few dozen, so locks meet their unlocks and binds.
      BufferHeader* h = &headers[random() % 4 == 0 ? random() % headers.size() : random() % 40];
      // Two values in eight lock and one unlocks, so locks pile up and draws often meet them.
      switch (random() % 8) {
        case 0:
        case 1:
          ASSERT_NE(d3d_vertex_buffer_lock(h, 0, 0, kLockNoOverwrite), nullptr);
          plain.lock(h);
          break;
        case 2:
          d3d_vertex_buffer_unlock(h);
          plain.unlock(h);
          break;
        case 3:
          d3d_set_stream_source(0, h, 0, 16);
          plain.stream = h;
          break;
        case 4:
          d3d_set_indices(h);
          plain.indices = h;
          break;
        case 5:
          d3d_draw_primitive(4, 0, 3);
          plain.draw(false);
          break;
        case 6:
          d3d_draw_indexed_primitive(4, 0, 0, 3);
          plain.draw(true);
          break;
        default:
          // Ends come in one step of 32, 1/8 times 1/4, so many locks last long enough to be drawn
          // from.
          if (random() % 4 != 0) break;
          OnResourceDestroyed(h);
          plain.destroyed(h);
      }
      // Comparing after each step stops the test at the first one where the two differ.
      ASSERT_EQ(dev->lock_faults(), plain.faults) << "seed " << seed << " step " << i;
      ASSERT_EQ(dev->locked_count(), plain.locked.size()) << "seed " << seed << " step " << i;
    }
    // Matching zeros would prove nothing, so each kind of fault must have come up.
    EXPECT_GT(plain.faults.second_lock, 0u);
    EXPECT_GT(plain.faults.locked_draw, 0u);
    EXPECT_GT(plain.faults.locked_release, 0u);
    EXPECT_GT(plain.faults.stray_unlock, 0u);
    for (BufferHeader& h : headers)
      if (plain.listed(&h)) d3d_vertex_buffer_unlock(&h);
    EXPECT_EQ(dev->locked_count(), 0u);
    d3d_resource_release(memory);
  }
}

// Seeded uploads of every reach, in and past the files: the dirty groups are
// those a walk over each upload's groups marks.
TEST(GfxNull, SeededUploadsMarkTheGroupsTheyReach) {
  for (uint32_t seed : {1u, 2u, 3u, 4u}) {
    std::mt19937 random(seed);
    ScopedNullBackend dev;
    dev->set_recording(false);
    uint64_t want[2] = {};
    // 300 registers cover the longest upload, 269.
    std::vector<float> data(4 * 300, 1.0f);
    for (int i = 0; i < 60; ++i) {
      const bool pixel = random() % 2 != 0;
      const uint32_t reg = random() % 270;
      const uint32_t n = random() % 3 == 0 ? random() % 4 : random() % 270;
      if (pixel) d3d_set_pixel_shader_constants(reg, data.data(), n);
      else d3d_set_vertex_shader_constants(reg, data.data(), n);
      // reg is checked first because the unsigned subtraction would wrap for a larger one. An
      // upload that does not fit marks nothing. With reg 6 and n 7 the registers are 6 to 12, the
      // groups 6 / 4 = 1 to 12 / 4 = 3, and the bits 0b1110.
      if (n != 0 && reg < kConstantRegisters && n <= kConstantRegisters - reg)
        for (uint32_t g = reg / 4; g <= (reg + n - 1) / 4; ++g) want[pixel] |= uint64_t(1) << g;
      ASSERT_EQ(dev->state().vs_dirty, want[0]) << "seed " << seed << " upload " << i;
      ASSERT_EQ(dev->state().ps_dirty, want[1]) << "seed " << seed << " upload " << i;
    }
    EXPECT_NE(want[0], 0u);
    EXPECT_NE(want[1], 0u);
  }
}

// Seeded uploads of distinct values, in and past the files: each file holds
// what a register-by-register copy of the uploads in turn leaves.
TEST(GfxNull, SeededUploadsLeaveWhatARegisterCopyLeaves) {
  for (uint32_t seed : {5u, 6u, 7u}) {
    std::mt19937 random(seed);
    ScopedNullBackend dev;
    dev->set_recording(false);
    // Static storage keeps its values from one seed to the next, so it is cleared for each new
    // device.
    static float want[2][kConstantRegisters][4];
    std::memset(want, 0, sizeof want);
    std::vector<float> data(4 * 300);
    for (int i = 0; i < 80; ++i) {
      // Fresh values before each upload make a register left over from an earlier one stand out.
      for (float& f : data) f = float(random() % 100000) * 0.25f - 9000.0f;
      const bool pixel = random() % 2 != 0;
      const uint32_t reg = random() % 270;
      const uint32_t n = random() % 3 == 0 ? random() % 6 : random() % 270;
      // The source may start up to seven registers in, and 7 + 269 = 276 stays within the 300.
      const uint32_t from = random() % 8;
      if (pixel) d3d_set_pixel_shader_constants(reg, data.data() + 4 * from, n);
      else d3d_set_vertex_shader_constants(reg, data.data() + 4 * from, n);
      if (n != 0 && reg < kConstantRegisters && n <= kConstantRegisters - reg)
        for (uint32_t r = 0; r < n; ++r)
          for (int k = 0; k < 4; ++k) want[pixel][reg + r][k] = data[4 * (from + r) + k];
      // Comparing the whole file also catches writes outside the uploaded range.
      ASSERT_EQ(std::memcmp(dev->state().vs_constants, want[0], sizeof want[0]), 0)
          << "seed " << seed << " upload " << i;
      ASSERT_EQ(std::memcmp(dev->state().ps_constants, want[1], sizeof want[1]), 0)
          << "seed " << seed << " upload " << i;
    }
  }
}

// Seeded uploads, the recording turned on and off, on a device that keeps no
// files and on one that does: the two record the same events, and the one
// without files holds what a register copy of the recorded uploads leaves.
TEST(GfxNull, SeededUploadsWithoutFilesKeepWhatWasRecorded) {
  for (uint32_t seed : {8u, 9u, 10u}) {
    std::mt19937 random(seed);
    // The two backends are called directly so that both can take the same uploads side by side.
    NullBackend kept, quiet;
    // With the mirror off, uploads made while not recording are not kept, so state() follows the
    // recorded ones.
    quiet.set_constant_mirror(false);
    static float want[2][kConstantRegisters][4];
    std::memset(want, 0, sizeof want);
    uint64_t want_dirty[2] = {};
    bool recording = true;
    uint32_t unrecorded = 0;
    std::vector<float> data(4 * 300);
    for (int i = 0; i < 120; ++i) {
      if (random() % 6 == 0) {
        // Both backends switch together, or their event lists would differ.
        recording = !recording;
        kept.set_recording(recording);
        quiet.set_recording(recording);
      }
      for (float& f : data) f = float(random() % 100000) * 0.25f - 9000.0f;
      const bool pixel = random() % 2 != 0;
      const uint32_t reg = random() % 270;
      const uint32_t n = random() % 3 == 0 ? random() % 6 : random() % 270;
      kept.set_shader_constants(pixel, reg, data.data(), n);
      quiet.set_shader_constants(pixel, reg, data.data(), n);
      const bool in_file = n != 0 && reg < kConstantRegisters && n <= kConstantRegisters - reg;
      // Counts the uploads that fit the file but must leave no trace in quiet.
      unrecorded += !recording && in_file;
      if (recording && in_file) {
        // A register is four floats, 16 bytes.
        std::memcpy(want[pixel][reg], data.data(), size_t(n) * 16);
        for (uint32_t g = reg / 4; g <= (reg + n - 1) / 4; ++g) want_dirty[pixel] |= uint64_t(1) << g;
      }
      ASSERT_EQ(std::memcmp(quiet.state().vs_constants, want[0], sizeof want[0]), 0)
          << "seed " << seed << " upload " << i;
      ASSERT_EQ(std::memcmp(quiet.state().ps_constants, want[1], sizeof want[1]), 0)
          << "seed " << seed << " upload " << i;
      ASSERT_EQ(quiet.state().vs_dirty, want_dirty[0]) << "seed " << seed << " upload " << i;
      ASSERT_EQ(quiet.state().ps_dirty, want_dirty[1]) << "seed " << seed << " upload " << i;
    }
    ASSERT_EQ(quiet.event_strings(), kept.event_strings()) << "seed " << seed;
    // The event text leaves out the uploaded values, so the 16 bytes an event carries are compared
    // apart.
    for (size_t e = 0; e < kept.events().size(); ++e)
      ASSERT_EQ(std::memcmp(quiet.events()[e].values, kept.events()[e].values, 16), 0) << "seed " << seed;
    // With too few skipped uploads, a device that kept everything could pass too.
    EXPECT_GT(unrecorded, 10u) << "seed " << seed;
  }
}

// Seeded allocations and frees over blocks scribbled on while they live:
// each new block reads zero all through, as a clear of the whole block left
// it, whether it was handed out before or lies past every earlier one.
TEST(GfxNull, SeededPhysicalBlocksReadZero) {
  for (uint32_t seed : {11u, 12u, 13u}) {
    std::mt19937 random(seed);
    std::vector<uint32_t> live;
    for (int i = 0; i < 200; ++i) {
      if (!live.empty() && random() % 3 == 0) {
        const size_t at = random() % live.size();
        gpu_physical_free(live[at]);
        live.erase(live.begin() + long(at));
        continue;
      }
      const uint32_t size = 1 + random() % 20000;
      // Shifts of 0 to 8 give alignments from 16 to 4096.
      const uint32_t alignment = 16u << (random() % 9);
      const uint32_t address = gpu_physical_alloc(size, alignment, kProtectReadWrite);
      ASSERT_NE(address, 0u);
      uint8_t* p = gpu_pointer(address);
      // A block that overlapped a live one would fail here too, since live blocks hold no zero
      // byte.
      for (uint32_t k = 0; k < size; ++k) ASSERT_EQ(p[k], 0) << "seed " << seed << " block " << i << " byte " << k;
      // The fill is 1 to 255 and never zero, so a block handed out again without being cleared is
      // caught.
      std::memset(p, int(1 + random() % 255), size);
      live.push_back(address);
    }
    // These blocks go back still scribbled on, and the next seed may be handed them.
    for (uint32_t address : live) gpu_physical_free(address);
  }
}

}  // namespace kiln::gfx
