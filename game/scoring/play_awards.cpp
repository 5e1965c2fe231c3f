// Award queries and the session's results routine.
#include "data/records/player_record.h"
#include "data/records/player_record_play.h"
#include "data/records/progress_tables.h"
#include "entities/kind_play_steps.h"
#include "game/flow/flow_services.h"
#include "game/scoring/stats_record.h"
#include "game/play/play_constants.h"
#include "game/play/play_item.h"
#include "game/scoring/play_results.h"
#include "game/play/play_session.h"
#include "game/play/play_state.h"
#include "game/flow/state_requests.h"
#include "script/host/script_host.h"

namespace vantor {

namespace pc = play_constants;

namespace {

// A threshold is an unsigned word widened to 64 bits before the compare.
bool reached(int64_t score, uint32_t threshold) { return score >= int64_t(uint64_t(threshold)); }

// Index -1 asks play_record_get for the local participant's record. The score is read again on
// each call, so the award queries follow it while it changes.
int64_t local_score() { return play_record_get(play_state(), -1)->score; }

constexpr uint32_t kAwardTable = 2;

}  // namespace

// The tests run from the lowest threshold up, and the first one missed gives the index. With a low
// threshold of 100 and a middle one of 200, a score of 150 gives 1 and 200 gives 2; reaching the
// top threshold still gives 2.
int32_t award_next_index(const PlaySessionObject* s) {
  const int64_t score = local_score();
  if (!reached(score, s->threshold_low)) return 0;
  if (!reached(score, s->threshold_middle)) return 1;
  return 2;
}

uint8_t award_top_reached(const PlaySessionObject* s) { return reached(local_score(), s->threshold_top) ? 1 : 0; }
uint8_t award_middle_reached(const PlaySessionObject* s) {
  return reached(local_score(), s->threshold_middle) ? 1 : 0;
}
uint8_t award_low_reached(const PlaySessionObject* s) { return reached(local_score(), s->threshold_low) ? 1 : 0; }

void play_results_fill(const PlaySessionObject* s, PlayResults* r) {
  const ParticipantRecord& p = *play_record_get(play_state(), -1);
  r->data_id = s->data_id;
  r->entry_id = s->entry_id;
  r->table_kind = selected_table_get();
  r->stat_summary = stats_summary_get(current_stats_get());
  r->final_score = p.score;
  r->pause_count = p.pause_count;
  // A session whose script context is gone has no session time.
  r->context_value = s->script_context ? s->script_context->script_clock : 0.0f;
  r->passed = 0;
  r->tag_value = p.tag_value;
  r->aux_count_above_one = p.spawn_kind_value > 1 ? 1 : 0;
  r->any_marker = (p.marker_a != 0 || p.marker_b != 0) ? 1 : 0;
  r->aux_flag_copy = p.aux_flag;
  r->denominator_positive = p.mode5_count > 0 ? 1 : 0;

  // This call reads entry_id, passed and the tier flags from the record, so the assignments above
  // must come before it.
  play_results_newly_earned(r, kAwardTable);

  r->score_a = p.spawn_kind_value == 0 ? p.score : p.aux_score;
  r->score_b = p.aux_flag == 0 ? p.score : 0;
  // A count of zero or less gives 0 instead of being divided by. Both values are cast first, so 3
  // over 4 gives 0.75 and not 0.
  r->ratio = p.mode5_count <= 0 ? 0.0f : float(p.ratio_numerator) / float(p.mode5_count);
  // The fallback reads context_value, which must already be set above.
  r->time_value = p.time_override_set != 0 ? p.time_override : r->context_value;
  r->rate_value = p.mode5_count > 0 ? p.rate_value : pc::kRateValueDefault;
  r->global_flag_copy = play_flags_group3[0];
  r->tag_value_copy = p.tag_value;
}

void participant_record_assign(ParticipantRecord* destination, const ParticipantRecord* source) {
  *destination = *source;
}

// The arguments are session members, resolved to their records first. Equal scores give 0 in
// either order, and so does a pair in which a member has no record.
uint8_t participant_score_greater(void* a, void* b) {
  FlowServices& services = flow_services();
  const ParticipantRecord* ra = services.session_member_participant(a);
  const ParticipantRecord* rb = services.session_member_participant(b);
  if (!ra || !rb) return 0;
  return ra->score > rb->score ? 1 : 0;
}

}  // namespace vantor
