// Leaderboard rows as they travel (byte for byte against hand-made tagged
// runs) and as they become catalogue records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "online/leaderboards/leaderboard_tasks.h"
#include "support/tagged_bytes.h"

namespace vantor {
namespace {

using testing::TaggedBytes;

NetRef<NetByteBuffer> buffer_of(const TaggedBytes& t) {
  return net_make<NetByteBuffer>(t.bytes.data(), uint32_t(t.bytes.size()), uint8_t(1));
}

TEST(LeaderboardRows, TheWriteLayout) {
  LeaderboardRow row;
  EXPECT_EQ(row.mode, 1);
  row.slot = 101;
  row.id = 0x1122;
  row.mode = 4;
  row.value = 98765;
  // Filling the whole field leaves no terminator, yet the expected run holds 127 letters, so the
  // write has to bound the text itself.
  std::memset(row.text, 'a', sizeof row.text);
  row.data[0] = 9;
  row.data_length = 1;
  NetByteBuffer out(512, 1);
  ASSERT_TRUE(row.write(&out));
  TaggedBytes expected;
  // The blob goes out at its full 128 bytes although only one is in use; the used length follows
  // as the final i32.
  std::vector<uint8_t> data(128, 0);
  data[0] = 9;
  expected.u32(101).u64(0x1122).u8(4).i64(98765).text(std::string(127, 'a')).blob(data).i32(1);
  // Only the bytes up to write_pos count, not the 512 of capacity.
  EXPECT_EQ(std::vector<uint8_t>(out.data, out.write_pos), expected.bytes);
  // All ones goes out as the lone absent tag.
  LeaderboardRow none;
  // Neither value has a payload here, so the id's tag directly follows the slot's, at byte 1.
  none.slot = 0xFFFFFFFFu;
  none.id = ~0ull;
  NetByteBuffer lone(512, 1);
  ASSERT_TRUE(none.write(&lone));
  EXPECT_EQ(lone.data[0], 20);
  EXPECT_EQ(lone.data[1], 20);
}

TEST(LeaderboardRows, TheReadLayoutAndItsShortForms) {
  TaggedBytes t;
  // A row is read in a different order from the one it is written in: it starts at the id, and
  // carries no slot or mode.
  t.u64(55).i64(1200).u64(3).text("player").u32(60).text("hello").blob({1, 2, 3}).i32(3);
  LeaderboardRow row;
  ASSERT_TRUE(row.read(buffer_of(t)));
  EXPECT_EQ(row.id, 55u);
  EXPECT_EQ(row.value, 1200);
  EXPECT_EQ(row.owner_id, 3u);
  EXPECT_STREQ(row.name, "player");
  EXPECT_EQ(row.extra, 60u);
  EXPECT_STREQ(row.text, "hello");
  EXPECT_EQ(row.data_length, 3);
  // The cuts leave a lone tag, end inside the second value, and drop just the last byte of the
  // data length.
  for (size_t cut : {size_t(1), size_t(12), t.bytes.size() - 1}) {
    TaggedBytes short_run;
    short_run.bytes.assign(t.bytes.begin(), t.bytes.begin() + long(cut));
    LeaderboardRow partial;
    EXPECT_FALSE(partial.read(buffer_of(short_run))) << cut;
  }
}

TEST(LeaderboardRows, ReturnedRowsBecomeRecords) {
  const struct {
    int32_t data_length;
    uint32_t kept;
  } cases[] = {{0, 0}, {128, 128}, {129, 0}, {-1, 0}};
  // A length outside 0 to 128 keeps nothing rather than being clamped: 129 gives 0, not 128.
  for (const auto& c : cases) {
    LeaderboardRow row;
    row.owner_id = 4;
    std::strcpy(row.name, "ann");
    row.value = 77;
    row.id = 9;
    row.extra = 30;
    std::memset(row.data, 0x5A, sizeof row.data);
    row.data_length = c.data_length;
    // The row's extra is an age taken off the time passed in: 1000 - 30 = 970.
    const CatalogueRecord r = row_to_catalogue_record(row, 9, 1000);
    EXPECT_EQ(r.position, 4u);
    EXPECT_EQ(r.name, "ann");
    EXPECT_EQ(r.secondary_name, "ann");
    EXPECT_EQ(r.value, 77u);
    EXPECT_EQ(r.is_own_entry, 1);
    EXPECT_EQ(r.timestamp, 970u);
    EXPECT_EQ(r.data_length, c.kept) << c.data_length;
    EXPECT_EQ(r.data[127], c.kept == 128 ? 0x5A : 0);
  }
  LeaderboardRow other;
  other.id = 10;
  EXPECT_EQ(row_to_catalogue_record(other, 9, 0).is_own_entry, 0);
}

}  // namespace
}  // namespace vantor
