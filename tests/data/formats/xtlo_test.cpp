/*
 * Writes a small archive in memory, opens one of its entries and looks up ids by name and items by
 * id. An open loads two things, the name table shared by the archive and the item block of the
 * chosen entry, and the cases check what remains of each when a part is missing or damaged. Damage
 * is made by overwriting single big-endian words of a good image. A lookup that finds nothing
 * gives id 0 or the default item, not null.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "data/formats/xtlo.h"
#include "platform/bytes/byte_io.h"
#include "platform/system/file_layer.h"
#include "support/temp_dir.h"
#include "tools/xtlo_writer.h"

namespace vantor {
namespace {

// "Alpha" holds items 3 and 7, "beta" only item 9, while the names cover all three ids. The item
// bytes end in NUL so that the tests can compare them as text.
tools::XtloWriter sample() {
  tools::XtloWriter w;
  w.names = {{"ab", 7}, {"abc", 9}, {"b", 3}};
  w.entries.push_back({"Alpha", {{3, {'t', 'h', 'r', 'e', 'e', 0}}, {7, {'s', 'e', 'v', 'e', 'n', 0}}}});
  w.entries.push_back({"beta", {{9, {'n', 'i', 'n', 'e', 0}}}});
  return w;
}

// The source is gone once this returns, so later lookups must work from what the archive itself
// holds.
bool open(XtloArchive& a, const std::vector<uint8_t>& bytes, const char* entry) {
  MemorySource src(bytes);
  return xtlo_archive_open_source(&a, src, entry);
}

TEST(Xtlo, OpensAnEntryAndLooksUpNamesAndItems) {
  const std::vector<uint8_t> bytes = sample().write();
  XtloArchive a;
  ASSERT_TRUE(open(a, bytes, "ALPHA"));  // entry names fold ASCII case
  EXPECT_EQ(xtlo_find_id(&a, "ab"), 7u);
  EXPECT_EQ(xtlo_find_id(&a, "abc"), 9u);
  EXPECT_EQ(xtlo_find_id(&a, "b"), 3u);
  // Names match whole: neither the prefix "a" nor the longer "abcd" finds "ab" or "abc".
  EXPECT_EQ(xtlo_find_id(&a, "a"), 0u);
  EXPECT_EQ(xtlo_find_id(&a, "abcd"), 0u);
  EXPECT_STREQ(reinterpret_cast<const char*>(xtlo_find_item(&a, 7)), "seven");
  EXPECT_STREQ(reinterpret_cast<const char*>(xtlo_find_item(&a, 3)), "three");
  // Id 9 is a known name, but its item belongs to "beta", so the open entry answers with the
  // default.
  EXPECT_EQ(xtlo_find_item(&a, 9), xtlo_default_item());
  ASSERT_TRUE(open(a, bytes, "beta"));
  EXPECT_STREQ(reinterpret_cast<const char*>(xtlo_find_item(&a, 9)), "nine");

  // A missing entry keeps the name table usable.
  EXPECT_FALSE(open(a, bytes, "gamma"));
  EXPECT_EQ(xtlo_find_id(&a, "abc"), 9u);
  EXPECT_EQ(xtlo_find_item(&a, 9), xtlo_default_item());
}

TEST(Xtlo, FirstCaseTwinWins) {
  tools::XtloWriter w = sample();
  // Both entries now match "Alpha" when case is folded. Item 7 exists only in the first, so
  // finding "seven" shows which one was taken.
  w.entries[1].name = "alpha";
  XtloArchive a;
  ASSERT_TRUE(open(a, w.write(), "Alpha"));
  EXPECT_STREQ(reinterpret_cast<const char*>(xtlo_find_item(&a, 7)), "seven");
}

TEST(Xtlo, RefusesDamagedArchives) {
  const std::vector<uint8_t> good = sample().write();
  const uint32_t dir = 16;
  // The name table offset counts from the directory, while the block offset read next counts from
  // the start of the file.
  const uint32_t name_table = load_be32(good.data() + dir + 8);
  const uint32_t alpha_block = load_be32(good.data() + dir + 12 + 16);
  struct Case { const char* what; size_t at; uint32_t value; };
  const Case cases[] = {
      {"magic", 0, 0x58544C50},
      {"version 2", 4, 2},
      {"directory past the file", 12, 0x1000},
      {"entry count past the directory", dir + 4, 100},
      {"name table past the directory", dir + 8, 0x1000},
      {"name offset past the directory", dir + name_table + 8 + 4, 0x1000},
      {"name entries past the directory", dir + name_table, 1000},
      {"item offset past the block", alpha_block + 8 + 4, 0x1000},
      {"item count past the block", alpha_block, 50},
      {"block past the file", dir + 12 + 20, 0x1000},
  };
  for (const Case& c : cases) {
    // Each case damages a fresh copy, so exactly one word differs from the good image.
    std::vector<uint8_t> bytes = good;
    store_be32(bytes.data() + c.at, c.value);
    // A new archive each time, so the default item below cannot be hidden by a block from an
    // earlier open.
    XtloArchive a;
    EXPECT_FALSE(open(a, bytes, "Alpha")) << c.what;
    EXPECT_EQ(xtlo_find_item(&a, 7), xtlo_default_item()) << c.what;
  }
  XtloArchive a;
  // One byte short of the 16 that precede the directory.
  EXPECT_FALSE(open(a, std::vector<uint8_t>(good.begin(), good.begin() + 15), "Alpha"));
  MemorySource failing(good);
  failing.fail_seeks();
  EXPECT_FALSE(xtlo_archive_open_source(&a, failing, "Alpha"));
}

// A count of 0x80000000 reads as zero entries and the archive still opens, unlike the counts of
// 1000 and 50 that are refused as too large.
TEST(Xtlo, CountsFromTheSignBitOnAreEmpty) {
  std::vector<uint8_t> bytes = sample().write();
  const uint32_t dir = 16, name_table = load_be32(bytes.data() + dir + 8);
  const uint32_t alpha_block = load_be32(bytes.data() + dir + 12 + 16);
  store_be32(bytes.data() + dir + name_table, 0x80000000);
  store_be32(bytes.data() + alpha_block, 0x80000000);
  XtloArchive a;
  ASSERT_TRUE(open(a, bytes, "Alpha"));
  EXPECT_EQ(xtlo_find_id(&a, "ab"), 0u);
  EXPECT_EQ(xtlo_find_item(&a, 7), xtlo_default_item());
}

TEST(Xtlo, BlockSizeLimit) {
  // One byte more than the limit of 0x400000, so the refusal of 0x400001 bytes from offset 0 comes
  // from the limit and not from missing data.
  std::vector<uint8_t> big(0x400001, 0xAB);
  MemorySource src(big);
  EXPECT_NE(xtlo_load_block(src, 0, 0x400000), nullptr);
  EXPECT_EQ(xtlo_load_block(src, 0, 0x400001), nullptr);
  EXPECT_EQ(xtlo_load_block(src, 1, 0x400001 - 0), nullptr);  // short read
}

TEST(Xtlo, OpensThroughTheSearchRoots) {
  test::TempDir dir;
  const std::vector<uint8_t> bytes = sample().write();
  // The file is stored with a forward slash and opened below with backslashes, so the path has to
  // be translated on the way.
  dir.write("sub/items.xtlo", std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  file_layer_set_game_root(dir.path().string());
  ASSERT_TRUE(search_root_add("game:\\"));
  file_set_subdir_a(0);
  file_set_subdir_b(1);
  XtloArchive a;
  EXPECT_TRUE(xtlo_archive_open(&a, "sub\\items.xtlo", "beta"));
  EXPECT_FALSE(xtlo_archive_open(&a, "sub\\missing.xtlo", "beta"));
  // The search root and game root are process-wide and must be undone for the tests that follow.
  search_root_remove("game:\\");
  file_layer_set_game_root("");
}

}  // namespace
}  // namespace vantor
