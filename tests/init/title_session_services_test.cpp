// What the session layer asks of the running title about its players: the
// lobby's status value is the rank the user's record reaches in the sample
// data's rank table, and a participant record takes its member's name.
#include <gtest/gtest.h>

#include <cstring>

#include "core/session/session_services.h"
#include "data/records/player_record.h"
#include "game/flow/game_main.h"
#include "game/play/play_state.h"
#include "init/title_session_services.h"
#include "support/temp_dir.h"
#include "support/title_run.h"
#include "tools/sample_core.h"

namespace vantor {
namespace {

TEST(TitleSessionServices, TheRankIsTheSampleTablesKeyForTheRecordsPointsAndTheNameIsKeptPadded) {
  const test::TempDir user;
  ASSERT_TRUE(test::title_start(user.path()));
  SessionServices& s = title_session_services();
  PlayerRecord& record = player_record_set()->records[1];
  const struct {
    int32_t points;
    uint32_t rank;
  } cases[] = {{0, 1}, {99, 1}, {100, 2}, {599, 3}, {600, 4}, {100000, 4}};
  for (const auto& c : cases) {
    record.set_i32(rec::rank_points, c.points);
    EXPECT_EQ(s.player_rank(1), c.rank) << c.points;
  }
  EXPECT_EQ(s.player_rank(4), 0u) << "no such record";

  ParticipantRecord participant;
  std::memset(participant.name, 'x', sizeof participant.name);
  s.participant_set_name(reinterpret_cast<PlayParticipant*>(&participant), "Vantor 1");
  EXPECT_STREQ(participant.name, "Vantor 1");
  for (size_t i = std::strlen("Vantor 1"); i < sizeof participant.name; ++i) EXPECT_EQ(participant.name[i], 0) << i;

  game_shutdown();
  test::title_end();
}

}  // namespace
}  // namespace vantor
