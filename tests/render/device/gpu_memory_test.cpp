#include <algorithm>
#include <cstring>
#include <iterator>
#include <random>
#include <vector>

#include "kiln/gfx/null_backend.h"
#include "render/constants.h"
#include "render/device/dynamic_buffer.h"
#include "render/device/gpu_heap.h"
#include "render/device/gpu_ring.h"
#include "../render_fixture.h"

namespace vantor {
namespace gfx = kiln::gfx;

namespace {
struct ArenaFixture {
  explicit ArenaFixture(uint32_t capacity) {
    gpu_arena_construct(&arena);
    EXPECT_TRUE(gpu_arena_init(&arena, capacity, 4096, 4));
  }
  ~ArenaFixture() { gpu_arena_release(&arena); }
  GpuArena arena;
};
}  // namespace

TEST(GpuArena, FirstFitSplitAndCoalesce) {
  ArenaFixture f(0x10000);
  GpuArena& a = f.arena;
  uint32_t x, y, z, all;
  ASSERT_TRUE(gpu_arena_alloc_low(&a, 16, 0x1000, &x));
  ASSERT_TRUE(gpu_arena_alloc_low(&a, 16, 0x1000, &y));
  ASSERT_TRUE(gpu_arena_alloc_low(&a, 16, 0x1000, &z));
  EXPECT_EQ(x, a.base);
  EXPECT_EQ(y, a.base + 0x1000);
  EXPECT_EQ(z, a.base + 0x2000);
  gpu_arena_free(&a, 0x1000, y);
  uint32_t again;
  ASSERT_TRUE(gpu_arena_alloc_low(&a, 16, 0x800, &again));  // first fit: the hole
  EXPECT_EQ(again, y);
  gpu_arena_free(&a, 0x800, again);
  gpu_arena_free(&a, 0x1000, x);
  gpu_arena_free(&a, 0x1000, z);
  ASSERT_EQ(a.free_blocks.size(), 1u);
  EXPECT_EQ(a.free_blocks.begin()->second, 0x10000u);
  EXPECT_EQ(a.bytes_used, 0u);
  EXPECT_EQ(a.allocation_count, 0u);
  ASSERT_TRUE(gpu_arena_alloc_low(&a, 4096, 0x10000, &all));
  EXPECT_TRUE(a.free_blocks.empty());
  uint32_t none;
  EXPECT_FALSE(gpu_arena_alloc_low(&a, 16, 1, &none));
  gpu_arena_free(&a, 0x10000, all);
}

TEST(GpuArena, AlignmentGapsAndHighTake) {
  ArenaFixture f(0x4000);
  GpuArena& a = f.arena;
  uint32_t small, aligned;
  ASSERT_TRUE(gpu_arena_alloc_low(&a, 16, 0x10, &small));
  ASSERT_TRUE(gpu_arena_alloc_low(&a, 0x1000, 0x100, &aligned));
  EXPECT_EQ(aligned, a.base + 0x1000);
  std::vector<GpuFreeBlockRecord> blocks;
  gpu_arena_list_free_blocks(&a, &blocks);
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_EQ(blocks[0].start, a.base + 0x10);  // the gap stays free in front of the block
  EXPECT_EQ(blocks[0].length, 0x1000u - 0x10);
  uint32_t high;
  ASSERT_TRUE(gpu_arena_alloc_high(&a, 0x100, 0x80, &high));
  EXPECT_EQ(high, a.base + 0x4000 - 0x100);  // rounded down: 0x80 above it stays free
  EXPECT_TRUE(gpu_arena_overlaps_free(&a, 0x100, high));
  EXPECT_FALSE(gpu_arena_overlaps_free(&a, 0x80, high));
}

TEST(GpuHeapPolicy, ArenasThresholdAndFallback) {
  GpuHeap heap;
  heap.config = {0x10000, 0x4000, 0x2000, 0x100};
  ASSERT_TRUE(gpu_heap_init(heap));
  uint32_t a;
  ASSERT_TRUE(gpu_memory_alloc(heap, 0x100, 32, 0, &a));  // exactly T: small-block arena
  EXPECT_TRUE(gpu_arena_contains(heap.small_block, 0x100, a));
  ASSERT_TRUE(gpu_memory_alloc(heap, 0x101, 32, 0, &a));
  EXPECT_TRUE(gpu_arena_contains(heap.general, 0x101, a));
  uint32_t wc;
  ASSERT_TRUE(gpu_memory_alloc(heap, 0x4000, 4096, kGpuAllocWriteCombine, &wc));
  EXPECT_TRUE(gpu_arena_contains(heap.write_combined, 0x4000, wc));
  uint32_t general_used = heap.general->bytes_used, fallback;
  ASSERT_TRUE(gpu_memory_alloc(heap, 0x10, 16, kGpuAllocWriteCombine, &fallback));  // full: to the platform
  EXPECT_EQ(heap.general->bytes_used, general_used);
  EXPECT_EQ(gfx::gpu_physical_protection(fallback), 0x404u);
  gpu_memory_free(heap, 0x10, fallback);
  EXPECT_EQ(gfx::gpu_physical_protection(fallback), 0u);
  gpu_memory_free(heap, 0x4000, wc);
  EXPECT_EQ(heap.write_combined->bytes_free, 0x4000u);
  gpu_memory_free(heap, 0, 0);  // null: nothing
  gfx::gpu_physical_fail_next(1);
  uint32_t refused = 1;
  EXPECT_FALSE(gpu_memory_alloc(heap, 0x100000, 4096, 0, &refused));  // no arena fits, platform refuses
  EXPECT_EQ(refused, 0u);

  struct Row {
    uint32_t kind, flags, want_flags;
    bool fail_first, ok;
  } rows[] = {{0, 0, 0, false, false},
              {9, 0, 0, false, false},
              {2, 0, kGpuResourceSecondAttempt, false, true},
              {2, kGpuResourceFirstAttempt, kGpuResourceFirstAttempt, false, true},
              {2, kGpuResourceFirstAttempt | kGpuResourceNoSecondAttempt | kGpuResourceSecondAttempt,
               kGpuResourceFirstAttempt | kGpuResourceNoSecondAttempt, true, false}};
  for (const Row& r : rows) {
    uint32_t flags = r.flags, out = 0;
    if (r.fail_first) heap.config.small_block_threshold = 0;
    uint32_t size = r.fail_first ? 0x100000 : 0x40;  // too big for the arenas
    if (r.fail_first) gfx::gpu_physical_fail_next(1);
    EXPECT_EQ(gpu_resource_memory_alloc(heap, r.kind, &flags, size, &out), r.ok) << r.kind;
    EXPECT_EQ(flags, r.want_flags) << r.kind;
    if (out) gpu_memory_free(heap, size, out);
  }
  gpu_heap_shutdown(heap);
}

class RingTest : public RenderTest {
 protected:
  RingTest() {
    heap_.config = {0, 0x40000, 0, 0};
    gpu_heap() = heap_;
    EXPECT_TRUE(gpu_heap_init());
  }
  ~RingTest() override {
    gpu_ring_release(&ring_);
    gpu_heap_shutdown(gpu_heap());
    gpu_heap() = GpuHeap{};
  }
  // Frame of allocations; returns the ring offsets (or -1 for null).
  std::vector<int64_t> frame(std::initializer_list<uint32_t> sizes) {
    gpu_heap_frame_begin(&ring_);
    std::vector<int64_t> out;
    for (uint32_t s : sizes) {
      uint32_t a = gpu_ring_alloc(&ring_, s);
      out.push_back(a ? int64_t(a - ring_.records[0].block_address) : -1);
    }
    gpu_heap_frame_end(&ring_);
    return out;
  }
  GpuHeap heap_;
  GpuFrameRing ring_;
};

TEST_F(RingTest, SizesAtTheBoundaries) {
  ASSERT_TRUE(gpu_ring_init(&ring_, 4096));
  struct Row {
    uint32_t size;
    int64_t offset;
  } rows[] = {{4096, 0}, {4097, -1}, {0, 0}};
  for (const Row& r : rows) {
    gpu_heap_frame_begin(&ring_);
    ring_.slots[ring_.slot_index] = RingSlot{};  // empty ring
    for (auto& s : ring_.slots) s = RingSlot{};
    uint32_t a = gpu_ring_alloc(&ring_, r.size);
    EXPECT_EQ(a ? int64_t(a - ring_.records[0].block_address) : -1, r.offset) << r.size;
    gpu_heap_frame_end(&ring_);
  }
}

TEST_F(RingTest, WrapsWaitsOnHeldSlotsAndRecycles) {
  ASSERT_TRUE(gpu_ring_init(&ring_, 4000));
  EXPECT_EQ(frame({1000}), (std::vector<int64_t>{0}));
  EXPECT_EQ(frame({1000}), (std::vector<int64_t>{1000}));
  EXPECT_EQ(frame({1000}), (std::vector<int64_t>{2000}));
  EXPECT_TRUE(dev().fence_waits().empty());
  // 3000 + 1500 > 4000: restart at 0 on the next lap; the oldest held frame
  // (offset 1000, fence 2) is waited for and emptied.
  EXPECT_EQ(frame({1500}), (std::vector<int64_t>{0}));
  EXPECT_EQ(dev().fence_waits(), (std::vector<uint32_t>{2}));
  RingSlot& current = ring_.slots[ring_.slot_index];
  EXPECT_EQ(current.end_lap, 1u);
  EXPECT_EQ(current.end_offset, 1500u);

  // A wait that gives up leaves the ring unchanged and gives no memory.
  gpu_heap_frame_begin(&ring_);
  dev().set_failing(gfx::GfxOp::BlockOnFence, true);
  RingSlot before = ring_.slots[ring_.slot_index];
  EXPECT_EQ(gpu_ring_alloc(&ring_, 1600), 0u);
  EXPECT_EQ(ring_.slots[ring_.slot_index].end_offset, before.end_offset);
  dev().set_failing(gfx::GfxOp::BlockOnFence, false);
  gpu_heap_frame_end(&ring_);
}

// The allocation written plainly, every reached slot gathered, waited for
// and emptied in turn: the reference for the seeded tables below. A wrap
// while the oldest slot starts two laps back gives nothing.
uint32_t plain_ring_alloc(RingSlot* slots, uint32_t index, uint32_t capacity, uint32_t base, uint32_t size) {
  constexpr uint32_t kNoFence = 0xFFFFFFFF;
  if (capacity < size || base == 0) return 0;
  RingSlot& cur = slots[index];
  RingSlot& oldest = slots[(index + 1) % 3];
  RingSlot& previous = slots[(index + 2) % 3];
  uint32_t offset = cur.end_offset, lap = cur.end_lap;
  uint64_t end = uint64_t(offset) + size;
  if (end > capacity) {
    uint32_t d = (lap + 1) - oldest.start_lap;
    if (d != 0 && d != 1) return 0;
    offset = 0;
    lap += 1;
    end = size;
  }
  auto reached_by = [&](const RingSlot& s) {
    if (s.start_lap >= lap) return false;
    return s.start_offset < end || s.start_lap + 1 < lap;
  };
  if (cur.bytes > 0 && reached_by(cur)) return 0;
  RingSlot* reached[2] = {nullptr, nullptr};
  int n = 0;
  for (RingSlot* s : {&oldest, &previous})
    if (s->fence != kNoFence && reached_by(*s)) reached[n++] = s;
  for (int i = 0; i < n; ++i)
    if (!gpu_fence_wait(reached[i]->fence)) return 0;
  for (int i = 0; i < n; ++i) {
    RingSlot* s = reached[i];
    s->start_lap = s->end_lap;
    s->start_offset = s->end_offset;
    s->bytes = 0;
    s->fence = kNoFence;
  }
  cur.end_lap = lap;
  cur.end_offset = uint32_t(end);
  cur.bytes += size;
  return base + offset;
}

TEST_F(RingTest, SeededAllocationsMatchThePlainWalk) {
  ASSERT_TRUE(gpu_ring_init(&ring_, 4000));
  const uint32_t base = ring_.records[0].block_address;
  std::mt19937 rng(77);
  auto small = [&](uint32_t n) { return uint32_t(rng() % n); };
  for (int c = 0; c < 600; ++c) {
    SCOPED_TRACE(c);
    RingSlot plain[3];
    for (RingSlot& s : plain) {
      s.start_lap = small(3), s.end_lap = s.start_lap + small(2);
      s.start_offset = small(4001), s.end_offset = small(4001), s.bytes = small(3) * small(2000);
      s.fence = small(3) == 0 ? 0xFFFFFFFF : 1 + small(9);
    }
    const uint32_t index = small(3), size = small(4200);
    const bool failing = small(4) == 0;
    ring_.slot_index = index;
    std::copy(std::begin(plain), std::end(plain), std::begin(ring_.slots));
    dev().set_failing(gfx::GfxOp::BlockOnFence, failing);
    const size_t waits = dev().fence_waits().size();
    const uint32_t got = gpu_ring_alloc(&ring_, size);
    const std::vector<uint32_t> got_waits(dev().fence_waits().begin() + ptrdiff_t(waits), dev().fence_waits().end());
    const uint32_t want = plain_ring_alloc(plain, index, 4000, base, size);
    const std::vector<uint32_t> want_waits(dev().fence_waits().begin() + ptrdiff_t(waits + got_waits.size()),
                                           dev().fence_waits().end());
    dev().set_failing(gfx::GfxOp::BlockOnFence, false);
    EXPECT_EQ(got, want);
    EXPECT_EQ(got_waits, want_waits);
    EXPECT_EQ(std::memcmp(ring_.slots, plain, sizeof plain), 0);
  }
  for (RingSlot& s : ring_.slots) s = RingSlot{};
}

TEST_F(RingTest, ARingMadeAgainAfterItsReleaseStartsEmpty) {
  ASSERT_TRUE(gpu_ring_init(&ring_, 4000));
  EXPECT_NE(gpu_ring_alloc(&ring_, 3000), 0u);
  gpu_ring_release(&ring_);
  ASSERT_TRUE(gpu_ring_init(&ring_, 4000));
  const uint32_t a = gpu_ring_alloc(&ring_, 3000);
  EXPECT_EQ(a, ring_.records[0].block_address) << "the old offsets named memory that is gone";
}

TEST_F(RingTest, PreviousFrameIsNotOverwritten) {
  ASSERT_TRUE(gpu_ring_init(&ring_, 4000));
  frame({3500});  // fence 1
  // The next frame wraps at once; the range it reaches is the previous
  // frame's, which must be passed by the GPU first.
  EXPECT_EQ(frame({1000}), (std::vector<int64_t>{0}));
  EXPECT_EQ(dev().fence_waits(), (std::vector<uint32_t>{1}));
  // Within one frame the ring never wraps onto its own geometry.
  gpu_heap_frame_begin(&ring_);
  EXPECT_NE(gpu_ring_alloc(&ring_, 2900), 0u);
  EXPECT_EQ(gpu_ring_alloc(&ring_, 1500), 0u);
  gpu_heap_frame_end(&ring_);
}

// Held: the slots the statistics count in flight, by where they stand: in a
// frame the previous and the oldest ones (the open frame's own is counted by
// its end), between frames the last frame's and the previous ones (its end
// took the oldest off as recycled). A reclaim empties a slot.
uint64_t held_bytes(const GpuFrameRing& ring) {
  const uint32_t i = ring.slot_index;
  const uint32_t other = ring.in_frame ? (i + 1) % 3 : i;
  return uint64_t(ring.slots[other].bytes) + ring.slots[(i + 2) % 3].bytes;
}

TEST_F(RingTest, InFlightBytesAreTheHeldSlotsThroughReclaimsAndARemake) {
  ASSERT_TRUE(gpu_ring_init(&ring_, 4000));
  enum Op { Begin, Alloc, End, Remake };
  struct Step {
    Op op;
    uint32_t size = 0;
    int64_t offset = 0;
  } steps[] = {
      {Begin}, {Alloc, 1000, 0}, {Alloc, 2500, 1000}, {End},  // fence 1
      // Wraps onto the previous frame alone.
      {Begin}, {Alloc, 1000, 0}, {End},  // fence 2
      {Begin}, {Alloc, 1000, 1000}, {End},  // fence 3
      {Begin}, {Alloc, 1000, 2000}, {End},  // fence 4
      // Wraps onto the oldest frame alone.
      {Begin}, {Alloc, 2000, 0}, {End},  // fence 5
      // Between frames: onto the previous frame, then onto nothing held.
      {Alloc, 500, 2000}, {Begin}, {Alloc, 400, 2500}, {End}, {Alloc, 100, 2900},  // fence 6
      // An empty frame recycles the one holding the first bytes taken between
      // frames; then, between frames, onto the oldest one, already recycled.
      {Begin}, {End}, {Alloc, 500, 3000},  // fence 7
      {Begin}, {End},
      {Remake}, {Begin}, {Alloc, 1000, 0}, {End},
  };
  for (size_t k = 0; k < std::size(steps); ++k) {
    SCOPED_TRACE(k);
    const Step& st = steps[k];
    switch (st.op) {
      case Begin: gpu_heap_frame_begin(&ring_); break;
      case End: gpu_heap_frame_end(&ring_); break;
      case Alloc: {
        const uint32_t a = gpu_ring_alloc(&ring_, st.size);
        ASSERT_EQ(a ? int64_t(a - ring_.records[0].block_address) : -1, st.offset);
        break;
      }
      case Remake:
        gpu_ring_release(&ring_);
        ASSERT_TRUE(gpu_ring_init(&ring_, 4000));
        EXPECT_EQ(ring_.max_in_flight_bytes, 0u);
        EXPECT_EQ(ring_.max_frame_bytes, 0u);
        break;
    }
    EXPECT_EQ(ring_.in_flight_bytes, held_bytes(ring_));
    // Held ranges never overlap, so a count above the ring has wrapped.
    EXPECT_LE(ring_.in_flight_bytes, ring_.capacity);
    EXPECT_GE(ring_.max_in_flight_bytes, ring_.in_flight_bytes);
  }
  EXPECT_EQ(dev().fence_waits(), (std::vector<uint32_t>{1, 3, 4, 5}));
}

// A wrap while the oldest slot still starts two laps back gives nothing,
// waits for nothing and leaves the ring as it was.
TEST_F(RingTest, AWrapWhileTheOldestSlotStartsTwoLapsBackGivesNothing) {
  ASSERT_TRUE(gpu_ring_init(&ring_, 4000));
  EXPECT_EQ(frame({2000}), (std::vector<int64_t>{0}));              // fence 1
  EXPECT_EQ(frame({1500, 1000}), (std::vector<int64_t>{2000, 0}));  // fence 2, waits for 1
  gpu_heap_frame_begin(&ring_);
  const uint32_t oldest = (ring_.slot_index + 1) % 3;
  ring_.slots[oldest].start_lap = 0;  // a slot still held from two laps back
  ring_.slots[oldest].start_offset = 3900;
  ring_.slots[oldest].fence = 7;
  RingSlot before[3];
  std::copy(std::begin(ring_.slots), std::end(ring_.slots), std::begin(before));
  EXPECT_NE(gpu_ring_alloc(&ring_, 2500), 0u);  // no wrap: served
  std::copy(std::begin(ring_.slots), std::end(ring_.slots), std::begin(before));
  EXPECT_EQ(gpu_ring_alloc(&ring_, 1000), 0u);  // the wrap
  EXPECT_EQ(std::memcmp(ring_.slots, before, sizeof before), 0);
  gpu_heap_frame_end(&ring_);
  // Only the range served waited (for the previous frame, which it reaches).
  EXPECT_EQ(dev().fence_waits(), (std::vector<uint32_t>{1, 2}));
  for (RingSlot& s : ring_.slots) s = RingSlot{};
}

// The ring in plain positions, lap * capacity + offset. A slot holds from its
// start on; a new range that ends more than a ring's length past a slot's
// start runs into it. Fenced slots it runs into are retired first (waited
// for, oldest first, and emptied); running into the open frame's own bytes,
// or a wait that gives up, refuses with nothing changed. Beside it a map of
// the ring's bytes by the slot that wrote them shows that no byte still in
// use is ever handed out again.
struct RingModel {
  static constexpr uint32_t kNoFence = 0xFFFFFFFF;
  struct Slot {
    uint64_t start = 0, end = 0;
    uint32_t bytes = 0, fence = kNoFence, generation = 0;
  };
  struct Owner {
    int slot = -1;
    uint32_t generation = 0;
  };
  explicit RingModel(uint32_t capacity) : cap(capacity), owners(capacity) {}

