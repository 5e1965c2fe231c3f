// What play does to the participant objects: the bonus flash, the option
// choice, and whether a live participant is left.
#pragma once

#include <cstdint>

#include "platform/maths/vector_math.h"

namespace vantor {

class Participant;

// Starts the participant's focus event on the point: the camera's time for
// it starts at 0.
void participant_focus_event_start(Participant* participant, const Vec4* point);
// Sets the participant's bonus flash.
void participant_bonus_flash(Participant* participant);
// The flash, then sound 120.
void participant_bonus_flash_sound(Participant* participant);
// Applies the option choice (what the script variables hold) to the participant.
void participant_choice_apply(Participant* participant, int32_t choice);
void participant_choice_clear(Participant* participant);
// True when a participant not queued for removal exists; with only_active,
// one whose shared part is active.
bool participant_any_live(uint8_t only_active);

}  // namespace vantor
