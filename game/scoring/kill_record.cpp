/*
 * Books a kill from its hit record: the hit is filtered, the kill counted, the scripts notified
 * and only then are points worked out, so a kill that earns nothing can still be counted. The
 * victim's base points are scaled by the team scan, rounded down to a step and raised by the
 * bonus. That one amount goes to the participant's score, the entry's score, the popup and the
 * accumulator. The milestone stocks are tested against the score after it has grown. Counters and
 * scores live in the shared play state, so a second call for the same kill would book it twice.
 */
#include "game/scoring/kill_record.h"

#include <cmath>
#include <limits>

#include "core/text/message_texts.h"
#include "core/text/number_format.h"
#include "core/shared/object_flags.h"
#include "entities/participants/participant.h"
#include "game/scoring/play_points.h"
#include "game/play/play_state.h"
#include "game/spawn/spawn_constants.h"
#include "game/scoring/stats_record.h"
#include "platform/system/service_registry.h"
#include "render/floating_messages/floating_messages.h"
#include "script/host/script_host.h"
#include "sound/sound_layer.h"

namespace vantor {

namespace sc = spawn_constants;

namespace {

// Kind id by type number - 2, for types 2..80.
constexpr int8_t kKindIds[79] = {
    2,  5,  14, 0,  3,  0,  0,  4,  35, 6,   // 2-11
    7,  8,  8,  0,  0,  9,  1,  10, 11, 11,  // 12-21
    12, 15, 16, 0,  17, 18, 0,  19, 19, 20,  // 22-31
    21, 22, 0,  23, 24, 25, 26, 27, 28, 29,  // 32-41
    30, 31, 32, 33, 0,  0,  0,  0,  0,  0,   // 42-51
    34, 36, 37, 38, 39, 0,  40, 41, 42, 43,  // 52-61
    44, 45, 0,  46, 47, 48, 49, 50, 0,  0,   // 62-71
    0,  0,  0,  0,  0,  0,  0,  0,  51,      // 72-80
};

// Step values of the type-3 points; index 12 and on give the last.
constexpr int32_t kType3Points[12] = {100, 300, 500, 700, 900, 1100, 1500, 1900, 2400, 2900, 3700, 4500};
constexpr int32_t kType3PointsTop = 6000;

// Toward zero to 64 bits, saturating at the limits.
int64_t saturate_int64(float f) {
  // NaN fails both comparisons below and would reach the conversion, which is undefined for it, so
  // it is caught first.
  if (std::isnan(f)) return std::numeric_limits<int64_t>::min();
  // As a float the literal rounds up to 2^63, the first value that does not fit; the next float
  // below it, 2^63 - 2^39, still converts.
  if (f >= 9223372036854775807.0f) return std::numeric_limits<int64_t>::max();
  if (f <= -9223372036854775808.0f) return std::numeric_limits<int64_t>::min();
  return int64_t(f);
}

bool source_gives_bonus(const WorldObject* source) {
  // The type is the object's own, read before the cast: the cast, a call
  // into the runtime, is left to the four types that can give it (a shot's
  // kill asks with its own).
  if (source == nullptr) return false;
  const int32_t type = source->type_number;
  if (type != 24 && type != 3 && type != 15 && type != 5) return false;
  const auto* e = dynamic_cast<const Entity*>(source);
  if (!e) return false;
  if (type == 24 || type == 3) return true;
  // The same value means different things by type: 3 gives the bonus for type 5 but not for type
  // 15, which takes only 1 and 2.
  const int32_t mode = e->kill_score_value();
  return type == 15 ? mode == 1 || mode == 2 : mode > 0;
}

// The milestone of one stock: reached when the score is at least the
// threshold; the stock stops at its cap, the threshold grows tenfold.
bool milestone(int64_t score, int32_t& stock, float& highlight, int64_t& threshold, int32_t sound) {
  // One call passes one threshold at most. With a threshold of 1000 and a score of 150000, the
  // first call moves it to 10000 and the next scoring kills to 100000 and 1000000.
  if (score < threshold) return false;
  // Only the count stops at the cap: the highlight, the threshold and the sound go on, and the
  // caller still shows its text.
  if (stock < sc::kStockCap) stock += 1;
  highlight = 1.0f;
  threshold *= sc::kThresholdFactor;
  sound_trigger(sound);
  return true;
}

}  // namespace

// The range test guards the table, whose index is the type less 2: type 2 reads index 0, type 80
// reads index 78. Types may share a kind, as 13 and 14 both give 8.
int32_t kind_id_for_type_number(int32_t t) { return t >= 2 && t <= 80 ? kKindIds[t - 2] : 0; }

int32_t kill_base_points(const Entity* victim, PlayEntry* entry) {
  switch (victim->type_number) {
    case 17: case 62: case 63: return 10;
    case 12: case 18: case 33: case 56: return 25;
    case 2: case 4: case 10: case 31: case 36: case 37: case 38: case 42: case 43: case 44: case 66: case 67:
    case 68: case 80:
      return 50;
    case 27: return 75;
    case 22: return victim->kill_score_value() != 0 ? 125 : 75;
    case 6: case 9: case 19: return 100;
    case 13: case 39: case 45: return 150;
    case 52: return 200;
    case 54: return 250;
    case 11: return 350;
    case 20: return 500;
    case 61: return 1000;
    case 55: return 2000;
    case 59: return 1000000;
    case 3: {
      // A negative step counts as the first.
      const int32_t step = victim->kill_score_value();
      if (step >= 12) return kType3PointsTop;
      return kType3Points[step < 0 ? 0 : step];
    }
    // The points grow with the square of the count, held between 1 and 5: 0 and 1 give 100, 3
    // gives 900, 5 or more give 2500.
    case 24: {
      int32_t c = entry ? entry->chain_count() : 0;
      if (c <= 0) return 100;
      if (c > 5) c = 5;
      return c * c * 100;
    }
    case 41: return victim->kill_score_value();
    default: return 0;
  }
}

bool killer_may_score(const Participant* owner) {
  PlayState& ps = play_state();
  const int32_t mode = ps.settings.game_mode();
  // The cast turns a negative mode into a huge number, so one comparison refuses both ends. Modes
  // 4 to 7 score without a further test; modes 0 and 2 have their own below.
  if (uint32_t(mode) > 7 || mode == 1 || mode == 3) return false;
  if (mode == 2) return ps.settings.mode2_value() > ps.settings.mode2_limit();
  if (mode != 0) return true;
  ParticipantRecord* record = play_record_get(ps, owner->player_index);
  if (!record) return false;
  if (record->stock_a() > 0) return true;
  // With the stock used up, one usable entry is enough. The fixed limit of 4 holds even if the
  // stored count is larger.
  for (int32_t i = 0; i < record->entry_count && i < 4; ++i) {
    PlayEntry* entry = play_entry_get(ps, record->entry_index[i]);
    if (!entry) continue;
    if (entry->present()) return true;
    // An entry that is not present still qualifies through its linked participant, as long as that
    // one is not flagged as queued.
    if (entry->participant_link && !(entry->participant_link->flags & kObjectQueued)) return true;
  }
  return false;
}

void kill_record_stats(const HitRecord* hit, Entity* victim) {
  if (!hit || !victim) return;
  const uint32_t cause = hit->kind;
  if (cause == 0 || cause == 2 || cause == 4) return;
  auto* owner = dynamic_cast<Participant*>(hit->owner);
  if (!owner || owner->type_number != 1 || !object_flag_bit11(&owner->shared)) return;
  PlayState& ps = play_state();
  ParticipantRecord* record = play_record_get(ps, owner->player_index);
  PlayEntry* entry = play_entry_get(ps, owner->play_entry_index);
  // This comes before the scoring test, so the aim lets go of the dead victim even when the kill
  // earns nothing.
  if (owner->player_setting_flag && owner->aim_target == victim) owner->aim_target = nullptr;
  if (!killer_may_score(owner)) return;

  const int32_t type = victim->type_number;
  const bool typed = type >= 0 && type < play_constants::kTallyKinds;
  // Four entries have counters of their own.
  const int32_t entry_index = owner->play_entry_index;
  // Rows 0 to kLocalPlayers - 1 belong to single entries; the row at kLocalPlayers, raised below,
  // sums up all of them. A kill by entry 2 raises both, one by an entry outside the range only the
  // sum.
  if (typed && entry_index >= 0 && entry_index < play_constants::kLocalPlayers) ps.tallies[entry_index][type] += 1;
  if (StatsRecord* stats = current_stats_get()) stats_add_kill(stats->data(), kind_id_for_type_number(type), 1);
  if (typed) ps.tallies[play_constants::kLocalPlayers][type] += 1;
  if (record) {
    if (typed) record->type_kills[type] += 1;
    // These victims still show up in the per-type counts, so the sum of those can exceed the kill
    // count.
    const bool uncounted = type == 14 || (type == 24 && victim->kill_score_value() == 0);
    if (!uncounted) record->kill_count() += 1;
  }
  // Read before the scripts are notified, so that nothing they do can change the base points.
  const int32_t base = kill_base_points(victim, entry);

  if (auto* scripts = static_cast<ScriptContext*>(service_registry_get(game_service_slot)))
    script_list_call_number(scripts, sc::kKillNotification, type);

  const int32_t n = play_team_scan(ps, -1);
  const int64_t points = saturate_int64(sc::kKillPointsScale * (float(base) * float(n)));
  // The minimum is applied to the scaled points, for type 59 too, although its amount is replaced
  // below. Without a record the kill has been tallied but no score, text or popup follows.
  if (points < sc::kMinimumPoints || !record) return;
  // Integer division drops the remainder: with a step of 10, 437 becomes 430. The bonus comes
  // after it, so the x5 amount is 2150 and not 2185.
  int64_t earned = points / sc::kPointsStep * sc::kPointsStep;
  if (source_gives_bonus(hit->source)) earned *= sc::kPointsBonus;
  // This replaces the scaling, the rounding and the bonus: the victim is worth either the override
  // or its bare base of 1000000.
  if (type == 59) earned = victim->kill_score_value() != 0 ? sc::kOverridePoints : int64_t(base);

  record->score += earned;
  if (entry) entry->entry_score() += earned;
  // A set disable bit stops the call itself, so the threshold stays put and no sound plays. The
  // two stocks are independent, and one kill may reach both.
  const bool a = !(ps.settings.milestone_disable() & 0x1) &&
                 milestone(record->score, record->stock_a(), record->milestone_float_a(), record->threshold_a(),
                           sc::kMilestoneSoundA);
  const bool b = !(ps.settings.milestone_disable() & 0x2) &&
                 milestone(record->score, record->stock_b(), record->milestone_float_b(), record->threshold_b(),
                           sc::kMilestoneSoundB);
  const float rise = owner->position.z - victim->position.z;
  if (a)
    message_printf(&owner->position, rise, sc::kMilestoneDuration, owner->colour_number, sc::kMilestoneFormat,
                   get_message_text(sc::kMilestoneMessageA));
  if (b)
    message_printf(&owner->position, rise, sc::kMilestoneDuration, owner->colour_number, sc::kMilestoneFormat,
                   get_message_text(sc::kMilestoneMessageB));
  if (ps.settings.popup_suppress() != 1 && type != 80) {
    char points[sc::kPopupTextBytes];
    label_printf(&victim->position, rise, sc::kPopupLabelSize, owner->colour_number, sc::kPopupFormat,
                 format_number_grouped(points, sizeof points, earned));
  }
  if (ps.settings.accumulate())
    record->points_accumulator() += float(earned) / float(ps.settings.accumulate_divisor());
}

}  // namespace vantor
