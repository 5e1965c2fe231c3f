// Spawn patterns: the file's bytes both ways, the refusals, the store's
// entries by name (names that hash alike included), load-once and the
// file-name rule, and the two spawns through a loaded pattern.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "core/objects/hashes.h"
#include "entities/entity/entity.h"
#include "game/spawn/entity_factory.h"
#include "game/spawn/spawn_constants.h"
#include "game/spawn/spawn_pattern_store.h"
#include "platform/bytes/byte_io.h"
#include "platform/system/file_layer.h"
#include "script/script_game_vars.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "tools/sample_patterns.h"

namespace vantor {
namespace {

namespace sc = spawn_constants;

// The square's file as it stands on disc.
const std::vector<uint8_t> kSquareBytes = {
    'S', 'P', 'A', 'T', 0, 0, 0, 4,                                        // magic, count
    0xBF, 0x80, 0, 0, 0xBF, 0x80, 0, 0, 0, 0, 0, 0,                        // -1 -1 0
    0x3F, 0x80, 0, 0, 0xBF, 0x80, 0, 0, 0, 0, 0, 0,                        //  1 -1 0
    0x3F, 0x80, 0, 0, 0x3F, 0x80, 0, 0, 0, 0, 0, 0,                        //  1  1 0
    0xBF, 0x80, 0, 0, 0x3F, 0x80, 0, 0, 0, 0, 0, 0};                       // -1  1 0

// The square is checked against a literal byte table, so a mistake made the same way in both
// encoder and decoder, such as swapped byte order, still fails. Numbers are stored high byte
// first: 3F 80 00 00 is 1.0 and BF 80 00 00 is -1.0.
TEST(SpawnPatternFile, TheSquaresBytesReadAndWriteBackExactly) {
  EXPECT_EQ(tools::spawn_pattern_bytes(tools::sample_patterns()[1]), kSquareBytes);
  std::vector<SpawnPatternRecord> records;
  std::string error;
  ASSERT_TRUE(spawn_pattern_decode(kSquareBytes, &records, &error)) << error;
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(records[1].offset[0], 1.0f);
  EXPECT_EQ(records[1].offset[1], -1.0f);
  EXPECT_EQ(spawn_pattern_encode(records), kSquareBytes);
  // An empty list still encodes to a valid file. Decoding it into a vector that holds four records
  // must leave none, because a successful decode replaces the records and does not append.
  ASSERT_TRUE(spawn_pattern_decode(spawn_pattern_encode({}), &records, &error)) << error;
  EXPECT_TRUE(records.empty());
}

TEST(SpawnPatternFile, DamagedFilesAreRefusedAndLeaveTheRecords) {
  // Copies the good file and changes one byte, so each such case has a single fault. Index 7 is
  // the low byte of the count, which makes 5 or 3 disagree with the four records that follow.
  auto with = [](size_t at, uint8_t v) {
    std::vector<uint8_t> b = kSquareBytes;
    b[at] = v;
    return b;
  };
  std::vector<uint8_t> nan = kSquareBytes;
  // Index 8 is the x of the first record, just after the eight header bytes. The infinity below
  // goes to index 20, which is 8 + 12, the x of the second record.
  store_be32(&nan[8], std::bit_cast<uint32_t>(std::numeric_limits<float>::quiet_NaN()));
  std::vector<uint8_t> inf = kSquareBytes;
  store_be32(&inf[20], std::bit_cast<uint32_t>(std::numeric_limits<float>::infinity()));
  // The count reads 0x1001, which is 4097, and no record bytes follow it.
  std::vector<uint8_t> huge = {'S', 'P', 'A', 'T', 0, 0, 0x10, 1};
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"shorter than the header", {'S', 'P', 'A', 'T', 0, 0}},
      {"another magic", with(0, 'X')},
      {"a count one more", with(7, 5)},
      {"a count one less", with(7, 3)},
      {"a byte cut", std::vector<uint8_t>(kSquareBytes.begin(), kSquareBytes.end() - 1)},
      {"a not-a-number offset", nan},
      {"an infinite offset", inf},
      {"more records than allowed", huge},
  };
  for (const auto& c : cases) {
    // The vector starts with one record so that a decoder which empties its output before it fails
    // is caught by the size check below.
    std::vector<SpawnPatternRecord> records(1);
    std::string error;
    EXPECT_FALSE(spawn_pattern_decode(c.bytes, &records, &error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
    EXPECT_EQ(records.size(), 1u) << c.what;
  }
}

std::vector<std::pair<Vec4, float>> g_made;
Entity* make(const Vec4* p, const EntityMakeArgs& args) {
  g_made.emplace_back(*p, args.heading);
  return new Entity(p, 3, nullptr);
}
std::vector<std::pair<Vec4, Vec4>> g_type54;
// Records the call and makes no entity, so its callers must cope with a null result.
Entity* make_54(const Vec4* p, const Vec4* direction) {
  g_type54.emplace_back(*p, *direction);
  return nullptr;
}

// The store, the search root, the kind table, the type 54 maker and the round flag are all global.
// SetUp puts each in a known state and TearDown undoes it, or one test's patterns and makers would
// leak into the next.
class SpawnPatternStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    spawn_pattern_store_clear(&store());
    file_layer_set_game_root(root.path().string());
    ASSERT_TRUE(search_root_add("game:\\"));
    file_set_subdir_a(0);
    file_set_subdir_b(1);
    entity_kind_table_clear();
    entity_kind_register(3, 6, make);
    entity_type_54_maker = make_54;
    script_game_vars.round_over = 0;
    g_made.clear();
    g_type54.clear();
  }
  void TearDown() override {
    spawn_pattern_store_clear(&store());
    search_root_remove("game:\\");
    file_layer_set_game_root("");
    world_object_list_clear();
    entity_kind_table_clear();
    entity_type_54_maker = nullptr;
    script_game_vars.round_over = 0;
  }
  static SpawnPatternStore& store() { return spawn_pattern_store(); }
  void write(const std::string& name, const std::vector<uint8_t>& bytes) {
    root.write("patterns/" + name + ".spat",
               std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  }
  // A lookup adds an empty entry for a name it has not met, so the result can be used without a
  // null check. Asking for a count can therefore grow the store.
  static size_t count(const char* name) { return spawn_pattern_find(&store(), name)->records.size(); }
  test::TempDir root;
};

TEST_F(SpawnPatternStoreTest, EntriesAreKeptByNameAndLoadOnce) {
  // Guards the premise of the test. Multiplying by 31 and adding the next character gives 65 x 31
  // + 97 = 2112 for "Aa" and 66 x 31 + 66 = 2112 for "BB", so only a comparison of the names
  // themselves can tell the entries apart.
  ASSERT_EQ(string_hash31("Aa"), string_hash31("BB"));
  EXPECT_EQ(count("Aa"), 0u);  // never loaded: an empty entry
  EXPECT_EQ(store().entries.size(), 1u);
  write("Aa", kSquareBytes);
  spawn_pattern_load(&store(), "Aa", 0);
  spawn_pattern_load(&store(), "BB", 0);  // same hash, no file of its own
  EXPECT_EQ(count("Aa"), 4u);
  EXPECT_EQ(count("BB"), 0u);
  EXPECT_NE(spawn_pattern_find(&store(), "Aa"), spawn_pattern_find(&store(), "BB"));
  // The replacement pattern has five records, so a second read would show up as 5 where 4 is
  // expected.
  write("Aa", tools::spawn_pattern_bytes(tools::sample_patterns()[0]));
  spawn_pattern_load(&store(), "Aa", 0);  // loaded already: the file is not read again
  EXPECT_EQ(count("Aa"), 4u);
  write("BB", tools::spawn_pattern_bytes(tools::sample_patterns()[0]));
  spawn_pattern_load(&store(), "BB", 0);  // a missing file is tried again
  EXPECT_EQ(count("BB"), 5u);
  // This file exists but is three bytes short. A refused decode must leave the entry unloaded,
  // just as a missing file does.
  write("cut", std::vector<uint8_t>(kSquareBytes.begin(), kSquareBytes.end() - 3));
  spawn_pattern_load(&store(), "cut", 0);
  EXPECT_EQ(spawn_pattern_find(&store(), "cut")->loaded, 0);
  // A valid pattern really lies one level above the patterns folder, so the names below fail
  // because of the file-name rule and not because nothing is there to open.
  root.write("escape.spat", std::string(reinterpret_cast<const char*>(kSquareBytes.data()), kSquareBytes.size()));
  for (const char* name : {"../escape", "patterns/../escape", "", static_cast<const char*>(nullptr)}) {
    spawn_pattern_load(&store(), name, 0);
    EXPECT_EQ(spawn_pattern_find(&store(), name)->loaded, 0) << (name ? name : "null");
  }
}

// A file past the most records a pattern may hold is refused unread, with
// one line; one at the limit is read (and refused by the decoder here).
TEST_F(SpawnPatternStoreTest, AFilePastTheLimitIsRefusedWithALine) {
  const uint64_t limit = sc::kPatternHeaderSize + uint64_t(sc::kPatternRecordLimit) * sc::kPatternRecordSize;
  const struct {
    const char* name;
    uint64_t size;
    size_t too_large_lines;
  } cases[] = {{"at", limit, 0}, {"past", limit + 1, 1}};
  for (const auto& c : cases) {
    write(c.name, kSquareBytes);
    // Growing the square's file keeps its count of 4 and pads it with zero bytes. At the limit the
    // file passes the size gate and the decoder finds the mismatch; one byte more and the gate
    // stops it.
    std::filesystem::resize_file(root.path() / "patterns" / (std::string(c.name) + ".spat"), c.size);
    LogCapture log;
    spawn_pattern_load(&store(), c.name, 0);
    const std::string logged = log.take();
    EXPECT_EQ(spawn_pattern_find(&store(), c.name)->loaded, 0) << c.name;
    EXPECT_EQ(LogCapture::count(logged, "the file is too large or could not be read whole"), c.too_large_lines)
        << logged;
    // Each case logs exactly one of the two messages, so this count is the complement of the one
    // above.
    EXPECT_EQ(LogCapture::count(logged, "refused, its size does not match"), 1 - c.too_large_lines) << logged;
  }
}

TEST_F(SpawnPatternStoreTest, TheSpawnsPlaceOneEntityPerRecordFromTheSpacedOffsets) {
  write("square", kSquareBytes);
  const Vec4 at{10, 20, 0, 0};
  const Vec4 direction{0, 1, 0, 1};
  // Spawning does not load a pattern on demand. Until the explicit load below, both spawn calls
  // find an empty entry and make nothing.
  script_spawn_kind(3, &at, "square", 2.0f, 0.5f, 0);  // not loaded yet
  script_spawn_from_pattern(&at, "square", 2.0f, &direction);
  EXPECT_TRUE(g_made.empty());
  EXPECT_TRUE(g_type54.empty());
  spawn_pattern_load(&store(), "square", 0);
  const struct {
    int32_t kind, count;
    uint8_t round_over;
    size_t made;
  } cases[] = {{3, 0, 0, 4}, {3, -1, 0, 4}, {3, 2, 0, 2}, {3, 9, 0, 4}, {3, 0, 1, 0}, {52, 0, 0, 0}};
  for (const auto& c : cases) {
    g_made.clear();
    script_game_vars.round_over = c.round_over;
    script_spawn_kind(c.kind, &at, "square", 2.0f, 0.5f, c.count);
    EXPECT_EQ(g_made.size(), c.made) << c.kind << " " << c.count << " " << int(c.round_over);
  }
  script_game_vars.round_over = 0;
  g_made.clear();
  script_spawn_kind(3, &at, "square", 2.0f, 0.5f, 2);
  ASSERT_EQ(g_made.size(), 2u);
  // The second record is (1, -1). Times the spacing of 2 and added to (10, 20), it lands at (12,
  // 18).
  EXPECT_EQ(g_made[1].first.x, 12.0f);
  EXPECT_EQ(g_made[1].first.y, 18.0f);
  EXPECT_EQ(g_made[1].second, 0.5f);
  script_spawn_from_pattern(&at, "square", 2.0f, &direction);
  ASSERT_EQ(g_type54.size(), 4u);
  // The fourth record, (-1, 1), lands at (8, 22) by the same sum, and the direction reaches the
  // maker unchanged.
  EXPECT_EQ(g_type54[3].first.x, 8.0f);
  EXPECT_EQ(g_type54[3].first.y, 22.0f);
  EXPECT_EQ(g_type54[3].second.y, 1.0f);
}

}  // namespace
}  // namespace vantor
