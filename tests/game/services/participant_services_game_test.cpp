// A participant's team anchor has departed only when its record names a
// session member whose departed byte is set.
#include "game/services/participant_services_game.h"

#include <gtest/gtest.h>

#include "core/shared/shared_object.h"
#include "game/play/play_state.h"
#include "game/scoring/stats_record.h"
#include "data/records/player_record_statistics.h"

namespace vantor {
namespace {

TEST(GameParticipantServices, TheAnchorDepartsWithItsSessionMember) {
  ParticipantServices& services = game_participant_services();
  ParticipantRecord record;
  EXPECT_FALSE(services.team_anchor_departed(&record));  // no member
  SharedObject member;
  uint8_t leaving = 0;
  member.departed = &leaving;
  record.owner = &member;
  EXPECT_EQ(record.session_member(), &member);
  EXPECT_FALSE(services.team_anchor_departed(&record));
  leaving = 1;
  EXPECT_TRUE(services.team_anchor_departed(&record));
  member.departed = nullptr;  // an object that never departs
  EXPECT_FALSE(services.team_anchor_departed(&record));
  record.owner = nullptr;
}

// The first special's uses are the record's second word, the second
// special's its first.
TEST(GameParticipantServices, SpecialUsesCountInTheirOwnWords) {
  ParticipantServices& services = game_participant_services();
  StatsRecord* stats = current_stats_get();
  ASSERT_NE(stats, nullptr);
  const uint32_t first = stats_word(stats->data(), stat_off::uses_a);
  const uint32_t second = stats_word(stats->data(), stat_off::uses_b);
  services.stats_special_use(false);
  EXPECT_EQ(stats_word(stats->data(), stat_off::uses_b), second + 1);
  EXPECT_EQ(stats_word(stats->data(), stat_off::uses_a), first);
  services.stats_special_use(true);
  services.stats_special_use(true);
  EXPECT_EQ(stats_word(stats->data(), stat_off::uses_a), first + 2);
  EXPECT_EQ(stats_word(stats->data(), stat_off::uses_b), second + 1);
}

}  // namespace
}  // namespace vantor
