/*
 * Answers whether an optional effect runs, from what the current effect set holds and from the
 * hub's switches. The numbered queries pick the set by play phase and pass it to
 * hub_slot_active_in, the one place where the conditions are joined. No answer is stored, so a
 * change of phase or switch shows at the next call.
 */
#include "render/hub/pass_switches.h"

#include "render/play/play_source.h"

namespace vantor {

const EffectSet& hub_current_effect_set(const DrawingHub* hub) {
  return hub->effect_sets[render_play_source().play_phase_is_running(0) ? 1 : 0];
}

uint8_t hub_slot_active_in(const DrawingHub* hub, const EffectSet& set, int slot) {
  bool present = false;
  uint8_t on = 0;
  switch (slot) {
    case 0: present = set.flag_b != 0, on = hub->fx0_enabled; break;
    case 1: present = set.glow_params != nullptr, on = hub->fx1_enabled; break;
    case 2: present = set.combine_params != nullptr, on = hub->fx2_enabled; break;
    case 3: present = set.axis_blur_params != nullptr, on = hub->fx3_enabled; break;
    case 4: present = set.blur_params != nullptr, on = hub->fx4_enabled; break;
    case 5: present = set.combine2_params != nullptr, on = hub->fx5_enabled; break;
    // A slot outside 0 to 5 reads as off.
    default: return 0;
  }
  return present && hub->fx_enabled != 0 && on != 0 ? 1 : 0;
}

uint8_t hub_pass_active_1(const DrawingHub* h) { return hub_slot_active_in(h, hub_current_effect_set(h), 1); }
uint8_t hub_pass_active_2(const DrawingHub* h) { return hub_slot_active_in(h, hub_current_effect_set(h), 2); }
uint8_t hub_pass_active_3(const DrawingHub* h) { return hub_slot_active_in(h, hub_current_effect_set(h), 3); }
uint8_t hub_pass_active_4(const DrawingHub* h) { return hub_slot_active_in(h, hub_current_effect_set(h), 4); }
uint8_t hub_pass_active_5(const DrawingHub* h) { return hub_slot_active_in(h, hub_current_effect_set(h), 5); }
// The number in the name is not the slot here: 6 asks for slot 0.
uint8_t hub_pass_active_6(const DrawingHub* h) { return hub_slot_active_in(h, hub_current_effect_set(h), 0); }

// Can be 1 while hub_pass_active_2 gives 0, as it looks at the record alone.
uint8_t hub_pass2_object_on(const DrawingHub* h) {
  const CombineParams* p = hub_current_effect_set(h).combine_params;
  return p != nullptr && p->blurred != 0 ? 1 : 0;
}

uint8_t hub_pass2_extra_active(const DrawingHub* h) {
  return hub_pass_active_2(h) && h->fx2_pass != nullptr ? 1 : 0;
}

}  // namespace vantor
