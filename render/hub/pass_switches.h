// The drawing hub's pass switches: whether each optional effect slot runs.
// Every query reads the effect set of the current play phase (the in-play
// set while play_phase_is_running(0) answers true, else the other), the
// master switch and the slot's own switch, and changes nothing.
#pragma once

#include <cstdint>

#include "render/passes/pass_driver.h"

namespace vantor {

// Slots 1-5: the set's record present, fx_enabled and the slot's switch.
uint8_t hub_pass_active_1(const DrawingHub* hub);
uint8_t hub_pass_active_2(const DrawingHub* hub);
uint8_t hub_pass_active_3(const DrawingHub* hub);
uint8_t hub_pass_active_4(const DrawingHub* hub);
uint8_t hub_pass_active_5(const DrawingHub* hub);
// Slot 0, the collector composition: the set's flag_b, fx_enabled, fx0_enabled.
uint8_t hub_pass_active_6(const DrawingHub* hub);
// The set's slot-2 record present with its blurred byte set (no switches).
uint8_t hub_pass2_object_on(const DrawingHub* hub);
// Slot 2 active and its pass object made.
uint8_t hub_pass2_extra_active(const DrawingHub* hub);

// The same tests on a given set: slot 0-5.
uint8_t hub_slot_active_in(const DrawingHub* hub, const EffectSet& set, int slot);
const EffectSet& hub_current_effect_set(const DrawingHub* hub);

}  // namespace vantor
