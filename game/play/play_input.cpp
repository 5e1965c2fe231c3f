// The play session's input handler: the end countdown, the pause and the
// hold-to-leave gesture.
#include "entities/participants/participant.h"
#include "game/flow/frame.h"
#include "game/flow/game_object.h"
#include "game/play/play_constants.h"
#include "game/play/play_phase.h"
#include "game/play/play_session.h"
#include "game/play/play_state.h"
#include "sound/sound_layer.h"

namespace vantor {

namespace pc = play_constants;

namespace {

bool leave_blocked() {
  const OwningObjectList& list = target_list();
  for (const ObjectListNode* node = list.next; node->owner; node = node->next) {
    const auto* p = static_cast<const Participant*>(node->owner);
    if (!(p->flags & kObjectQueued) && p->leave_block) return true;
  }
  return false;
}

}  // namespace

int32_t play_input_handler(PlaySessionObject* s, UiElement*, int32_t, const UiInputEvent* event) {
  static const UiInputEvent kNoEvent;
  const UiInputEvent& e = event ? *event : kNoEvent;
  const uint32_t flags = ui_event_flags(e);
  PlayPhaseBlock& block = play_phase_block();

  uint8_t honour = 0;
  if (end_countdown_hold) {
    block.end_countdown = 0.0f;
  } else {
    honour = block.end_countdown.load() > 0.0f ? 1 : 0;
  }
  if (play_is_suspended(honour)) {
    s->enter_flag = 0;
    return 1;
  }

  float countdown = block.end_countdown.load();
  if (countdown > 0.0f) {
    countdown -= step_length;
    block.end_countdown = countdown;
    if (countdown > 0.0f && (flags & 3u) == 0) return 1;
    play_phase_end(block.end_reason.load());
    return 1;
  }

  // A pause event (bit 0) pauses with its sound; other events go on to the
  // hold gesture in running play.
  ParticipantRecord* local = play_record_get(play_state(), -1);
  const bool pause = (flags & 1u) != 0;
  if (pause) {
    sound_trigger(pc::kSoundPause);
    play_phase_pause();
    session_control_flag_set(1);
    ++local->pause_count;
  }

  if (!game_object_get()->flag_bytes[pc::kHoldToLeaveFlagByte]) {
    // Without the hold gesture the pause handling runs a second time; the
    // phase pauses once, so a resume returns to running play.
    if (pause) {
      sound_trigger(pc::kSoundPause);
      play_phase_pause();
      ++local->pause_count;
    }
    return 1;
  }

  const PlayEntry* entry0 = play_entry_get(play_state(), 0);
  if (!entry0 || !entry0->participant_link) s->enter_flag = 0;
  if (leave_blocked()) s->enter_flag = 0;
  if (!s->enter_flag) {
    if (ui_event_count(e) > 0) s->enter_flag = 1;
    return 1;
  }
  s->enter_scale -= ui_event_time(e);
  if (ui_event_count(e) == 0 && s->enter_scale < 0.0f) {
    play_phase2_event_post();
    ++local->pause_count;
  }
  return 1;
}

}  // namespace vantor
