// The end-of-match awards: eleven go to the participant best in one
// statistic each (a tie clears the award), the twelfth to the first
// participant without any other; a participant keeps only its
// lowest-numbered award. Beside them the twelve slots' display texts and
// values that a results screen labels its rows with.
#pragma once

#include <cstdint>
#include <vector>

namespace vantor {

inline constexpr int32_t kMatchAwardSlots = 12;

// What the awards read of one participant's play record, in the play
// state's participant order; `participant` is handed back in the slots.
struct MatchAwardStats {
  const void* participant = nullptr;
  int64_t score = 0;
  int32_t ratio_numerator = 0;
  int32_t ratio_denominator = 0;
  int32_t count_a = 0;
  int32_t count_b = 0;
  int32_t count_c = 0;
  int32_t count_d = 0;
  float rate_value = 0.0f;
};

struct MatchAwards {
  const void* slots[kMatchAwardSlots] = {};
};

// The program's record of the last match (start-up row; cleared at exit).
extern MatchAwards match_awards;
void match_awards_init();

void match_awards_clear(MatchAwards* awards);
void match_awards_reset(MatchAwards* awards);
void match_awards_compute(MatchAwards* awards, const std::vector<MatchAwardStats>& participants);
void match_awards_teardown(MatchAwards* awards);
void match_awards_note(MatchAwards* awards);

const char* slot_label_text(int32_t slot);
int32_t slot_label_value(int32_t slot);

}  // namespace vantor
