/*
 * Decides whether a failed play may go on and applies what a continue or a consumable gives.
 * Prices and goals come from the session object, amounts from the shared parameters, and the
 * effects land on the local record or the script variables. Taking a continue doubles the price
 * that the next availability test and offer read.
 */
#include "game/play/play_continue.h"

#include "game/data/data_lookup.h"
#include "game/flow/flow_services.h"
#include "game/play/play_session.h"
#include "game/play/play_state.h"
#include "script/script_game_vars.h"

namespace vantor {

// With goals of 250000 and 500000, a score of 249999 gives 0, 250000 gives 1 and 500000 gives 2.
int32_t goal_level_get(const PlaySessionObject* s, int64_t score) {
  if (s == nullptr) return 0;
  // Unsigned: a score read as negative is past every goal.
  const uint64_t value = uint64_t(score);
  if (value < uint64_t(s->threshold_low)) return 0;
  if (value < uint64_t(s->threshold_middle)) return 1;
  return 2;
}

// Given the level from goal_level_get, this is the next goal to reach; levels outside 0 to 2 fall
// to the nearest end.
uint32_t goal_score_get(const PlaySessionObject* s, int32_t level) {
  if (s == nullptr) return 0;
  if (level <= 0) return s->threshold_low;
  if (level == 1) return s->threshold_middle;
  return s->threshold_top;
}

int32_t continue_offer_price(const PlaySessionObject* s) { return s != nullptr ? s->continue_price : 0; }

bool continue_offer_available(const PlaySessionObject* s) {
  // Local play only: no networked participants and no online session.
  if (s == nullptr || play_state().play_continue_refused || play_single_record_test(play_state())) return false;
  if (script_game_vars.online_end_started || flow_services().online_session_object() != nullptr) return false;
  return s->continue_price > 0 && economy_params_get().continue_seconds > 0;
}

void continue_apply(PlaySessionObject* s) {
  if (s == nullptr) return;
  ScriptGameVars& v = script_game_vars;
  ParticipantRecord* local = play_record_get(play_state(), -1);
  const auto* params = static_cast<const SharedParams*>(global_params_get());
  // Missing parameters or a count of zero or less still give one life; time has no such minimum
  // and falls to 0.
  const int32_t lives = params != nullptr && params->bonus_lives > 0 ? params->bonus_lives : 1;
  const float time = params != nullptr ? params->bonus_time : 0.0f;
  switch (v.game_mode) {
    case 0:
    case 5:
    case 6:
      if (local != nullptr) local->lives() += lives;
      break;
    case 2:
    case 7:
      v.time_allowance += time;
      break;
    case 4:
      // This mode gives exactly one life, whatever the parameters say, together with the time.
      if (local != nullptr) local->lives() += 1;
      v.time_allowance += time;
      break;
    default: break;
  }
  // Doubled in every mode, even one that gave nothing: a price of 5 becomes 10, then 20.
  s->continue_price *= 2;
}

void play_continue_refuse() { play_state().play_continue_refused = 1; }

// The session is only tested for null. Index 4 shows the mapping: 4 % 3 is 1, so it gives time,
// and being past 2 it gives it twice.
void consumable_apply(PlaySessionObject* s, int32_t index) {
  if (s == nullptr || index < 0 || index > 5) return;
  ParticipantRecord* local = play_record_get(play_state(), -1);
  const auto* params = static_cast<const SharedParams*>(global_params_get());
  const int32_t lives = params != nullptr && params->bonus_lives > 0 ? params->bonus_lives : 1;
  const float time = params != nullptr ? params->bonus_time : 0.0f;
  const int32_t points = params != nullptr ? params->bonus_value : 0;
  // The second three give twice what the first three give.
  const int32_t times = index < 3 ? 1 : 2;
  switch (index % 3) {
    case 0:
      if (local != nullptr) local->lives() += times * lives;
      break;
    case 1: script_game_vars.time_allowance += float(times) * time; break;
    default:
      // Widened before multiplying, so the doubled points can't overflow 32 bits.
      if (local != nullptr) local->score += int64_t(times) * points;
      break;
  }
}

}  // namespace vantor