  void begin() {
    const uint64_t at = slots[index].end;
    index = (index + 1) % 3;
    Slot& s = slots[index];
    s = Slot{at, at, 0, kNoFence, s.generation + 1};  // given up without a wait
  }
  // Offset of the range, or -1; `waits` gets the fences waited for.
  int64_t alloc(uint32_t size, bool waits_fail, std::vector<uint32_t>* waits) {
    if (size > cap) return -1;
    Slot& cur = slots[index];
    // The ring counts a position at its end as the end of its lap, not as
    // the start of the next one.
    const auto lap_of = [this](uint64_t position) { return position == 0 ? 0 : (position - 1) / cap; };
    const uint64_t lap = lap_of(cur.end);
    const bool wraps = cur.end - lap * cap + size > cap;
    const uint64_t at = wraps ? (lap + 1) * cap : cur.end;
    const uint64_t stop = at + size;
    // A wrap while the oldest slot starts two laps back is refused.
    if (wraps) {
      const uint64_t d = lap + 1 - lap_of(slots[(index + 1) % 3].start);
      if (d != 0 && d != 1) return -1;
    }
    auto runs_into = [&](const Slot& s) { return stop > s.start + cap; };
    if (cur.bytes > 0 && runs_into(cur)) return -1;
    std::vector<Slot*> retire;
    for (uint32_t k : {1u, 2u})
      if (Slot& s = slots[(index + k) % 3]; s.fence != kNoFence && runs_into(s)) retire.push_back(&s);
    for (Slot* s : retire) {
      waits->push_back(s->fence);
      if (waits_fail) return -1;
    }
    for (Slot* s : retire) *s = Slot{s->end, s->end, 0, kNoFence, s->generation + 1};
    const uint32_t offset = uint32_t(at % cap);
    for (uint32_t b = offset; b < offset + size; ++b) {
      const Owner o = owners[b];
      const bool in_use = o.slot >= 0 && o.generation == slots[o.slot].generation &&
                          (o.slot == int(index) || slots[o.slot].fence != kNoFence);
      EXPECT_FALSE(in_use) << "byte " << b << " of slot " << o.slot << " handed out again";
      owners[b] = Owner{int(index), cur.generation};
    }
    cur.end = stop;
    cur.bytes += size;
    return offset;
  }

