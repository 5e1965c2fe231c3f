// Team match events and team progress.
#include <cstdio>
#include <cstring>

#include "core/text/message_texts.h"
#include "entities/scripted/scripted_entity.h"
#include "game/scoring/event_channels.h"
#include "game/play/play_constants.h"
#include "game/play/play_session.h"
#include "game/play/play_state.h"
#include "game/spawn/spawn_targets.h"
#include "render/floating_messages/floating_messages.h"
#include "script/script_game_vars.h"
#include "sound/sound_layer.h"

namespace vantor {

namespace pc = play_constants;

namespace {

// Taking the team as unsigned lets one comparison refuse negative numbers too: -1 arrives as
// 4294967295.
bool team_valid(uint32_t team) { return team < uint32_t(pc::kTeams); }

int32_t local_team() {
  const ParticipantRecord* local = play_record_get(play_state(), -1);
  return local ? local->team : 0;
}

// The lowest-ranked active player, else play entry 0, else the origin.
Vec4 announcement_position() {
  if (const SpawnTarget* t = spawn_targets().target_find_lowest(1)) return t->position;
  if (const PlayEntry* e = play_entry_get(play_state(), 0)) return e->start_position;
  return Vec4{};
}

void announce(const char* text) {
  const Vec4 at = announcement_position();
  // The text comes from the language files: never a format of its own.
  message_printf(&at, 0.0f, pc::kAnnounceDuration, pc::kAnnounceWord, "%s", text ? text : "");
}

}  // namespace

// Fills in one integer without handing the text to printf, so a stray conversion in a translated
// text cannot read an argument that was not passed. With count 3, "%d of %d, 5%%" gives "3 of %d,
// 5%", and "%5d" stays as written.
void stage_count_text_format(char* out, size_t size, const char* format, int32_t count) {
  if (!out || size == 0) return;
  size_t n = 0;
  auto put = [&](char c) {
    // One byte stays reserved for the NUL: with size 4, three characters are kept and the rest are
    // dropped.
    if (n + 1 < size) out[n++] = c;
  };
  bool number_done = false;
  for (const char* p = format ? format : ""; *p; ++p) {
    if (*p != '%') {
      put(*p);
      continue;
    }
    if (p[1] == '%') {
      put('%');
      ++p;
      continue;
    }
    // The one integer conversion: plain %d or %i. Anything else is text.
    if (!number_done && (p[1] == 'd' || p[1] == 'i')) {
      char digits[16];
      std::snprintf(digits, sizeof digits, "%d", count);
      for (const char* d = digits; *d; ++d) put(*d);
      number_done = true;
      ++p;
      continue;
    }
    put('%');
  }
  out[n] = '\0';
}

void on_objective_message(PlaySessionObject* s, uint8_t flag, uint32_t team) {
  if (!team_valid(team)) return;
  ScriptGameVars& v = script_game_vars;
  if (v.limited_respawn && s->team_receiver && flag && !v.online_end_started) {
    const int32_t text = int32_t(team) == local_team() ? pc::kTextObjectiveOurs : pc::kTextObjectiveTheirs;
    announce(get_message_text(text));
  }
  s->objective_done[team] = flag;
  // Set after the test above, so the first message may announce and later ones stay silent while
  // this holds 1. Setting it earlier would silence that first one as well.
  v.online_end_started = 1;
}

void on_team_hit_message(PlaySessionObject* s, uint32_t team, uint32_t value) {
  if (!team_valid(team)) return;
  if (s->team_receiver && int32_t(team) == local_team()) scripted_flow_hit(s->team_receiver, value);
  if (s->team_remaining[team] > 0) --s->team_remaining[team];
}

void on_team_stage_message(PlaySessionObject* s, uint32_t team, uint32_t stage, uint32_t value) {
  if (!team_valid(team) || stage >= uint32_t(pc::kTeamStages)) return;
  // Both values are written for either team, since team_progress_fraction reads them; the
  // announcements further down concern only the team that is not the local one.
  s->team_stage[team] = int32_t(stage);
  s->team_remaining[team] = s->stage_size[team][stage];
  if (int32_t(team) == local_team()) {
    if (s->team_receiver) scripted_stage_end(s->team_receiver, value);
    return;
  }
  // Stages count from 0 and the one just begun is included: of 5 stages, stage 3 leaves 2. A stage
  // number at or past the count leaves less than 1 and is not announced.
  const int32_t left = s->team_stage_count[team] - int32_t(stage);
  if (left < 1 || !play_single_record_test(play_state()) || objective_any_done(s)) return;
  if (left == 1) {
    announce(get_message_text(pc::kTextOneStageLeft));
  } else {
    char text[pc::kStageTextSize];
    stage_count_text_format(text, sizeof text, get_message_text(pc::kTextStagesLeft), left);
    announce(text);
  }
  if (left <= pc::kStageSoundsFrom) sound_trigger(pc::kStageSoundBase - uint32_t(left));
}

void objective_message_send(PlaySessionObject* s) {
  if (!play_single_record_test(play_state()) || !s->shared_link) return;
  const int32_t team = local_team();
  // The record's team may be anything the network set-up gave it.
  if (!team_valid(uint32_t(team))) return;
  EventHandle handle;
  event_handle_a(&handle, s->shared_link, s, objective_event_handler());
  event_send_a(&handle, s->objective_done[team], uint32_t(team));
}

void objective_mark_local_team(PlaySessionObject* s) {
  const int32_t team = local_team();
  if (team == 0 || team == 1) s->objective_done[team] = 1;
}

// Adds what remains of the current stage to the full sizes of the later ones. Sizes 10, 20 and 30
// at stage 1 with 5 remaining give 35 open out of 60, so the result is about 0.42.
float team_progress_fraction(const PlaySessionObject* s, int32_t team) {
  if (team != 0 && team != 1) return 0.0f;
  int32_t count = s->team_stage_count[team];
  // The loop then reads at most kTeamStages sizes, the same bound that on_team_stage_message puts
  // on a stage number.
  if (count > pc::kTeamStages) count = pc::kTeamStages;
  const int32_t current = s->team_stage[team];
  int32_t total = 0, later = 0;
  for (int32_t j = 0; j < count; ++j) {
    total += s->stage_size[team][j];
    if (j > current) later += s->stage_size[team][j];
  }
  const int32_t remaining = s->team_remaining[team] + later;
  // This test comes before the one for the total, so a team with no stages and nothing remaining
  // counts as finished. The next test keeps a zero total out of the division.
  if (remaining < 1) return 1.0f;
  if (total == 0) return 0.0f;
  return 1.0f - float(remaining) / float(total);
}

}  // namespace vantor
