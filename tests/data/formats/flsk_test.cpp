/*
 * Tests for validating FLSK files and for loading them into a data arena. The validator cases
 * change single fields of valid files and compare the result code. The FlskLoad cases build a file
 * with FlskWriter, load it through the fixture's arena and schema, then inspect blocks, handles
 * and collected reports before unloading. The event counts and reports are static members of
 * TestSchema, so some tests reset them between rounds.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "data/constants.h"
#include "data/formats/data_arena.h"
#include "data/formats/flsk.h"
#include "tools/sample_files.h"
#include "platform/bytes/byte_io.h"

namespace vantor {
namespace {

using testing::TItem;
using testing::TestSchema;

int validate(const std::vector<uint8_t>& f) {
  BufferView v{f.data(), f.data(), f.data() + f.size()};
  return flsk_validate(v);
}

// The codes seen here are 0 for a valid file, 2 for a short file or wrong magic, 3 for an
// unsupported version and 1 for bad tables or contents. The version is judged before the contents,
// so a file that is otherwise valid still gives 3.
TEST(FlskValidator, ResultCodesAndLimits) {
  const std::vector<uint8_t> minimal = testing::minimal_file();
  const std::vector<uint8_t> full = testing::full_file(1).write();
  struct Case {
    const char* what;
    std::vector<uint8_t> file;
    int expected;
  };
  std::vector<Case> cases;
  cases.push_back({"minimal", minimal, 0});
  cases.push_back({"full", full, 0});
  cases.push_back({"full v2", testing::full_file(2).write(), 0});
  cases.push_back({"71 bytes", std::vector<uint8_t>(minimal.begin(), minimal.end() - 1), 2});
  // Works on a copy of base, so each case differs from a valid file in just one field. Multi-byte
  // values are stored big-endian, as the file holds them.
  auto mutate = [&](const char* what, const std::vector<uint8_t>& base, size_t at, uint32_t v, int expected,
                    int width = 4) {
    std::vector<uint8_t> f = base;
    if (width == 4) store_be32(f.data() + at, v);
    else if (width == 2) store_be16(f.data() + at, uint16_t(v));
    else f[at] = uint8_t(v);
    cases.push_back({what, f, expected});
  };
  mutate("magic", minimal, 0, 0x464C534C, 2);
  mutate("version 0", minimal, 4, 0, 3);
  mutate("version 3", minimal, 4, 3, 3);
  mutate("version 3 of a valid file", full, 4, 3, 3);
  mutate("table offset 2", minimal, 8, 2, 1);
  mutate("types 0x05555556", minimal, 12, 0x05555556, 1);
  mutate("types past the buffer", minimal, 12, 1, 1);
  // The area already reaches the end of the file, so one more byte would run past the buffer.
  mutate("data area one byte larger", full, 68, load_be32(full.data() + 68) + 1, 1);

  // Objects: key order and key 0.
  const uint32_t objects = load_be32(full.data() + 40);
  // An object record is 8 bytes, key first, so this gives the second object the key of the first.
  // Keys must rise strictly from a value above 0.
  mutate("repeated key", full, objects + 8, 0x10, 1);
  mutate("first key 0", full, objects, 0, 1);
  mutate("instance index past the table", full, objects + 6, 5, 1, 2);
  // Types: codes and primitive sizes.
  const uint32_t types = load_be32(full.data() + 8);
  // A type record is 12 bytes, with the kind at 6, the primitive code at 8 and the size at 10,
  // each two bytes wide.
  mutate("primitive code 17", full, types + 8, 17, 1, 2);
  mutate("primitive code 0", full, types + 8, 0, 1, 2);
  mutate("u32 declared with 2 bytes", full, types + 10, 2, 1, 2);
  mutate("enum of 2 bytes", full, types + 12 * 4 + 10, 2, 1, 2);
  mutate("kind 4", full, types + 6, 4, 1, 2);
  // Members and bases.
  const uint32_t members = load_be32(full.data() + 24);
  const uint32_t bases = load_be32(full.data() + 16);
  // Member records are 8 bytes, with the type at 2 and the offset at 4. An enum constant must
  // carry no type, and 0 is a real type index, so storing 0 is an error.
  mutate("constant with a type", full, members + 2, 0, 1, 2);
  // speed takes 4 bytes, so at offset 37 it would end at 41, past the 40 bytes of Item.
  mutate("member past its owner", full, members + 8 * 7 + 4, 37, 1, 2);  // "id"=6, speed=7
  mutate("member of the wrong kind", full, members + 8 * 7 + 6, 1, 1, 1);
  mutate("base not a structure", full, bases, 0, 1, 2);
  mutate("spare base record", full, 20, load_be32(full.data() + 20) + 1, 1);
  // Instances.
  const uint32_t instances = load_be32(full.data() + 48);
  // The right size is 52: 40 bytes for the item and 12 for its three u32 values.
  mutate("fixed size off by 4", full, instances + 8, 48, 1);
  mutate("no segments", full, instances + 4, 0, 1);
  mutate("object past the table", full, instances, 3, 1);
  // Version-1 name pools must end in a NUL.
  const uint32_t pool = load_be32(full.data() + 32), pool_size = load_be32(full.data() + 36);
  mutate("pool without NUL", full, pool + pool_size - 1, 'x', 1, 1);

  for (const Case& c : cases) EXPECT_EQ(validate(c.file), c.expected) << c.what;

  // A code-15 primitive declared with one byte at the end of the data.
  tools::FlskWriter w;
  const uint16_t t = w.primitive("word3", 15, 1);
  // The size is consistent with the declared type, one byte rounded up to four, so only the
  // mismatch between code 15 and its 12 bytes can fail the file.
  w.object_with_instance(1, t, {{t, 1, 0}}).fixed = {1, 2, 3, 4};
  EXPECT_EQ(validate(w.write()), 1);
  tools::FlskWriter ok;
  const uint16_t t12 = ok.primitive("word3", 15, 12);
  ok.object_with_instance(1, t12, {{t12, 1, 0}});
  EXPECT_EQ(validate(ok.write()), 0);
}

TEST(FlskValidator, SegmentSizesRoundPerSegment) {
  tools::FlskWriter w;
  const uint16_t a = w.add_type("A", 3, 0, 3), b = w.add_type("B", 3, 0, 2);
  w.object_with_instance(1, a, {{a, 1, 0}, {b, 1, 0}});
  // A takes 3 bytes and B takes 2; each segment is rounded up to 4, which gives 8.
  ASSERT_EQ(w.fixed_size(w.instances[0]), 8u);
  EXPECT_EQ(validate(w.write()), 0);
  // Pointer members take 4 bytes, flagged arrays 8.
  tools::FlskWriter p;
  const uint16_t s = p.add_type("S", 3, 0, 4);
  p.member(s, "next", s, 0, 4);
  p.object(1, s);
  EXPECT_EQ(validate(p.write()), 0);
  // As an array the member needs 8 bytes, but S has only 4, so the same file is now refused.
  p.types[s].members[0].array = 1;
  EXPECT_EQ(validate(p.write()), 1);
}

// Gives each test a fresh arena over the test schema. The fixture member is built before SetUp and
// destroyed after TearDown, so the schema outlives the arena that uses it.
class FlskLoad : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(fixture.schema, nullptr);
    arena = data_arena_create(fixture.schema, data_constants::kDataArenaSlots, &context);
    ASSERT_NE(arena, nullptr);
    // data_handle_resolve takes no arena argument, so handles resolve against the arena made
    // current here.
    data_arena_set(arena);
    holder.callback = testing::record_report;
  }
  void TearDown() override { data_arena_destroy(arena); }
  FlskLoadResult* load(const std::vector<uint8_t>& f) {
    return flsk_load(arena, f.data(), uint32_t(f.size()), &holder);
  }
  TestSchema fixture;
  DataArena* arena = nullptr;
  int context = 0;
  FlskReportHolder holder;
};

TEST_F(FlskLoad, MaterialisesEveryMemberKindInBothVersions) {
  for (uint32_t version : {1u, 2u}) {
    SCOPED_TRACE(version);
    // The file's bytes are a temporary that ends with this statement, so everything read below,
    // the name string included, must not point into them.
    FlskLoadResult* r = load(testing::full_file(version).write());
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->count, 3u);
    EXPECT_EQ(testing::TestSchema::reports.size(), 0u);
    DataBlock* b1 = data_arena_find(arena, 0x10);
    DataBlock* b2 = data_arena_find(arena, 0x20);
    DataBlock* b3 = data_arena_find(arena, 0x30);
    ASSERT_TRUE(b1 && b2 && b3);
    // An object without an instance still gets a slot and can be found by key, but has no data.
    EXPECT_EQ(b3->data, nullptr);
    EXPECT_EQ(r->entries[2].has_instance, 0u);
    const auto* item = static_cast<const TItem*>(b1->data);
    EXPECT_EQ(item->base.id, 0x11u);
    EXPECT_EQ(item->speed, 2.5f);
    EXPECT_EQ(item->on, 1);
    ASSERT_NE(item->name, nullptr);
    EXPECT_STREQ(item->name, "hello");
    // The file holds the number of a constant, while the loaded member holds that constant's
    // value.
    EXPECT_EQ(item->colour, 30u);
    EXPECT_EQ(item->opts, 0x50);
    EXPECT_EQ(item->self, item);
    EXPECT_EQ(data_handle_resolve(item->other), b2->data);
    ASSERT_EQ(item->values.count, 3u);
    EXPECT_EQ(static_cast<const uint32_t*>(item->values.data)[2], 9u);
    EXPECT_EQ(TestSchema::events[0], 2);
    // Layout: the item and three u32 values.
    EXPECT_EQ(data_block_type_at_address(b1, b1->data), fixture.type("Item"));
    EXPECT_EQ(data_block_type_at_address(b1, item->values.data), fixture.type("u32"));
    // Three u32 values take 12 bytes, so this address is one past the end and belongs to no type.
    // The same distance from the start is the block's data size.
    EXPECT_EQ(data_block_type_at_address(b1, static_cast<const uint8_t*>(item->values.data) + 12), nullptr);
    EXPECT_EQ(data_block_data_size(b1),
              uint32_t(static_cast<const uint8_t*>(item->values.data) + 12 - static_cast<const uint8_t*>(b1->data)));
    // References: name, self and the values array (the handle is not one).
    const uint32_t n = data_block_reference_count(b1);
    // This must be fatal: the count is passed on as the number of offsets to collect, and the
    // array has room for three.
    ASSERT_EQ(n, 3u);
    uint32_t offsets[3];
    data_block_reference_collect(b1, offsets, n);
    EXPECT_EQ(offsets[0], offsetof(TItem, name));
    EXPECT_EQ(offsets[1], offsetof(TItem, self));
    EXPECT_EQ(offsets[2], offsetof(TItem, values));
    flsk_unload(arena, r);
    EXPECT_EQ(arena->used, 0u);
    EXPECT_EQ(TestSchema::events[1], 2);
    // The counters are static, so the second version would otherwise see 4 instead of 2.
    TestSchema::events[0] = TestSchema::events[1] = 0;
  }
}

TEST_F(FlskLoad, HandlesStayValidOverAReloadAndGoStaleAfterUnload) {
  const std::vector<uint8_t> f = testing::full_file(1).write();
  FlskLoadResult* first = load(f);
  ASSERT_NE(first, nullptr);
  DataBlock* b = data_arena_find(arena, 0x10);
  DataHandle h;
  // Base is the first member of Item, so the handle resolves to the same address as the block's
  // data.
  node_tree_locate(&h, b, fixture.type("Base"));
  ASSERT_NE(data_handle_resolve(h), nullptr);
  const uint16_t serial = b->serial;

  FlskLoadResult* second = load(f);
  ASSERT_NE(second, nullptr);
  // Loading the same keys again shares the existing blocks: both counts go to 2, and the unchanged
  // serial keeps earlier handles valid.
  EXPECT_EQ(data_arena_find(arena, 0x10), b);
  EXPECT_EQ(b->references, 2u);
  EXPECT_EQ(b->providers, 2u);
  EXPECT_EQ(b->serial, serial);
  EXPECT_EQ(data_handle_resolve(h), b->data);

  flsk_unload(arena, second);
  EXPECT_EQ(data_handle_resolve(h), b->data);  // the other load still provides it
  EXPECT_EQ(arena->used, 3u);
  flsk_unload(arena, first);
  EXPECT_EQ(arena->used, 0u);
  EXPECT_EQ(data_handle_resolve(h), nullptr);
  // The serial moves on only when the last provider goes. The cast makes the expected value wrap
  // from 65535 to 0 as the 16-bit field does.
  EXPECT_EQ(b->serial, uint16_t(serial + 1));
  // The freed slot is the next one handed out.
  FlskLoadResult* third = load(f);
  ASSERT_NE(third, nullptr);
  // The handle still names the same slot, but its old serial no longer matches, so it must not
  // reach the new object.
  EXPECT_EQ(data_handle_resolve(h), nullptr);
  flsk_unload(arena, third);

  // A handle goes stale when the serial changes or the data goes.
  DataHandle unbound;
  EXPECT_EQ(data_handle_resolve(unbound), nullptr);
  // There is nothing to compare here; the check is that a null handle pointer is accepted.
  data_handle_init(nullptr);
}

TEST_F(FlskLoad, UnknownTypesAndMembersAreReportedAndSkipped) {
  tools::FlskWriter w = testing::full_file(1);
  // Index 7 is Item in the type order of full_file, so a type added ahead of it there would break
  // these edits.
  w.types[7].members[0].name = "velocity";  // speed
  w.types[7].members[1].type = 0;           // on: u32 instead of bool
  const uint16_t odd = w.add_type("Unknown", 3, 0, 4);
  w.object(0x40, odd);
  FlskLoadResult* r = load(w.write());
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->entries[3].block, nullptr);
  const auto* item = static_cast<const TItem*>(data_arena_find(arena, 0x10)->data);
  EXPECT_EQ(item->speed, 9.5f);  // constructed value kept
  EXPECT_EQ(item->on, 0);
  EXPECT_EQ(item->base.id, 0x11u);
  // One report each for velocity, on and the Unknown object. Two Items are loaded, so a member
  // mismatch is reported once per type and not per object.
  EXPECT_EQ(TestSchema::reports.size(), 3u);
  flsk_unload(arena, r);
}

TEST_F(FlskLoad, ArenaRefusesALoadPastItsCapacityUnchanged) {
  // Makes n objects with consecutive keys and no instances, so each costs one slot and no data.
  auto file_with = [](uint32_t first_key, uint32_t n) {
    tools::FlskWriter w;
    w.add_type("Base", 3, 0, 4);
    for (uint32_t i = 0; i < n; ++i) w.object(first_key + i, 0);
    return w.write();
  };
  FlskLoadResult* a = load(file_with(1, 699));
  ASSERT_NE(a, nullptr);
  // The arena has 700 slots, so with 699 in use two more objects do not fit. The load is refused
  // whole, without filling the last slot.
  EXPECT_EQ(load(file_with(1000, 2)), nullptr);
  EXPECT_EQ(arena->used, 699u);
  EXPECT_EQ(TestSchema::reports.back(), "data arena full: 2 objects, 1 free slots");
  FlskLoadResult* b = load(file_with(1000, 1));
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(arena->used, 700u);
  flsk_unload(arena, b);
  flsk_unload(arena, a);
  // Even an empty arena cannot take 701 objects, and the failed load must leave no slot behind.
  EXPECT_EQ(load(file_with(1, 701)), nullptr);
  EXPECT_EQ(arena->used, 0u);
}

TEST_F(FlskLoad, ConversionEdgeCases) {
  tools::FlskWriter w = testing::full_file(1);
  // The writes follow Item's member order and add up to its 40 bytes in the file. Each bad value
  // spoils only its own member: the load succeeds and the member is left null, empty or as
  // constructed. The name offset is 6 because "hello" with its NUL fills the variable part. The
  // array asks for elements 1 to 3 of a segment that has only 0 to 2.
  ByteWriter b;
  b.u32be(1); b.f32be(1.0f); b.u32be(0);
  b.u32be(6);              // name offset == variable size: unset
  b.u32be(3);              // colour past the last constant: constructed
  b.u32be(0);
  b.u32be(0x00010000);     // self -> segment 1 (u32, not an Item): null
  b.u32be(7);              // other -> no such object
  b.u16be(1); b.u16be(1); b.u32be(3);  // values 1..4 past the segment: empty
  w.instances[0].fixed = b.take();
  w.instances[1].extra = {'n', 'o', 'n', 'u', 'l'};  // no NUL: unset
  FlskLoadResult* r = load(w.write());
  ASSERT_NE(r, nullptr);
  const auto* a = static_cast<const TItem*>(data_arena_find(arena, 0x10)->data);
  EXPECT_EQ(a->name, nullptr);
  EXPECT_EQ(a->colour, 0u);
  EXPECT_EQ(a->self, nullptr);
  EXPECT_EQ(data_handle_resolve(a->other), nullptr);
  EXPECT_EQ(a->values.data, nullptr);
  const auto* c = static_cast<const TItem*>(data_arena_find(arena, 0x20)->data);
  EXPECT_EQ(c->name, nullptr);
  flsk_unload(arena, r);
}

TEST_F(FlskLoad, BadFilesAreReportedAndLoadNothing) {
  std::vector<uint8_t> f = testing::full_file(1).write();
  f[0] = 'X';
  EXPECT_EQ(load(f), nullptr);
  // The validator accepts this file, so the refusal and the second report come from the load
  // itself.
  EXPECT_EQ(load(testing::minimal_file()), nullptr);  // no objects
  EXPECT_EQ(TestSchema::reports.size(), 2u);
  EXPECT_EQ(arena->used, 0u);
}

}  // namespace
}  // namespace vantor

namespace vantor {
namespace {

TEST_F(FlskLoad, EmptyElementsCannotClaimUnboundedMemory) {
  tools::FlskWriter w;
  const uint16_t item = w.add_type("Item", 3, 0, 0);  // no bytes in the file per element
  // The parentheses ask for 500 copies of the segment. At 0xFFFF elements each they claim
  // 32,767,500 Items in memory, though the elements take no bytes in the file.
  std::vector<tools::FlskWriter::Segment> segs(500, tools::FlskWriter::Segment{item, 0xFFFF, 0});
  w.object_with_instance(1, item, segs);
  FlskLoadResult* r = load(w.write());
  ASSERT_NE(r, nullptr);
  ASSERT_NE(r->entries[0].block, nullptr);
  // The block stays without data, while the load as a whole succeeds.
  EXPECT_EQ(r->entries[0].block->data, nullptr);
  flsk_unload(arena, r);
}

}  // namespace
}  // namespace vantor

namespace vantor {
namespace {

TEST_F(FlskLoad, AnInstanceNotStartingWithItsObjectsValueGivesItNoData) {
  // Game code reads the block as the object's type: a first segment of
  // another type, of pointers or of no elements would be read past its end.
  for (const std::vector<tools::FlskWriter::Segment>& first : std::vector<std::vector<tools::FlskWriter::Segment>>{
           {{0, 3, 0}}, {{1, 1, 1}}, {{1, 0, 0}}}) {
    tools::FlskWriter w;
    const uint16_t u32 = w.primitive("u32", 8, 4);
    const uint16_t item = w.add_type("Item", 3, 0, 40);
    // The segment lists above name types by number, 0 for u32 and 1 for Item, so the order of
    // registration must hold.
    ASSERT_EQ(u32, 0);
    ASSERT_EQ(item, 1);
    std::vector<tools::FlskWriter::Segment> segs = first;
    segs.push_back({item, 1, 0});
    w.object_with_instance(1, item, segs);
    // Reports pile up in a static list, so without this the count of 1 below would hold only in
    // the first round.
    TestSchema::reports.clear();
    FlskLoadResult* r = load(w.write());
    ASSERT_NE(r, nullptr);
    ASSERT_NE(r->entries[0].block, nullptr);
    EXPECT_EQ(r->entries[0].block->data, nullptr);
    ASSERT_EQ(TestSchema::reports.size(), 1u);
    EXPECT_NE(TestSchema::reports[0].find("does not start"), std::string::npos);
    flsk_unload(arena, r);
  }
  TestSchema::reports.clear();
}

}  // namespace
}  // namespace vantor
