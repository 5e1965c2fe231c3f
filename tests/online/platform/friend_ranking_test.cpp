// The friend ranking over the stand-in's statistics table: the merge and
// the scores, both orders, the bounded counts, and the ranked score tables'
// window, offer and order.
#include <gtest/gtest.h>

#include <cstring>

#include "kiln/xam/xam_async.h"
#include "kiln/xam/xam_people.h"
#include "kiln/xam/xam_users.h"
#include "online/constants.h"
#include "online/platform/friend_ranking.h"
#include "online/platform/platform_services.h"
#include "online/platform/ranked_scores.h"

namespace vantor {
namespace {

namespace oc = online_constants;

// Copies at most one character less than the tag array holds, so a longer tag is cut short.
FriendRankingRow row(uint64_t id, int64_t value, uint32_t rank, const char* tag) {
  FriendRankingRow r;
  r.user_id = id;
  r.value = value;
  r.rank = rank;
  std::strncpy(r.gamertag, tag, sizeof r.gamertag - 1);
  return r;
}

// Recomputes the score from the six stats. A stat of 0 adds k / k = 1 to h and a larger one adds
// less, so h falls from 6 and the score rises as stats grow. Stats 2 and 5 share a weight, as do 3
// and 4.
double expected_score(const int64_t s[6]) {
  const double k = oc::kRankingK;
  const double h = k / (oc::kRankingA1 * double(s[1]) + k) + k / (oc::kRankingA0 * double(s[0]) + k) +
                   k / (oc::kRankingA2 * double(s[2]) + k) + k / (oc::kRankingA3 * double(s[3]) + k) +
                   k / (oc::kRankingA3 * double(s[4]) + k) + k / (oc::kRankingA2 * double(s[5]) + k);
  return oc::kRankingS * (oc::kRankingN / h - k);
}

// Board rows are matched to entries by user id, and the board's index picks the stat: the 40 on
// board 4 ends up in user 3's stats[4].
TEST(FriendRanking, MergesTheBoardsScoresAndSortsThePeople) {
  static FriendRanking t;
  friend_ranking_init(&t);
  t.count = 3;
  t.entries[0].user_id = 1;
  t.entries[1].user_id = 2;
  t.entries[2].user_id = 3;
  t.boards[0].row_count = 3;
  t.boards[0].rows[0] = row(2, 500, 1, "b");
  t.boards[0].rows[1] = row(9, 800, 2, "stranger");
  t.boards[0].rows[2] = row(1, 0, 0, "a");
  t.boards[4].row_count = 1;
  t.boards[4].rows[0] = row(3, 40, 1, "c");
  // Sorting moves the entries, so an index no longer means the user written to it above: 500 on
  // board 0 brings user 2 to the front, 40 on board 4 puts user 3 next, and user 1 with only zeros
  // comes last.
  friend_ranking_compute(&t);
  EXPECT_EQ(t.entries[0].user_id, 2u);
  const int64_t two[6] = {500, 0, 0, 0, 0, 0};
  EXPECT_DOUBLE_EQ(t.entries[0].score, expected_score(two));
  EXPECT_EQ(t.entries[1].user_id, 3u);
  EXPECT_EQ(t.entries[2].user_id, 1u);
  EXPECT_DOUBLE_EQ(t.entries[2].score, 0.0);
  EXPECT_EQ(friend_ranking_find(&t, 3)->stats[4], 40);
  EXPECT_EQ(friend_ranking_find(&t, 9), nullptr);

  // Counts past the arrays are held to them.
  t.count = 5000;
  t.boards[1].row_count = 7000;
  friend_ranking_compute(&t);
  // No entry has this id, so the search cannot stop at a match and runs to its bound.
  EXPECT_EQ(friend_ranking_find(&t, 77777), nullptr);
}

TEST(FriendRanking, RowOrderAndTheQueries) {
  ranking_own_id = 5;
  // A negative sign puts a before b. With neither row ranked the own row leads, but a ranked row
  // beats even the unranked own row. Rank 2 precedes rank 3, and without ranks value 9 precedes 5.
  // Names are compared without case, so AMY and amy tie although their ids differ.
  const struct {
    FriendRankingRow a, b;
    int32_t sign;
  } cases[] = {
      {row(5, 0, 0, "zed"), row(6, 0, 0, "amy"), -1},
      {row(6, 0, 7, "amy"), row(5, 0, 0, "zed"), -1},
      {row(6, 5, 0, "amy"), row(7, 9, 0, "bob"), 1},
      {row(6, 0, 3, "amy"), row(7, 0, 2, "bob"), 1},
      {row(6, 0, 0, "Bob"), row(7, 0, 0, "amy"), 1},
      {row(6, 0, 0, "AMY"), row(7, 0, 0, "amy"), 0},
  };
  for (const auto& c : cases) {
    const int32_t r = friend_ranking_row_compare(c.a, c.b);
    EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a.gamertag << " " << c.b.gamertag;
  }
  static FriendRanking t;
  friend_ranking_init(&t);
  t.state = 2;
  EXPECT_EQ(friend_ranking_board_pending(&t, 0), 1);
  EXPECT_EQ(friend_ranking_board_pending(&t, 6), 0);
  t.state = 5;
  EXPECT_EQ(friend_ranking_board_final(&t, 5), 1);
  EXPECT_EQ(friend_ranking_board_final(&t, 6), 0);
  // The failure flag outweighs the state: board 5 was final in state 5 a moment ago and no longer
  // is.
  t.failed = 1;
  EXPECT_EQ(friend_ranking_board_final(&t, 5), 0);
}

TEST(FriendRanking, TheReadingTakesTheStandInsTableAndFillsTheScoreTables) {
  kiln::xam::UsersResetForTest(true);
  kiln::xam::ProfilesResetForTest();
  friends_list.enumeration_complete = 0;
  static FriendRanking t;
  friend_ranking_read(&t, 0);
  ASSERT_EQ(t.state, 2u);
  EXPECT_EQ(friend_ranking_board_pending(&t, 0), 1);
  // The pump has to come before the poll, which can only pick up calls already completed. Three
  // rounds are the limit; a slower reading fails the state check below.
  for (int i = 0; i < 3 && t.state != 5; ++i) {
    kiln::xam::PumpAsync();
    friend_ranking_read_poll(&t);
  }
  ASSERT_EQ(t.state, 5u);
  EXPECT_EQ(t.boards[0].row_count, 3u);
  EXPECT_EQ(t.boards[0].rows[0].user_id, 0xE000000000000103ull);
  EXPECT_STREQ(t.boards[0].rows[0].gamertag, "Cobalt");
  EXPECT_GT(t.entries[0].score, t.entries[1].score);
  EXPECT_EQ(t.entries[0].user_id, 0xE000000000000103ull);
  EXPECT_EQ(score_table_ready(&score_tables, 2), 1);
  EXPECT_EQ(score_tables.tables[2].row_count, 3);
  // Rows count from 0, so the local user is the last of the three.
  EXPECT_EQ(score_tables.tables[2].local_row, 2);

  // A refused read ends the reading as failed.
  kiln::xam::SetXamFault("XUserReadStats", kiln::xam::XamFault{0, kiln::xam::kErrorFunctionFailed, 6});
  friends_list.enumeration_complete = 0;
  friend_ranking_read(&t, 0);
  for (int i = 0; i < 3; ++i) {
    kiln::xam::PumpAsync();
    friend_ranking_read_poll(&t);
  }
  EXPECT_EQ(t.failed, 1);
  EXPECT_EQ(friend_ranking_board_final(&t, 0), 0);
  // The score tables and the friends list are globals that the reading used, so they are put back
  // for the tests that follow.
  kiln::xam::AsyncResetForTest();
  score_tables_init(&score_tables, 1);
  friends_list.entries.clear();
  friends_list.enumeration_complete = 0;
}

TEST(RankedScores, TheWindowTheOfferAndTheOrder) {
  static ScoreTableSet set;
  score_tables_init(&set, 1);
  EXPECT_EQ(score_table_ready(&set, 0), 0);
  set.local_online_id = 42;
  set.board_id = 3;
  RankedScoreTable& t = set.tables[1];
  // With ten rows, local row 5 starts the window three rows higher, at 2. Row 1 would start below
  // zero and is held at 0, and row 8 starts at 4, not 5, leaving rows 4 to 9 in view.
  const struct {
    int32_t local_at;
    uint32_t window;
  } windows[] = {{8, 4}, {1, 0}, {5, 2}};
  for (const auto& w : windows) {
    t.row_count = 10;
    for (int32_t i = 0; i < 10; ++i) {
      t.rows[i] = ScoreRow{};
      // The other ids start at 100 and so never equal 42. Scores fall from 1000 to 910, already in
      // order, so ranking leaves the local row where it was put.
      t.rows[i].online_id = i == w.local_at ? 42u : uint64_t(100 + i);
      t.rows[i].score = 1000 - i * 10;
    }
    score_table_rank(&set, &t);
    EXPECT_EQ(t.local_row, w.local_at);
    EXPECT_EQ(t.first_visible, w.window) << w.local_at;
    EXPECT_EQ(t.last_positive, 9);
  }
  EXPECT_EQ(score_table_ready(&set, 1), 1);
  // The last pass left the local user at row 5 with 950. Offering that same score must not move
  // the row.
  const int64_t stored = t.rows[5].score;
  score_table_offer(&set, 3, 1, stored);
  EXPECT_EQ(t.local_row, 5);
  // The set holds board 3, so an offer for board 4 is ignored even though 5000 would win.
  score_table_offer(&set, 4, 1, 5000);
  EXPECT_EQ(t.local_row, 5);
  score_table_offer(&set, 3, 1, 5000);
  EXPECT_EQ(t.local_row, 0);
  EXPECT_EQ(t.local_score, 5000);

  RankedScoreTable& zeros = set.tables[2];
  zeros.row_count = 3;
  for (int32_t i = 0; i < 3; ++i) zeros.rows[i] = ScoreRow{uint64_t(i + 1), 0, 0, {}};
  score_table_rank(&set, &zeros);
  // With no positive score the result is the row count, 3, and not the index of a row.
  EXPECT_EQ(zeros.last_positive, 3);
  ScoreRow a{1, 70, 0, {}}, b{2, 70, 5, {}};
  // Equal scores of 70 are not a tie here: the positive result sorts b first.
  EXPECT_GT(score_row_compare(a, b), 0);
}

}  // namespace
}  // namespace vantor
