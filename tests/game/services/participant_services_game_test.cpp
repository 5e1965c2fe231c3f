// A participant's team anchor has departed only when its record names a
// session member whose departed byte is set.
#include "game/services/participant_services_game.h"

#include <gtest/gtest.h>

#include "core/shared/shared_object.h"
#include "game/play/play_state.h"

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

}  // namespace
}  // namespace vantor
