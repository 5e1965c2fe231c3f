/*
 * Pins the byte layout of the player record and the operations that build, check and apply it. The
 * expected image is put together from literal offsets, and default and reset records are compared
 * with it from byte 4 on, because the first four bytes hold the checksum of the rest. Other tests
 * change single fields of a default image and pass it to the image check, or apply it against fake
 * services. A change to an offset or a default value therefore has to be made in the expectation
 * as well as in the record code.
 */
#include "data/records/player_record.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <vector>

#include "data/records/player_record_statistics.h"
#include "data/records/progress_tables.h"
#include "support/fake_record_services.h"

namespace vantor {
namespace {

// Builds the expected image from the layout table alone: every byte not
// written here must be zero.
struct Expect {
  std::vector<uint8_t> img = std::vector<uint8_t>(kRecordSize, 0);
  // Numbers are stored big-endian, whatever the byte order of the machine running the test.
  void u32(size_t off, uint32_t v) { store_be32(&img[off], v); }
  void f32(size_t off, float v) { store_be_f32(&img[off], v); }
  void u8(size_t off, uint8_t v) { img[off] = v; }
  void ones(size_t off, size_t n) { std::memset(&img[off], 0xFF, n); }
};

Expect default_expectation() {
  Expect e;
  e.u32(4, 14);
  e.f32(12, 1.0f);
  e.f32(16, 1.0f);
  // Ten cursor blocks of 12 bytes fill offsets 40 to 159, and the second word of each starts as
  // -1.
  for (int t = 0; t < 10; ++t) e.u32(40 + 12 * t + 4, 0xFFFFFFFF);
  // Table 1 (the play-together grid's) opens its first three items, the
  // first one standing as the one last chosen.
  e.u32(40 + 12 * 1, 2);
  e.u32(40 + 12 * 1 + 4, 0);
  // Six profile entries of 32 bytes fill 168 to 359 and six upgrade entries of 8 bytes fill 364 to
  // 411. The two words set after the loop, at 360 and 412, follow directly on these blocks.
  for (int i = 0; i < 6; ++i) {
    e.u32(168 + 32 * i, 0xFFFFFFFF);  // definition_id
    e.u32(168 + 32 * i + 4, 1);       // level
    e.u32(364 + 8 * i + 4, 1);        // upgrade level
  }
  e.u32(360, 0xFFFFFFFF);
  e.u32(412, 0xFFFFFFFF);
  // The progress entries take 88 bytes each, which makes (42664 - 424) / 88 = 480 of them.
  for (size_t p = 424; p < 42664; p += 88) {
    e.ones(p + 24, 8);  // online_stamp
    e.ones(p + 76, 8);  // ref_a, ref_b
  }
  e.u32(44256 + 12, 1);  // statistics word 12
  e.u32(44928, 0xFFFFFFFF);
  e.f32(44984, 1.0f);
  e.f32(44988, 1.0f);
  for (int i = 0; i < 4; ++i) e.u8(44992 + i, 1);
  return e;
}

// The checksum is compared with zlib's own CRC-32, so the record code is not measured against
// itself.
uint32_t zlib_crc(const uint8_t* p, size_t n) { return uint32_t(crc32(0L, p, uInt(n))); }

TEST(PlayerRecord, DefaultImageHasEveryFieldAtItsOffset) {
  PlayerRecord r;
  // Filled with a value that is not a default, so that a byte the default image forgets to write
  // shows up as a mismatch.
  r.bytes.fill(0xAA);
  profile_default_image(r);
  Expect e = default_expectation();
  // Starts at 4 because the expectation holds no checksum; that is stored and compared separately
  // below.
  for (size_t i = 4; i < kRecordSize; ++i) ASSERT_EQ(r.bytes[i], e.img[i]) << "offset " << i;
  profile_checksum_store(r);
  EXPECT_EQ(r.u32(0), zlib_crc(r.bytes.data() + 4, kRecordSize - 4));
  EXPECT_EQ(profile_checksum_valid(r), 1);
}

TEST(PlayerRecord, ResetImageTakesParametersAndGameState) {
  test::FakeRecordServices fake;
  fake.flag_byte = true;
  fake.params->initial_tokens = 25;
  fake.params->charge_cap = 5;
  fake.params->unlock_initial[3] = 7;
  fake.mode_word = 1;
  fake.registry = {{10, 0}, {11, 1}, {0, 0}};
  fake.definitions[10] = ProfileDefinition{0, 2, 5, 4, {}};
  // This definition must not be assigned: the expected image leaves entry 4 without one, while
  // definition 10 gets its entry.
  fake.definitions[11] = ProfileDefinition{1, 4, 5, 4, {}};

  PlayerRecordSet set;
  record_set_construct(set);
  set.records[1].set_u32(rec::item_mask, 0x55);  // reset copies the default image first
  // Leftovers in slots 2 and 3 that the reset has to wipe, since all four slots are held against
  // the same image.
  set.records[2].set_i32(rec::credits, 777);
  set.records[2].set_u32(rec::last_table_points, 55);
  set.records[3].set_i32(rec::consumable_counts + 8, 2);
  set.records[3].set_i32(rec::chosen_consumable, 4);
  set.records[3].set_u8(rec::consumables_shown, 1);
  ASSERT_EQ(profile_reset_all(set), 1);

  Expect e = default_expectation();
  e.u32(8, 2);
  // The reset leaves this word at 0, as stats_reset does, where the default image has the 1 of
  // stats_record_construct.
  e.u32(44256 + 12, 0);
  std::memset(&e.img[424 + 24], 0, 8);  // entry 0 of table 0 cleared
  e.u32(44912, 25);
  e.u32(44916, 5);
  // Initial unlock 3 is the fourth 32-bit word of its block, hence 3 * 4 = 12 bytes in.
  e.u32(44932 + 12, 7);
  e.u8(44956, 1);
  e.u8(44969, 1);
  // Definition 10 (mode byte 0, game mode 1) owns entry 2; its state goes back to 0.
  e.u32(168 + 32 * 2, 10);
  // No coins, no table points, no consumable held, chosen or on show: the
  // default image's 0 at 32, 36 and 45200..45228.
  for (int slot = 0; slot < 4; ++slot) {
    // A reset slot has to be saved but no longer counts as loaded.
    EXPECT_EQ(set.dirty[slot], 1);
    EXPECT_EQ(set.loaded[slot], 0);
    const auto& b = set.records[slot].bytes;
    for (size_t i = 4; i < kRecordSize; ++i) ASSERT_EQ(b[i], e.img[i]) << "slot " << slot << " offset " << i;
  }
  EXPECT_EQ(set.pending_mask, 0u);
}

TEST(PlayerRecord, UnlocksChangedOnlyWhenAnInitialUnlockIsSet) {
  test::FakeRecordServices fake;
  PlayerRecordSet set;
  record_set_construct(set);
  profile_slot_reset(set, 0);
  EXPECT_EQ(set.records[0].u8(rec::unlocks_changed), 0);
  fake.params->unlock_initial[0] = 1;
  profile_slot_reset(set, 0);
  EXPECT_EQ(set.records[0].u8(rec::unlocks_changed), 1);
}

TEST(PlayerRecord, ChecksumCoversEveryByteFromFourOn) {
  PlayerRecord r;
  profile_default_image(r);
  profile_checksum_store(r);
  // Offsets 0 and 3 lie in the stored checksum itself, 4 is the first byte it covers and the last
  // offset is the end of the record. One flipped bit on either side must break the match.
  for (size_t off : {size_t(0), size_t(3), size_t(4), size_t(20000), kRecordSize - 1}) {
    PlayerRecord c = r;
    c.bytes[off] ^= 0x01;
    EXPECT_EQ(profile_checksum_valid(c), 0) << off;
  }
}

TEST(PlayerRecord, ImageCheckRefusesDamage) {
  PlayerRecord good;
  profile_default_image(good);
  profile_checksum_store(good);
  // Works on a copy and stores the checksum again after the change, so that a case is refused for
  // the field's value and not as BadChecksum.
  auto with = [&](size_t off, uint32_t v) {
    PlayerRecord r = good;
    r.set_u32(off, v);
    profile_checksum_store(r);
    return std::vector<uint8_t>(r.bytes.begin(), r.bytes.end());
  };
  std::vector<uint8_t> ok(good.bytes.begin(), good.bytes.end());
  struct Case {
    const char* name;
    std::vector<uint8_t> image;
    RecordImageCheck want;
  };
  // The limits are tried from both sides where it matters: 128 fractions pass and 129 do not.
  // Entries run from 0 to 5, so a selected 6 is refused, and so is -2, although the -1 of the
  // default image passes. State 5 is refused in a stored record.
  std::vector<Case> cases = {
      {"good", ok, RecordImageCheck::Ok},
      {"empty", {}, RecordImageCheck::WrongSize},
      {"truncated", std::vector<uint8_t>(ok.begin(), ok.end() - 1), RecordImageCheck::WrongSize},
      {"longer", [&] { auto v = ok; v.push_back(0); return v; }(), RecordImageCheck::WrongSize},
      {"flipped", [&] { auto v = ok; v[30000] ^= 0x80; return v; }(), RecordImageCheck::BadChecksum},
      {"version 13", with(rec::format_version, 13), RecordImageCheck::WrongVersion},
      {"fractions 129", with(rec::fraction_count, 129), RecordImageCheck::BadInvariant},
      {"fractions 128", with(rec::fraction_count, 128), RecordImageCheck::Ok},
      {"profile selected 6", with(rec::selected_profile_entry, 6), RecordImageCheck::BadInvariant},
      {"upgrade selected -2", with(rec::selected_upgrade_entry, uint32_t(-2)), RecordImageCheck::BadInvariant},
      {"profile state 5", with(PlayerRecord::profile(3) + rec::pe_state, 5), RecordImageCheck::BadInvariant},
  };
  for (const auto& c : cases) EXPECT_EQ(record_image_check(c.image), c.want) << c.name;
}

TEST(PlayerRecord, DirtyMarksAreSlotLocal) {
  PlayerRecordSet set;
  // Slots on both sides are dirty beforehand, so a mark or clear that reaches past slot 1 would
  // show.
  set.dirty[0] = set.dirty[2] = 1;
  profile_mark_dirty(set, 1);
  profile_clear_dirty(set, 1);
  profile_clear_dirty(set, 7);  // out of range: nothing
  EXPECT_EQ(set.dirty[0], 1);
  EXPECT_EQ(set.dirty[1], 0);
  EXPECT_EQ(set.dirty[2], 1);
}

TEST(PlayerRecord, ApplyLoadedClampsCursorsAndSendsRequests) {
  test::FakeRecordServices fake;
  // Both tables have 60 levels, so the last valid cursor is 59: the stored 70 is pulled back to
  // it, while 10 is left as it is.
  fake.table_levels[4] = 60;
  fake.table_levels[5] = 60;
  PlayerRecord r;
  profile_default_image(r);
  r.set_u32(PlayerRecord::cursor(4), 70);
  r.set_u32(PlayerRecord::cursor(5), 10);
  // Request 1 is recorded as already done, so applying the record sends only requests 2 and 3.
  r.set_u8(rec::request_1_done, 1);
  r.set_f32(rec::sound_volume_first, 0.25f);
  r.set_f32(rec::sound_volume_second, 0.5f);
  // A score still waiting to be submitted when the record was saved is handed to the writer again
  // on load.
  progress_entry_get(r, 7, 3).set_u8(pent::submit_pending, 1);
  profile_apply_loaded(r, 0);
  EXPECT_EQ(r.u32(PlayerRecord::cursor(4)), 59u);
  EXPECT_EQ(r.u32(PlayerRecord::cursor(5)), 10u);
  EXPECT_EQ(fake.volume_first, 0.25f);
  EXPECT_EQ(fake.volume_second, 0.5f);
  EXPECT_EQ(fake.count_requests(1), 0);
  EXPECT_EQ(fake.count_requests(2), 1);
  EXPECT_EQ(fake.count_requests(3), 1);
  ASSERT_EQ(fake.written_scores.size(), 1u);
  EXPECT_EQ(fake.written_scores[0], (std::pair<uint32_t, int32_t>{7, 3}));
  EXPECT_EQ(fake.uploads, 1);
  EXPECT_EQ(fake.level_stat_clears, 1);
  // The pending byte stays until the writer's completion acknowledges it.
  EXPECT_EQ(progress_entry_get(r, 7, 3).u8(pent::submit_pending), 1);
}

}  // namespace
}  // namespace vantor