  uint64_t cap;
  Slot slots[3];
  uint32_t index = 0;
  std::vector<Owner> owners;
};

TEST_F(RingTest, SeededFrameSequencesMatchThePlainRing) {
  constexpr uint32_t kCapacity = 1000;
  std::mt19937 rng(3021);
  auto pick = [&](uint32_t n) { return uint32_t(rng() % n); };
  int refused = 0;
  for (int run = 0; run < 300; ++run) {
    ASSERT_TRUE(gpu_ring_init(&ring_, kCapacity));
    const uint32_t base = ring_.records[0].block_address;
    RingModel model(kCapacity);
    bool in_frame = false;
    for (int step = 0; step < 40; ++step) {
      SCOPED_TRACE(testing::Message() << "run " << run << " step " << step);
      const uint32_t roll = pick(10);
      if (!in_frame && roll < 8) {
        gpu_heap_frame_begin(&ring_);
        model.begin();
        in_frame = true;
      } else if (in_frame && roll < 3) {
        gpu_heap_frame_end(&ring_);
        model.slots[model.index].fence = ring_.slots[ring_.slot_index].fence;
        in_frame = false;
      } else {
        // Mostly frames of a fair share of the ring, some of most of it.
        const uint32_t size = 1 + (pick(4) == 0 ? 300 + pick(kCapacity - 300) : pick(400));
        const bool waits_fail = pick(8) == 0;
        dev().set_failing(gfx::GfxOp::BlockOnFence, waits_fail);
        RingSlot first[3];
        std::copy(std::begin(ring_.slots), std::end(ring_.slots), std::begin(first));
        const size_t w0 = dev().fence_waits().size();
        const uint32_t first_got = plain_ring_alloc(first, ring_.slot_index, kCapacity, base, size);
        const size_t w1 = dev().fence_waits().size();
        const uint32_t got = gpu_ring_alloc(&ring_, size);
        const std::vector<uint32_t> first_waits(dev().fence_waits().begin() + ptrdiff_t(w0),
                                                dev().fence_waits().begin() + ptrdiff_t(w1));
        const std::vector<uint32_t> got_waits(dev().fence_waits().begin() + ptrdiff_t(w1), dev().fence_waits().end());
        dev().set_failing(gfx::GfxOp::BlockOnFence, false);
        std::vector<uint32_t> want_waits;
        const int64_t want = model.alloc(size, waits_fail, &want_waits);
        ASSERT_EQ(got ? int64_t(got - base) : -1, want) << size;
        EXPECT_EQ(got_waits, want_waits);
        EXPECT_EQ(got, first_got);
        EXPECT_EQ(got_waits, first_waits);
        EXPECT_EQ(std::memcmp(ring_.slots, first, sizeof first), 0);
        if (first_got == 0 && want < 0) ++refused;
      }
      for (uint32_t k = 0; k < 3; ++k) {
        const RingSlot& s = ring_.slots[k];
        const RingModel::Slot& m = model.slots[k];
        ASSERT_EQ(uint64_t(s.start_lap) * kCapacity + s.start_offset, m.start) << k;
        ASSERT_EQ(uint64_t(s.end_lap) * kCapacity + s.end_offset, m.end) << k;
        ASSERT_EQ(s.bytes, m.bytes) << k;
        ASSERT_EQ(s.fence, m.fence) << k;
      }
      ASSERT_EQ(ring_.slot_index, model.index);
      EXPECT_EQ(ring_.in_flight_bytes, held_bytes(ring_));
    }
    if (in_frame) gpu_heap_frame_end(&ring_);
    gpu_ring_release(&ring_);
  }
  // The sequences reach refusals, so both ways are compared.
  EXPECT_GT(refused, 0);
}

// Allocations of the title's busiest frames in their order, as runs of
// {bytes, count}, measured with the score-climb pad: the front end's frame,
// the first play frame (the largest: two frames' particle runs and effect
// objects), and the main menu's after play.
struct AllocRun {
  uint32_t bytes, count;
};
constexpr AllocRun kFrontEndFrame[] = {
    {2688, 1},  {6144, 1},  {393216, 2}, {164352, 1}, {71680, 1},  {2176, 1},  {45056, 1},  {32768, 1},
    {262144, 1}, {4160, 88}, {96800, 1}, {96000, 1},  {96800, 1},  {96000, 1}, {96800, 1},  {96000, 1},
    {96800, 1}, {96000, 1}, {96800, 1},  {96000, 1},  {96800, 1},  {96000, 1}, {96800, 1},  {96000, 1},
    {96800, 1}, {96000, 1}, {32768, 2},  {4160, 2}};
constexpr AllocRun kFirstPlayFrame[] = {
    {3456, 1},   {8448, 1},   {3456, 1},   {8448, 1},  {41472, 1}, {71680, 1}, {5376, 1},   {16128, 1},
    {15936, 1},  {57216, 1},  {2688, 1},   {5760, 1},  {2688, 1},  {5760, 1},  {41472, 1},  {71680, 1},
    {393216, 2}, {2688, 1},   {5760, 1},   {393216, 2}, {41472, 1}, {71680, 1}, {45696, 1},  {23296, 1},
    {22848, 1},  {524288, 4}, {256, 1},    {45056, 1}, {32768, 1}, {262144, 1}, {5376, 1},  {16128, 1},
    {15936, 1},  {57216, 1},  {640, 1},    {320, 1},   {32768, 2}, {4160, 117}};
constexpr AllocRun kMenuFrame[] = {
    {4416, 1},  {9600, 1},  {393216, 2}, {164352, 1}, {71680, 1}, {2176, 1},  {45056, 1}, {32768, 1},
    {262144, 1}, {4160, 88}, {96800, 1}, {96000, 1},  {96800, 1}, {96000, 1}, {96800, 1}, {96000, 1},
    {96800, 1}, {96000, 1}, {96800, 1},  {96000, 1},  {96800, 1}, {96000, 1}, {96800, 1}, {96000, 1},
    {96800, 1}, {96000, 1}, {32768, 2},  {4160, 101}};

TEST_F(RingTest, TheTitlesBusiestFramesGetEveryAllocationWithoutAWait) {
  gpu_heap_shutdown(gpu_heap());
  gpu_heap().config = gpu_heap_default_config();
  ASSERT_TRUE(gpu_heap_init());
  struct Stretch {
    const AllocRun* runs;
    size_t run_count;
    int frames;
  } stretches[] = {{kFrontEndFrame, std::size(kFrontEndFrame), 190},
                   {kFirstPlayFrame, std::size(kFirstPlayFrame), 1},
                   {kMenuFrame, std::size(kMenuFrame), 40}};
  // Where the frames fall in the ring depends on what came before them: the
  // title is played from every megabyte of the ring.
  for (uint32_t start = 0; start < 8; ++start) {
    gpu_ring_release(&ring_);
    ASSERT_TRUE(gpu_ring_init(&ring_, render_constants::kFrameRingBytes));
    gpu_heap_frame_begin(&ring_);
    if (start != 0) {
      ASSERT_NE(gpu_ring_alloc(&ring_, start << 20), 0u);
    }
    gpu_heap_frame_end(&ring_);
    int refused = 0;
    for (int round = 0; round < 3; ++round) {
      for (const Stretch& st : stretches) {
        for (int f = 0; f < st.frames; ++f) {
          gpu_heap_frame_begin(&ring_);
          for (size_t r = 0; r < st.run_count; ++r)
            for (uint32_t k = 0; k < st.runs[r].count; ++k) refused += gpu_ring_alloc(&ring_, st.runs[r].bytes) == 0;
          gpu_heap_frame_end(&ring_);
        }
      }
    }
    EXPECT_EQ(refused, 0) << start;
  }
  // Three frames in flight fit: the GPU is never waited for.
  EXPECT_TRUE(dev().fence_waits().empty());
}

TEST_F(RingTest, HeaderPagesRecycleWithParity) {
  ASSERT_TRUE(gpu_ring_init(&ring_, 0x10000));
  gpu_heap_frame_begin(&ring_);
  uint32_t p = ring_.parity;
  for (int i = 0; i < 129; ++i) ASSERT_NE(gpu_ring_vertex_buffer(&ring_, 16), nullptr);
  EXPECT_EQ(ring_.records[p].vertex_headers.pages.size(), 2u);
  gfx::BufferHeader* h = gpu_ring_index_buffer(&ring_, 32);
  EXPECT_EQ(h->length, 32u);
  EXPECT_EQ(gfx::buffer_address(*h) & 3u, 0u);
  EXPECT_NE(gfx::buffer_address(*h), 0u);
  gpu_heap_frame_end(&ring_);
  EXPECT_NE(ring_.parity, p);
  EXPECT_EQ(ring_.records[p].vertex_headers.pages[0]->count, 128u);  // untouched through the next frame
  gpu_heap_frame_begin(&ring_);
  gpu_heap_frame_end(&ring_);
  EXPECT_EQ(ring_.parity, p);
  EXPECT_EQ(ring_.records[p].vertex_headers.pages[0]->count, 0u);
  EXPECT_EQ(ring_.records[p].vertex_headers.pages.size(), 2u);
}

TEST_F(RingTest, InitFailsWithoutMemory) {
  gpu_heap_shutdown(gpu_heap());
  gfx::gpu_physical_fail_next(1);
  EXPECT_FALSE(gpu_ring_init(&ring_, 0x1000));
  EXPECT_EQ(ring_.ready, 0);
}

TEST_F(RenderTest, DynamicBufferAppends) {
  DynamicBuffer b;
  dynamic_vertex_buffer_create(&b, 1000);
  struct Step {
    uint32_t size;
    bool ok;
    uint32_t offset;
  } steps[] = {{400, true, 0}, {400, true, 400}, {400, true, 0}, {600, true, 400}, {0, false, 0}, {1001, false, 0}};
  for (const Step& s : steps) {
    void* p = nullptr;
    uint32_t off = 12345;
    EXPECT_EQ(dynamic_vertex_buffer_append(&b, s.size, &p, &off), s.ok) << s.size;
    if (s.ok) {
      EXPECT_EQ(off, s.offset);
      static_cast<uint8_t*>(p)[s.size - 1] = 1;  // the piece is real, writable memory
      dynamic_vertex_buffer_unlock(&b);
    }
  }
  EXPECT_EQ(b.write_offset, 1000u);
  dev().set_failing(gfx::GfxOp::LockBuffer, true);
  void* p;
  uint32_t off;
  EXPECT_FALSE(dynamic_vertex_buffer_append(&b, 10, &p, &off));
  dynamic_vertex_buffer_release(&b);
  EXPECT_EQ(b.buffer, nullptr);

  dev().set_failing(gfx::GfxOp::CreateIndexBuffer, true);
  DynamicBuffer ib;
  dynamic_index_buffer_create(&ib, 64);
  EXPECT_FALSE(dynamic_index_buffer_append(&ib, 8, &p, &off));
  EXPECT_EQ(dev().live_resources(), 0u);
}

}  // namespace vantor
