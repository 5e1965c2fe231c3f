// The object model, memory hooks, log dispatcher, random numbers, counted
// strings and containers of the network library.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "core/network/net_memory.h"
#include "net/containers/net_containers.h"
#include "net/core/net_basics.h"
#include "net/core/net_log.h"
#include "net/core/net_object.h"
#include "net/net_test_support.h"
#include "net/transport.h"

namespace vantor {
namespace {

// Adds one to a counter in the test when it is destroyed, which makes the moment of destruction
// visible. The counter is borrowed and must outlive every holder of the object.
class Probe : public NetObject {
 public:
  explicit Probe(int* destroyed) : destroyed_(destroyed) {}
  ~Probe() override { ++*destroyed_; }

 private:
  int* destroyed_;
};

// The receive table as it was written out in full.
int32_t plain_recv_error(int32_t e) {
  switch (e) {
    case 10004: return kSockInterrupted;
    case 10022: return kSockInvalid;
    case 10035: return kSockWouldBlock;
    case 10040: return kSockTooLong;
    case 10050: case 10051: case 10053: case 10054: case 10060: case 10065: return kSockFailed;
    default: return kSockError;
  }
}

// 10057 asks the socket and is left out.
TEST(TcpErrorTables, TheReceiveTableKeepsItsCodes) {
  // The range runs past the listed codes at both ends, so unlisted codes, which answer kSockError,
  // are compared as well.
  for (int32_t e = 9990; e < 10110; ++e) {
    if (e == 10057) continue;
    EXPECT_EQ(tcp_recv_error(e, -1), plain_recv_error(e)) << e;
  }
}

TEST(NetObjects, HoldersCountAndTheLastReleaseDestroys) {
  int destroyed = 0;
  NetRef<Probe> a = net_make<Probe>(&destroyed);
  ASSERT_TRUE(a);
  EXPECT_EQ(a->ref_count.load(), 1u);
  {
    NetRef<Probe> b = a;
    EXPECT_EQ(a->ref_count.load(), 2u);
    // One reference is given up and one taken on the same object, so the count ends at 2 again.
    b.reset(a.get());  // the same object: it survives
    EXPECT_EQ(a->ref_count.load(), 2u);
  }
  EXPECT_EQ(a->ref_count.load(), 1u);
  // Taken right before the last release, so the difference of one block below is the object's own
  // memory.
  const NetBlockTotals before = net_block_totals();
  a.release();
  EXPECT_EQ(destroyed, 1);
  EXPECT_FALSE(a);
  EXPECT_EQ(net_block_totals().blocks, before.blocks - 1);
}

TEST(NetMemory, CallocRefusesAProductBeyond32Bits) {
  void* ok = net_calloc(3, 4);
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(std::memcmp(ok, "\0\0\0\0\0\0\0\0\0\0\0\0", 12), 0);
  net_free(ok);
  // The product is 0x100010000, which cut to 32 bits would be 0x10000, a size that could well be
  // allocated though far too small for the request.
  EXPECT_EQ(net_calloc(0x10000, 0x10001), nullptr);
  EXPECT_EQ(net_calloc(0xFFFFFFFF, 2), nullptr);
}

// Before the set-up the hooks are empty: an allocation answers null with no
// trap, a free does nothing; a setter stores what it is given, null too.
TEST(NetMemory, EmptyHooksAnswerNullAndASetterStoresWhatItIsGiven) {
  // Allocated while the hooks are still set, so the calls on empty hooks get a real block. The
  // free below leaves it alive and counted until the default free is back.
  void* kept = net_alloc(8);
  ASSERT_NE(kept, nullptr);
  const NetBlockTotals before = net_block_totals();
  net_set_alloc_hook(nullptr);
  net_set_free_hook(nullptr);
  net_set_realloc_hook(nullptr);
  EXPECT_EQ(net_alloc(16), nullptr);
  EXPECT_EQ(net_calloc(3, 4), nullptr);
  EXPECT_EQ(net_realloc(kept, 32), nullptr);
  net_free(kept);
  EXPECT_EQ(net_block_totals().blocks, before.blocks);
  // Static, because a lambda that becomes a plain function pointer cannot capture a local.
  static int calls = 0;
  net_set_alloc_hook([](uint32_t size) -> void* {
    ++calls;
    return net_default_alloc(size);
  });
  net_set_free_hook(&net_default_free);
  net_set_realloc_hook(&net_default_realloc);
  void* block = net_alloc(16);
  EXPECT_EQ(calls, 1);
  net_free(block);
  net_free(kept);
  // The hooks are shared by the whole process, so the counting one must not stay behind for later
  // tests.
  net_set_alloc_hook(&net_default_alloc);
  EXPECT_EQ(net_block_totals().blocks, before.blocks - 1);
}

TEST(NetMemory, TrackedBlocksAreListedAndAligned) {
  // Totals cover the whole process, so the checks compare differences and not absolute numbers.
  const NetBlockTotals before = net_block_totals();
  void* a = net_alloc(10);
  void* b = net_alloc(30);
  void* c = net_alloc(0);
  EXPECT_EQ(net_block_totals().blocks, before.blocks + 3);
  // The byte total adds the sizes asked for, 10 + 30 + 0, without rounding or bookkeeping; the
  // zero-sized request still counts as a block.
  EXPECT_EQ(net_block_totals().bytes, before.bytes + 40);
  for (void* p : {a, b, c}) EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 8, 0u);
  net_free(b);
  EXPECT_EQ(net_block_totals().blocks, before.blocks + 2);
  std::memset(a, 0x5A, 10);
  void* grown = net_realloc(a, 100);
  ASSERT_NE(grown, nullptr);
  EXPECT_EQ(static_cast<uint8_t*>(grown)[9], 0x5A);
  // The 10 bytes of the first block are replaced by 100, the 30 are gone and the third block adds
  // none.
  EXPECT_EQ(net_block_totals().bytes, before.bytes + 100);
  net_free(grown);
  net_free(c);
  net_free(nullptr);
  EXPECT_EQ(net_block_totals().blocks, before.blocks);
  // An alignment of 12 is no power of two and is refused.
  EXPECT_EQ(net_aligned_alloc(10, 12, 20), nullptr);
  void* aligned = net_aligned_alloc(10, 16, 20);
  // The alignment holds at offset 20 and not at the start of the block: 20 leaves 4 modulo 16, so
  // the block itself starts at 12 modulo 16.
  EXPECT_EQ((reinterpret_cast<uintptr_t>(aligned) + 20) % 16, 0u);
  net_aligned_free(aligned);
}

TEST(NetBasics, NextPow2AndHighestBit) {
  // Exact powers stay as they are. Above 0x80000000 the next power would be 2^32, which does not
  // fit, and the answer is 0.
  const std::pair<uint32_t, uint32_t> pow2[] = {{0, 0}, {1, 1}, {3, 4}, {64, 64}, {65, 128}, {0x80000001u, 0}};
  for (auto [x, want] : pow2) EXPECT_EQ(next_pow2(x), want) << x;
  // Zero has no set bit yet answers 0, the same as 1, so a caller that cares must test for zero
  // first.
  EXPECT_EQ(highest_bit_index(0), 0u);
  EXPECT_EQ(highest_bit_index(1), 0u);
  EXPECT_EQ(highest_bit_index(0x80000000u), 31u);
}

TEST(NetBasics, ParkMillerFollowsTheMinimalStandard) {
  testing::RecordingListener log;
  NetRandom r;
  park_miller_seed(&r, 1);
  // Each step multiplies the state by 16807 modulo 2147483647, so seed 1 gives 16807 and then its
  // square, 282475249, which is still below the modulus.
  EXPECT_EQ(park_miller_next(&r), 16807);
  EXPECT_EQ(park_miller_next(&r), 282475249);
  EXPECT_EQ(park_miller_next(&r), 1622650073);
  // A zero state would stay zero under multiplication, so it is replaced by 12195257 with one
  // record at level 1. The next step is 12195257 * 16807 = 204965684399, which leaves 954737934.
  park_miller_seed(&r, 0);
  EXPECT_EQ(r.state, 12195257);
  EXPECT_EQ(log.count(1), 1u);
  EXPECT_EQ(park_miller_next(&r), 954737934);
}

TEST(NetBasics, ClockElapsedOfAClearedStampIsZero) {
  NetTimeStamp stamp = 0;
  EXPECT_EQ(net_time_elapsed(&stamp), 0.0f);
  // The counter runs at 50,000,000 ticks a second; the start value of 100 cancels out.
  EXPECT_FLOAT_EQ(net_counter_seconds(100, 100 + 50'000'000ull), 1.0f);
}

TEST(NetBasics, SharedStringsShareOneBlock) {
  NetSharedString a, b, empty;
  shared_string_assign_text(&a, "abcde");
  EXPECT_EQ(shared_string_header(&a)->capacity, 64u);
  shared_string_copy(&b, &a);
  EXPECT_EQ(shared_string_header(&a)->count, 2);
  // Both already share the block, so assigning again must not add a third holder.
  shared_string_assign(&b, &a);
  EXPECT_EQ(shared_string_header(&a)->count, 2);
  shared_string_release(&b);
  EXPECT_EQ(shared_string_header(&a)->count, 1);
  shared_string_release(&a);
  const int32_t before = shared_string_empty_count();
  shared_string_assign_text(&empty, "");
  EXPECT_EQ(shared_string_empty_count(), before + 1);
  shared_string_release(&empty);
  // The terminator counts towards the capacity: 63 characters need 64 bytes and fit the first
  // size, 64 need 65 and move up to 128.
  const std::string long63(63, 'x'), long64(64, 'x');
  NetSharedString s63, s64;
  shared_string_assign_text(&s63, long63.c_str());
  shared_string_assign_text(&s64, long64.c_str());
  EXPECT_EQ(shared_string_header(&s63)->capacity, 64u);
  EXPECT_EQ(shared_string_header(&s64)->capacity, 128u);
  shared_string_release(&s63);
  shared_string_release(&s64);
}

TEST(NetLog, RecordsReachListenersByTheirFilters) {
  testing::RecordingListener all;
  struct Filtered : NetLogListener {
    void listener_output(int32_t, const char* tag_channel, const char*, const char*, int32_t,
                         const char*) override {
      seen.push_back(tag_channel);
    }
    std::vector<std::string> seen;
  } net_only;
  // The same filter is entered twice on purpose, to show that a record is delivered once for each
  // filter it matches.
  net_only.channel_filters[0] = "warn net";
  net_only.channel_filters[1] = "warn net";
  net_log_listener_add(&net_only);
  net_log(1, "warn", "net core", "a/b/c.cpp", "f", 5, "value %d", 7);
  // Filters compare whole tokens, so "network" does not match "net"; the next record fails on its
  // tag, "info" against "warn".
  net_log(1, "warn", "network", "c.cpp", "f", 6, "other");
  net_log(0, "info", "net core", "c.cpp", "f", 7, "quiet");
  // The listener is a local registered by address, so it has to leave the list before the scope
  // ends.
  net_log_listener_remove(&net_only);
  ASSERT_EQ(all.records.size(), 3u);
  EXPECT_EQ(all.records[0].message, "value 7");
  EXPECT_EQ(all.records[0].tag_channel, "warn:net core");
  EXPECT_EQ(net_only.seen.size(), 2u);  // one record, two matching filters
  const std::string long_text(300, 'y');
  net_log(2, "error", "net", "c.cpp", "f", 8, "%s", long_text.c_str());
  ASSERT_EQ(all.records.size(), 5u);
  EXPECT_EQ(all.records[3].line, 241);
  EXPECT_EQ(all.records[4].message.size(), 255u);
  net_log(1, "warn", nullptr, "c.cpp", "f", 9, "x");
  EXPECT_EQ(all.records.back().tag_channel, "warn");
}

TEST(NetLog, FiltersMatchLeadingTokensAndTextHelpersBound) {
  const char* d = " .:/";
  EXPECT_TRUE(log_channel_matches("net core", "net", d));
  EXPECT_TRUE(log_channel_matches("NET core", "net", d));
  EXPECT_TRUE(log_channel_matches(" net", "net", d));
  EXPECT_FALSE(log_channel_matches("network", "net", d));
  // A filter with more tokens than the channel cannot match.
  EXPECT_FALSE(log_channel_matches("a", "a b", d));
  EXPECT_TRUE(log_channel_matches("anything", "", d));
  char dest[64];
  const char* after = nullptr;
  // The result is the token's length. The rest starts at the delimiter that ended the token, and
  // leading delimiters are skipped, so the rest can be fed straight back in.
  EXPECT_EQ(text_next_token("  ab cd", " ", dest, sizeof dest, &after), 2u);
  EXPECT_STREQ(dest, "ab");
  EXPECT_STREQ(after, " cd");
  char small[4];
  // Returns the full source length, 6, though only three characters and the terminator fit; a
  // result not below the size means the text was cut. The formatted print reports 5 in the same
  // way.
  EXPECT_EQ(str_copy_bounded(small, "abcdef", 4), 6u);
  EXPECT_STREQ(small, "abc");
  EXPECT_EQ(net_snprintf(small, 4, "%d", 12345), 5);
  EXPECT_STREQ(small, "123");
}

TEST(NetContainers, HashTableGrowsAndKeepsEveryEntry) {
  NetHashTable<uint64_t, NetRef<NetObject>, NetU64Key> table;
  // The threshold is buckets times load factor, 4 * 0.5 = 2, so the third insertion doubles the
  // table to 8 buckets and a threshold of 4.
  table.init(4, 0.5f);
  EXPECT_EQ(table.grow_threshold, 2u);
  int destroyed = 0;
  for (uint64_t id = 1; id <= 3; ++id) EXPECT_TRUE(table.insert(id, NetRef<NetObject>(new Probe(&destroyed))));
  EXPECT_EQ(table.bucket_count, 8u);
  EXPECT_EQ(table.grow_threshold, 4u);
  for (uint64_t id = 1; id <= 3; ++id) EXPECT_NE(table.find(id), nullptr);
  NetRef<NetObject> other(new Probe(&destroyed));
  // A key already present is refused, and the refused value gains no extra reference.
  EXPECT_FALSE(table.insert(2, other));
  EXPECT_EQ(other->ref_count.load(), 1u);
  NetRef<NetObject> taken;
  // Taking an entry hands its reference to the caller, so the object outlives its place in the
  // table.
  EXPECT_TRUE(table.take(1, &taken));
  EXPECT_EQ(table.find(1), nullptr);
  EXPECT_EQ(destroyed, 0);
  uint32_t visited = 0;
  for (auto* n = table.first(); n; table.next(n)) ++visited;
  EXPECT_EQ(visited, 2u);
  table.clear();
  // Only entries 2 and 3 die; the first is held by taken and the fourth object by other. The
  // bucket array keeps its grown size.
  EXPECT_EQ(destroyed, 2);
  EXPECT_EQ(table.bucket_count, 8u);
  EXPECT_EQ(NetU64Key::hash(0), 0u);

  testing::RecordingListener log;
  // Each unusable load factor is logged once, and the bucket count is still rounded up from 5 to
  // 8.
  for (float bad : {0.0f, -1.0f, 1.5f, std::nanf("")}) {
    NetHashTable<uint64_t, uint32_t, NetU64Key> t;
    t.init(5, bad);
    EXPECT_EQ(t.bucket_count, 8u);
  }
  EXPECT_EQ(log.count(1), 4u);
}

// An insertion whose entry is refused leaves the table as it was, not grown.
TEST(NetContainers, ARefusedEntryLeavesTheTableUngrown) {
  NetHashTable<uint64_t, uint32_t, NetU64Key> table;
  // 4 * 0.75 = 3, so three entries fill the table and the fourth would call for growth.
  table.init(4, 0.75f);
  ASSERT_EQ(table.grow_threshold, 3u);
  for (uint64_t id = 1; id <= 3; ++id) ASSERT_TRUE(table.insert(id, uint32_t(id)));
  testing::RecordingListener log;
  // Only the entry's block is refused; the grown bucket array would be made.
  net_set_alloc_hook([](uint32_t size) -> void* {
    return size == sizeof(NetHashTable<uint64_t, uint32_t, NetU64Key>::Node) ? nullptr : net_default_alloc(size);
  });
  const bool made = table.insert(4, 4u);
  // Put back before the checks, so nothing after the insertion meets the refusing hook.
  net_set_alloc_hook(&net_default_alloc);
  EXPECT_FALSE(made);
  EXPECT_EQ(table.bucket_count, 4u);
  EXPECT_EQ(table.count, 3u);
  for (uint64_t id = 1; id <= 3; ++id) EXPECT_NE(table.find(id), nullptr);
}

TEST(NetContainers, StringListsAndReferenceArraysFollowTheirGrowthRules) {
  NetStringList list;
  for (const char* t : {"a", "b", "c", "d", "e"}) strlist_push_text(&list, t);
  EXPECT_EQ(list.capacity, 8u);
  EXPECT_EQ(list.count, 5u);
  NetStringList copy;
  strlist_assign(&copy, list);
  EXPECT_EQ(copy.capacity, 8u);
  // Copying a list shares the string blocks and does not duplicate the text.
  EXPECT_EQ(shared_string_header(&list.data[0])->count, 2);
  strlist_assign(&copy, copy);
  EXPECT_EQ(copy.count, 5u);

  int destroyed = 0;
  NetRefArray<NetObject> array;
  NetRef<NetObject> one(new Probe(&destroyed));
  for (int i = 0; i < 3; ++i) array.append(one);
  // An empty holder is an element too: it takes the fourth slot but adds no reference, so the
  // count is one plus three.
  array.append(NetRef<NetObject>());
  EXPECT_EQ(array.capacity, 4u);
  EXPECT_EQ(one->ref_count.load(), 4u);
  array.erase_swap(3);
  array.erase_range(0, 3);
  EXPECT_EQ(array.count, 0u);
  EXPECT_EQ(one->ref_count.load(), 1u);

  NetPtrArray<int> ptrs;
  int x = 1, y = 2;
  for (int* p : {&x, &y, &x}) ptrs.push(p);
  // Removes every match, not just the first: both entries of x go and y moves to the front.
  ptrs.remove_value(&x);
  ASSERT_EQ(ptrs.count, 1u);
  EXPECT_EQ(ptrs.data[0], &y);
}

TEST(NetSlots, ASlotIsSetOnceAndAnOwnedObjectIsDeletedInPlace) {
  testing::RecordingListener log;
  uint32_t slot = 0;
  net_slot_set_once(&slot, 7);
  EXPECT_EQ(slot, 7u);
  EXPECT_EQ(log.count(1), 0u);
  // The second set changes nothing and leaves one record at level 1.
  net_slot_set_once(&slot, 9);
  EXPECT_EQ(slot, 7u);
  ASSERT_EQ(log.count(1), 1u);
  EXPECT_EQ(log.records.back().line, 27);

  NetObject* empty = nullptr;
  owned_object_delete(&empty);
  EXPECT_EQ(empty, nullptr);
  NetRef<NetObject> watched = net_make<NetObject>();
  NetObject* owned = new NetObject();
  // The delete does not clear the caller's pointer. Afterwards only its value may be compared,
  // never what it pointed to.
  NetObject* before = owned;
  owned_object_delete(&owned);
  EXPECT_EQ(owned, before);
  holder_arg_drop(nullptr, watched);
  EXPECT_EQ(watched->ref_count.load(), 1u);
}

}  // namespace
}  // namespace vantor
