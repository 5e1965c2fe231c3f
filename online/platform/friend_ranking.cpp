/*
 * Reads six statistics boards for the player and friends and turns them into one ranking.
 * friend_ranking_read lists the people and starts one overlapped request per board;
 * friend_ranking_read_poll then waits for all six, sorts each board, merges the values into a
 * score per person and copies the rows to the ranked score tables. One failing board fails the
 * whole reading. The row order depends on ranking_own_id, a global because qsort hands its
 * comparator no context, so it has to be set before a board is sorted.
 */
#include "online/platform/friend_ranking.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "kiln/xam/xam_users.h"
#include "online/constants.h"
#include "online/people/friends.h"
#include "online/platform/platform_services.h"
#include "online/platform/ranked_scores.h"

namespace vantor {

namespace oc = online_constants;
namespace xam = kiln::xam;

FriendRanking friend_ranking;
uint64_t ranking_own_id = 0;

namespace {

// The counts come from the reading: never past the arrays.
uint32_t people(const FriendRanking* t) { return std::min(t->count, kRankingPeople); }
uint32_t rows_of(const FriendRankingBoard& b) { return std::min(b.row_count, kRankingPeople); }

int entry_compare(const void* a, const void* b) {
  return friend_ranking_score_compare(*static_cast<const FriendRankingEntry*>(a),
                                      *static_cast<const FriendRankingEntry*>(b));
}
int row_compare(const void* a, const void* b) {
  return friend_ranking_row_compare(*static_cast<const FriendRankingRow*>(a), *static_cast<const FriendRankingRow*>(b));
}

}  // namespace

void friend_ranking_init(FriendRanking* t) {
  t->state = 0;
  t->reading_word_a = 0xFFFFFFFFu;
  t->user_id = 0;
  t->reading_word_c = 0xFFFFFFFFu;
  t->failed = 0;
  t->count = 0;
  for (FriendRankingBoard& b : t->boards) b.row_count = 0;
}

void friend_ranking_init() { friend_ranking_init(&friend_ranking); }

void friend_ranking_step(FriendRanking*) {}

// Expects entries with zeroed stats, as friend_ranking_read leaves them: a person who is missing
// from a board, or has a value below 1 there, keeps what the entry already holds.
void friend_ranking_compute(FriendRanking* t) {
  const uint32_t n = people(t);
  for (uint32_t b = 0; b < kRankingBoards; ++b) {
    const FriendRankingBoard& board = t->boards[b];
    for (uint32_t r = 0; r < rows_of(board); ++r) {
      const FriendRankingRow& row = board.rows[r];
      if (row.value < 1) continue;
      for (uint32_t e = 0; e < n; ++e) {
        if (t->entries[e].user_id != row.user_id) continue;
        t->entries[e].stats[b] = row.value;
        break;
      }
    }
  }
  if (n > 0) {
    // Each stat x with weight A adds the term k / (A * x + k). With positive constants that is 1
    // at x = 0 and shrinks as x grows, so six zero stats give h = 6 and better stats a smaller h
    // and a higher score. As in a harmonic mean, one weak board holds the score back more than one
    // strong board lifts it. Boards 2 and 5 share a weight, as do 3 and 4.
    const double k = oc::kRankingK;
    for (uint32_t e = 0; e < n; ++e) {
      FriendRankingEntry& entry = t->entries[e];
      double s[kRankingBoards];
      for (uint32_t b = 0; b < kRankingBoards; ++b) s[b] = double(entry.stats[b]);
      double h = k / std::fma(oc::kRankingA1, s[1], k);
      h += k / std::fma(oc::kRankingA0, s[0], k);
      h += k / std::fma(oc::kRankingA2, s[2], k);
      h += k / std::fma(oc::kRankingA3, s[3], k);
      h += k / std::fma(oc::kRankingA3, s[4], k);
      h += k / std::fma(oc::kRankingA2, s[5], k);
      entry.score = oc::kRankingS * (oc::kRankingN / h - k);
    }
  }
  // Moves the people around: the player, entry 0 until here, can end up anywhere and is found
  // again by id.
  std::qsort(t->entries, n, sizeof(FriendRankingEntry), &entry_compare);
}

int32_t friend_ranking_score_compare(const FriendRankingEntry& a, const FriendRankingEntry& b) {
  if (a.score > b.score) return -1;
  if (a.score < b.score) return 1;
  return 0;
}

int32_t friend_ranking_row_compare(const FriendRankingRow& a, const FriendRankingRow& b) {
  // Values decide only if at least one is positive: 7 goes before 0, but 0 and -5 count as equal
  // and fall through to the rank.
  if (a.value > 0 || b.value > 0) {
    if (a.value > b.value) return -1;
    if (a.value < b.value) return 1;
  }
  // The unsigned difference wraps and the cast gives it back its sign: ranks 3 and 5 yield
  // 0xFFFFFFFE, which is -2, so rank 3 comes first.
  if (a.rank != 0 && b.rank != 0) return int32_t(a.rank - b.rank);
  if (a.rank != 0) return -1;
  if (b.rank != 0) return 1;
  // Neither row has a rank: the player goes ahead of the others, who sort by gamertag regardless
  // of case.
  const bool a_own = a.user_id == ranking_own_id, b_own = b.user_id == ranking_own_id;
  if (a_own || b_own) return a_own && b_own ? 0 : a_own ? -1 : 1;
  return strncasecmp(a.gamertag, b.gamertag, sizeof a.gamertag);
}

// Null when nobody has the id. The pointer names a place in the array, so a later sort or reading
// can put another person there.
FriendRankingEntry* friend_ranking_find(FriendRanking* t, uint64_t user_id) {
  for (uint32_t e = 0; e < people(t); ++e)
    if (t->entries[e].user_id == user_id) return &t->entries[e];
  return nullptr;
}

uint8_t friend_ranking_board_pending(const FriendRanking* t, int32_t board) {
  return board >= 0 && board < int32_t(kRankingBoards) && !t->failed && (t->state == 1 || t->state == 2);
}

uint8_t friend_ranking_board_final(const FriendRanking* t, int32_t board) {
  return board >= 0 && board < int32_t(kRankingBoards) && !t->failed && t->state == 5;
}

void friend_ranking_read(FriendRanking* t, int32_t user) {
  friend_ranking_init(t);
  const uint32_t index = user < 0 ? 0 : uint32_t(user);
  uint64_t own = 0;
  // Without an id nothing is requested: failed is set while the state stays 0, unlike the later
  // failures, which set 6.
  if (xam::XamUserGetXUID(index, 0, &own) != 0 || own == 0) {
    t->failed = 1;
    return;
  }
  t->user_id = own;
  friends_list_refresh(user);
  uint64_t ids[kRankingPeople] = {own};
  uint32_t n = 1;
  for (const TextRecord128& f : friends_list.entries) {
    if (n >= kRankingPeople) break;
    ids[n++] = f.user_id;
  }
  t->count = n;
  for (uint32_t i = 0; i < n; ++i) t->entries[i] = FriendRankingEntry{ids[i], {}, 0.0};
  t->state = 1;
  for (uint32_t b = 0; b < kRankingBoards; ++b) {
    FriendRankingBoard& board = t->boards[b];
    xam::XOverlappedClear(&board.overlapped);
    board.read_count = 0;
    const uint32_t r = xam::XUserReadStats(index, oc::kRankingFirstBoard + b, ids, n, board.read_rows,
                                           &board.read_count, &board.overlapped);
    // Pending is the usual answer of an overlapped call and 0 means success; anything else ends
    // the reading at this board.
    if (r != xam::kErrorIoPending && r != 0) {
      t->failed = 1;
      t->state = 6;
      return;
    }
  }
  t->state = 2;
}

void friend_ranking_read_poll(FriendRanking* t) {
  if (t->state != 2 || t->failed) return;
  for (const FriendRankingBoard& b : t->boards)
    if (b.overlapped.status == xam::kErrorIoPending) return;
  for (FriendRankingBoard& b : t->boards) {
    if (b.overlapped.status != 0) {
      t->failed = 1;
      t->state = 6;
      return;
    }
  }
  ranking_own_id = t->user_id;
  for (uint32_t index = 0; index < kRankingBoards; ++index) {
    FriendRankingBoard& b = t->boards[index];
    // The platform's count is cut to the 101 rows both arrays have.
    b.row_count = std::min(b.read_count, kRankingPeople);
    for (uint32_t r = 0; r < b.row_count; ++r) {
      const xam::XUSER_STATS_ROW& in = b.read_rows[r];
      FriendRankingRow& row = b.rows[r];
      row.user_id = in.xuid;
      row.value = in.value;
      row.rank = in.rank;
      std::memcpy(row.gamertag, in.gamertag, sizeof row.gamertag);
      // A name that fills all 16 bytes loses its last one, so the text is always terminated.
      row.gamertag[sizeof row.gamertag - 1] = '\0';
    }
    std::qsort(b.rows, b.row_count, sizeof(FriendRankingRow), &row_compare);
  }
  friend_ranking_compute(t);
  // The ranked score tables hold the same boards.
  ScoreTableSet* set = &score_tables;
  // hold stays 1 while the six tables are refilled and ranked, and goes back to 0 once the set's
  // state is 3.
  set->hold = 1;
  set->local_online_id = t->user_id;
  set->board_id = int32_t(oc::kRankingFirstBoard);
  for (uint32_t index = 0; index < kRankingBoards; ++index) {
    const FriendRankingBoard& b = t->boards[index];
    RankedScoreTable& table = set->tables[index];
    table.row_count = int32_t(b.row_count);
    for (uint32_t r = 0; r < b.row_count; ++r) {
      ScoreRow& row = table.rows[r];
      row = ScoreRow{};
      row.online_id = b.rows[r].user_id;
      row.score = b.rows[r].value;
      row.tie_break = b.rows[r].rank;
      std::memcpy(row.name, b.rows[r].gamertag, sizeof b.rows[r].gamertag);
    }
    score_table_rank(set, &table);
  }
  set->state = 3;
  set->hold = 0;
  t->state = 5;
}

}  // namespace vantor
