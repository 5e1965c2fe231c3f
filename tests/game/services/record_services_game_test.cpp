// What the player records reach through the game's own record services:
// the statistics change word, the progress entries' change words and their
// clearing, the front end's user block in the progress document, and the
// award walk of the results' item check and of a record's load.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/records/player_record.h"
#include "data/records/player_record_wallet.h"
#include "data/records/progress_commit.h"
#include "data/records/progress_documents.h"
#include "data/records/player_record_statistics.h"
#include "game/flow/award_check.h"
#include "game/flow/award_progress.h"
#include "game/flow/award_rewards.h"
#include "game/play/play_phase.h"
#include "game/scoring/stats_record.h"
#include "game/services/record_services.h"
#include "online/platform/user_records.h"

namespace vantor {
namespace {

// Installs the game's own record services and a fresh record set for each test. Both are reached
// through global pointers, so the tests can call the game's functions without passing the set
// along.
class GameRecords : public ::testing::Test {
 protected:
  void SetUp() override {
    record_services_set(&game_record_services());
    set = std::make_unique<PlayerRecordSet>();
    record_set_construct(*set);
    player_record_set_install(set.get());
  }
  void TearDown() override {
    // The award set and the awards it points to are locals of the test body and are already gone
    // here, so the global pointer has to be dropped. The record set is still alive at this point
    // and is uninstalled before the fixture frees it.
    award_set_install(nullptr);
    player_record_set_install(nullptr);
    record_services_set(nullptr);
    pending_result_lines().clear();
    progress_change_words_clear();
    user_records_init();
    play_phase_block().active_user_slot = 0;
  }
  std::unique_ptr<PlayerRecordSet> set;
};

TEST_F(GameRecords, TheFlagsGoToTheChangeWordAndTheLevelsToTheirProgressChangeWords) {
  RecordServices& s = record_services();
  // The change word may hold bits from earlier tests, so the checks allow for those and require
  // only that 0x80000 and 0x20000 were added and nothing else.
  const uint32_t before = stats_change_word;
  s.statistics_event_flags_or(0x80000);
  s.statistics_change_flags_or(0x20000);
  EXPECT_EQ(stats_change_word & 0xA0000u, 0xA0000u);
  EXPECT_EQ(stats_change_word & ~(before | 0xA0000u), 0u);

  const struct {
    uint32_t table;
    int32_t entry;
    bool held;
  } levels[] = {{0, 59, true}, {2, 19, true}, {2, 20, false}, {4, 59, true}, {9, 0, true}, {10, 0, false}, {3, -1, false}};
  // The flags are also sent to entries that do not exist, such as entry 20 of table 2, table 10
  // and entry -1; those have no word, and the call has to cope with them.
  for (const auto& l : levels) {
    s.level_flags_or(0x4 | 0x400, l.table, l.entry);
    const uint32_t* word = level_flag_word_address(l.table, l.entry);
    ASSERT_EQ(word != nullptr, l.held) << l.table << "/" << l.entry;
    if (word) EXPECT_EQ(*word, 0x404u) << l.table << "/" << l.entry;
  }
  EXPECT_EQ(*level_flag_word_address(2, 18), 0u) << "its neighbour untouched";
  s.run_level_statistics_clear();
  EXPECT_EQ(*level_flag_word_address(2, 19), 0u);
  EXPECT_EQ(*level_flag_word_address(9, 0), 0u);
}

TEST_F(GameRecords, TheProgressDocumentNamesTheFrontEndsUserByItsIdentityBlock) {
  std::string text;
  user_records_init();
  play_phase_block().active_user_slot = -1;
  progress_document_all(text, set->records[0]);
  EXPECT_NE(text.find("\"player__\":{}"), std::string::npos) << "no user: an empty player object\n" << text;
  user_record_set_identity(get_user_record(0), 0x0009000600030001ull);
  play_phase_block().active_user_slot = 0;
  progress_document_all(text, set->records[0]);
  // The identity is expected with its most significant byte first, whatever the host's byte order.
  const uint8_t identity[8] = {0x00, 0x09, 0x00, 0x06, 0x00, 0x03, 0x00, 0x01};
  EXPECT_NE(text.find(progress_identity_encode(identity, 8)), std::string::npos) << text;
  EXPECT_NE(text.find("\"encoded_data_len\":8"), std::string::npos) << text;
}

TEST_F(GameRecords, TheResultsItemCheckAndARecordsLoadWalkTheAwardSetForSlotZero) {
  RewardAdd add;
  add.param = 5;
  MarkerFlagProgress done;  // complete once the statistics' marker is set
  // The award's progress reads this byte of record 0's statistics, so setting it makes the award
  // complete before the first walk.
  set->records[0].at(rec::statistics)[stat_off::sticky_flag] = 1;
  const Award award{3, &done, &add, 0};
  AwardSet awards;
  awards.always = {&award};
  award_set_install(&awards);
  statistics_items_check(nullptr);
  EXPECT_EQ(set->records[0].i32(rec::credits), 5);
  record_services().awards_after_load();
  // A completed award pays again on each walk: 5 credits from the item check and 5 from the load,
  // with one pending result line for each.
  EXPECT_EQ(set->records[0].i32(rec::credits), 10);
  EXPECT_EQ(pending_result_lines().size(), 2u);
  // Only record 0 is paid, although the item check was given no record to work on.
  EXPECT_EQ(set->records[1].i32(rec::credits), 0);
}

}  // namespace
}  // namespace vantor
