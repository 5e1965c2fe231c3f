/*
 * Small entry points that change a participant's focus, flash and choice, and a query for live
 * participants; the setters ignore a null participant.
 */
#include "entities/participants/participant_play.h"

#include "core/shared/object_flags.h"
#include "entities/participants/participant.h"
#include "sound/sound_layer.h"

namespace vantor {

namespace {
constexpr float kBonusFlash = 1.0f;
constexpr uint32_t kBonusSound = 120;
}  // namespace

void participant_focus_event_start(Participant* p, const Vec4* point) {
  if (!p) return;
  p->focus_active = 1;
  // The point is not checked, so it must be valid whenever the participant is.
  p->focus_point = *point;
  p->focus_time = 0.0f;
}

void participant_bonus_flash(Participant* p) {
  if (p) p->bonus_flash = kBonusFlash;
}

void participant_bonus_flash_sound(Participant* p) {
  participant_bonus_flash(p);
  // The sound plays even for a null participant.
  sound_trigger(kBonusSound);
}

void participant_choice_apply(Participant* p, int32_t choice) {
  if (p) p->choice = choice;
}

void participant_choice_clear(Participant* p) {
  if (p) p->choice = -1;
}

bool participant_any_live(uint8_t only_active) { return target_any_live(only_active != 0); }

}  // namespace vantor
