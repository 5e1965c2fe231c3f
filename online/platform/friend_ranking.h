// The friend ranking: the player's and up to 100 friends' values on six
// statistics boards of the platform, merged into one entry per person with
// a combined score, people sorted by that score. The reading fills the
// boards from the platform's statistics; the ranked score tables take the
// same boards' rows.
#pragma once

#include <cstdint>

#include "kiln/xam/xam_async.h"
#include "kiln/xam/xam_people.h"

namespace vantor {

inline constexpr uint32_t kRankingPeople = 101;
inline constexpr uint32_t kRankingBoards = 6;

struct FriendRankingRow {
  uint64_t user_id = 0;
  int64_t value = 0;
  uint32_t rank = 0;  // 0: no rank on the board
  char gamertag[16] = {};
};

struct FriendRankingEntry {
  uint64_t user_id = 0;
  int64_t stats[kRankingBoards] = {};
  double score = 0.0;
};

struct FriendRankingBoard {
  uint32_t row_count = 0;
  FriendRankingRow rows[kRankingPeople];
  // The reading's own: the platform's rows and its request.
  kiln::xam::XUSER_STATS_ROW read_rows[kRankingPeople];
  uint32_t read_count = 0;
  kiln::xam::XOVERLAPPED overlapped;
};

// States of the reading: 0 idle, 1 asked, 2 reading, 5 final, 6 failed.
struct FriendRanking {
  uint32_t state = 0;
  uint32_t reading_word_a = 0xFFFFFFFFu;
  uint64_t user_id = 0;
  uint32_t reading_word_c = 0xFFFFFFFFu;
  uint8_t failed = 0;
  uint32_t count = 0;
  FriendRankingEntry entries[kRankingPeople];
  FriendRankingBoard boards[kRankingBoards];
};

extern FriendRanking friend_ranking;
extern uint64_t ranking_own_id;

void friend_ranking_init(FriendRanking* table);
void friend_ranking_init();
// The text panel's step calls it; it has nothing to do.
void friend_ranking_step(FriendRanking* table);
void friend_ranking_compute(FriendRanking* table);
int32_t friend_ranking_score_compare(const FriendRankingEntry& a, const FriendRankingEntry& b);
int32_t friend_ranking_row_compare(const FriendRankingRow& a, const FriendRankingRow& b);
FriendRankingEntry* friend_ranking_find(FriendRanking* table, uint64_t user_id);
uint8_t friend_ranking_board_pending(const FriendRanking* table, int32_t board);
uint8_t friend_ranking_board_final(const FriendRanking* table, int32_t board);
// The reading: the user's friends (and the user) on every board; the poll
// advances it once per step and, when every board is in, sorts the boards,
// computes the ranking and fills the ranked score tables.
void friend_ranking_read(FriendRanking* table, int32_t user);
void friend_ranking_read_poll(FriendRanking* table);

}  // namespace vantor
