/*
 * Checks record patterns, the short strings that spell out a record's fields, against the structs
 * and the operations found by row number. A row's index leads to its construct and destroy
 * operation, so the order of the rows matters. Buffers are filled with 0xCD before construction,
 * which lets a test tell a field that was set from one left for the loaded data. The tagged and
 * named classes are constructed directly.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "data/formats/data_arena.h"
#include "game/data/data_param_records.h"
#include "game/data/data_record_types.h"

namespace vantor {
namespace {

TEST(DataRecordTypes, PreparedResourceDestroyReleasesItsBufferList) {
  size_t count = 0;
  const RecordPattern* rows = record_patterns(&count);
  ASSERT_STREQ(rows[0].name, "prepared_resource");
  EXPECT_EQ(record_pattern_size(rows[0].pattern), sizeof(PreparedResourceRecord));
  EXPECT_EQ(record_pattern_offset(rows[0].pattern, 11), offsetof(PreparedResourceRecord, resource));
  // Row 0 alone owns heap memory, so a second row with a destroy operation fails here.
  for (size_t i = 1; i < count; ++i) EXPECT_EQ(record_destroy_op(i), nullptr) << rows[i].name;
  ValueFunc destroy = record_destroy_op(0);
  ASSERT_NE(destroy, nullptr);

  PreparedResourceRecord r{};
  record_construct_op(0)(&r);
  EXPECT_EQ(r.resource, nullptr);
  destroy(&r);  // an empty slot: nothing
  destroy(nullptr);
  auto* list = new BufferList;
  list->count = 2;
  list->entries = new BufferListEntry[2];
  list->entries[0].data = new uint8_t[16];
  list->entries[1].data = nullptr;
  r.resource = list;
  destroy(&r);  // every array freed (the sanitiser build checks it)
  EXPECT_EQ(r.resource, nullptr);

  uint8_t words[96] = {};
  // The expected word is copied from bytes 80 to 83 in the host's own byte order, so the check
  // holds on either endianness.
  words[80] = 0x11;
  words[83] = 0x44;
  uint32_t expected;
  std::memcpy(&expected, words + 80, 4);
  EXPECT_EQ(record_word_get(words), expected);
}

TEST(DataRecordTypes, PatternsSetDefaultsAndLeaveLoadedFields) {
  size_t count = 0;
  const RecordPattern* rows = record_patterns(&count);
  ASSERT_GT(count, 30u);
  for (size_t i = 0; i < count; ++i) {
    SCOPED_TRACE(rows[i].name);
    ValueFunc op = record_construct_op(i);
    ASSERT_NE(op, nullptr);
    op(nullptr);  // null is left alone
    std::vector<uint8_t> rec(record_pattern_size(rows[i].pattern), 0xCD);
    op(rec.data());
  }
  // The large handle record: five unbound handles, six loaded words, ... the counter of 100.
  const char* large = "5h6l10h20lc27h3t2h";
  std::vector<uint8_t> rec(record_pattern_size(large), 0xCD);
  // Fields are counted from the pattern: 5 + 6 + 10 + 20 = 41 is the index of the c field, and 41
  // + 1 + 27 = 69 that of the first t field.
  record_pattern_construct(large, rec.data());
  DataHandle h;
  std::memcpy(&h, rec.data(), sizeof h);
  EXPECT_EQ(data_handle_resolve(h), nullptr);
  EXPECT_EQ(h.target, 0u);
  EXPECT_EQ(rec[5 * 8], 0xCD);  // loaded word untouched
  int32_t counter;
  std::memcpy(&counter, rec.data() + record_pattern_offset(large, 5 + 6 + 10 + 20), 4);
  EXPECT_EQ(counter, 100);
  const char* text;
  std::memcpy(&text, rec.data() + record_pattern_offset(large, 5 + 6 + 10 + 20 + 1 + 27), sizeof text);
  EXPECT_STREQ(text, "");
}

TEST(DataRecordTypes, ClassesAndTaggedValues) {
  NamedTextEntry base;
  EXPECT_EQ(base.kind, -1);
  NamedTextEntryOf<3> three;
  EXPECT_EQ(three.kind, 3);
  EXPECT_EQ(three.extra[1], 0);
  EXPECT_STREQ(three.texts[13], "");
  alignas(NamedTextEntry) uint8_t storage[sizeof(NamedTextEntry)];
  // Storage on the stack must not be freed, so it is deleted with flags 0, while the heap entry
  // below passes 1.
  named_entry_construct(storage);
  named_entry_delete(reinterpret_cast<NamedTextEntry*>(storage), 0);  // flags 0: not freed
  auto* heap = new NamedTextEntry;
  named_entry_delete(heap, 1);
  TaggedReal r{};
  tagged_real_construct<2>(&r);
  EXPECT_EQ(r.kind, 2);
  TaggedShortInteger s{};
  tagged_short_integer4_construct(&s);
  EXPECT_EQ(s.kind, 4);
}

}  // namespace
}  // namespace vantor
