/*
 * Picks award holders in two passes over the participants. The first pass runs eleven contests
 * side by side, each keeping its best value in a local and the holder in a slot; the second strips
 * extra awards and fills the last slot. The slots hold borrowed pointers that are compared and
 * handed back, not followed, so clearing them frees nothing.
 */
#include "online/platform/match_awards.h"

#include "core/text/keyed_texts.h"
#include "online/constants.h"
#include "platform/system/exit_table.h"

namespace vantor {

namespace oc = online_constants;

MatchAwards match_awards;

namespace {

void match_awards_exit() { match_awards_clear(&match_awards); }

// Highest or lowest passes the best so far strictly; an equal value clears
// the slot and keeps the best.
template <typename T>
void contest(const void** slot, T* best, T value, bool highest, const void* participant) {
  // With highest set, values 5, 7, 7 give the slot to the second participant, then empty it at the
  // third; a later 8 would fill it again, a later 6 would not. A value that only equals the
  // starting best wins nothing.
  if (highest ? value > *best : value < *best) {
    *best = value;
    *slot = participant;
  } else if (value == *best) {
    *slot = nullptr;
  }
}

}  // namespace

void match_awards_init() {
  match_awards_clear(&match_awards);
  exit_thunk_register(&match_awards_exit, "match_awards");
}

void match_awards_clear(MatchAwards* awards) {
  for (const void*& s : awards->slots) s = nullptr;
}
void match_awards_reset(MatchAwards* awards) { match_awards_clear(awards); }
void match_awards_teardown(MatchAwards*) {}
void match_awards_note(MatchAwards*) {}

void match_awards_compute(MatchAwards* awards, const std::vector<MatchAwardStats>& participants) {
  match_awards_clear(awards);
  if (participants.empty()) return;
  float ratio_best = oc::kAwardRatioStart;
  int64_t low_score = oc::kAwardLowScoreStart, high_score = 0;
  int32_t b_high = oc::kAwardCountBHighStart, b_low = oc::kAwardCountBLowStart;
  int32_t a_high = oc::kAwardCountAHighStart, a_low = oc::kAwardCountALowStart;
  float rate_high = oc::kAwardRateHighStart, rate_low = oc::kAwardRateLowStart;
  // Starting from 0 means a count of 0 earns neither award; high_score works the same way for
  // scores of 0 or less.
  int32_t d_high = 0, c_high = 0;
  const void** s = awards->slots;
  for (const MatchAwardStats& p : participants) {
    const float ratio =
        p.ratio_denominator < 1 ? 0.0f : float(p.ratio_numerator) / float(p.ratio_denominator);
    contest(&s[0], &ratio_best, ratio, true, p.participant);
    contest(&s[1], &low_score, p.score, false, p.participant);
    contest(&s[2], &b_high, p.count_b, true, p.participant);
    contest(&s[3], &b_low, p.count_b, false, p.participant);
    contest(&s[4], &a_high, p.count_a, true, p.participant);
    contest(&s[5], &a_low, p.count_a, false, p.participant);
    contest(&s[6], &rate_high, p.rate_value, true, p.participant);
    contest(&s[7], &rate_low, p.rate_value, false, p.participant);
    contest(&s[8], &d_high, p.count_d, true, p.participant);
    contest(&s[9], &c_high, p.count_c, true, p.participant);
    contest(&s[10], &high_score, p.score, true, p.participant);
  }
  // This has to wait until the contests are over, since a later tie can still empty a slot. A
  // holder of slots 1, 4 and 8 keeps 1; the other two become null and do not pass to a runner-up.
  for (const MatchAwardStats& p : participants) {
    bool held = false;
    for (int32_t k = 0; k < kMatchAwardSlots; ++k) {
      if (s[k] != p.participant) continue;
      if (held) s[k] = nullptr;
      held = true;
    }
    if (!held && s[11] == nullptr) s[11] = p.participant;
  }
}

const char* slot_label_text(int32_t slot) {
  if (slot < 0 || slot >= kMatchAwardSlots) return "";
  return text_lookup_by_key(oc::kSlotLabelKeys[slot]);
}

int32_t slot_label_value(int32_t slot) {
  return slot < 0 || slot >= kMatchAwardSlots ? 0 : oc::kSlotLabelValues[slot];
}

}  // namespace vantor
