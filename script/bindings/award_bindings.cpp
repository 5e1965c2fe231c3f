/*
 * Serves eight script calls through one shared routine driven by a constant table. Each entry
 * point picks its row by position, so rows and entry points have to change together: row 1 holds
 * preset 9 and belongs to the preset 9 binding.
 */
#include "script/bindings/award_bindings.h"

#include "script/bindings/binding_support.h"
#include "script/script_number.h"

namespace vantor {

namespace sk = script_constants;

namespace {

struct Award {
  int32_t preset;
  int32_t slot;  // -1: no records, no member sound
  int32_t sound;
  int32_t counter;
};

// In record-slot order; the sounds and counters follow their own order.
constexpr Award kAwards[] = {
    {2, 0, 190, 0}, {9, 1, 194, 4}, {5, 2, 191, 1}, {11, 3, 193, 3},
    {8, 4, 195, 5}, {7, 5, 196, 6}, {3, 6, 192, 2}, {13, -1, 0, 7},
};

// For preset 5 the row gives slot 2, so the common sound is followed by sound 191 and counter 1
// goes up. For preset 13 the slot of -1 skips the second sound, and its 0 is never played.
int award(lua_State* L, const Award& a) {
  const int32_t id = script_to_int32(L, 1);
  ScriptGameServices& g = script_game_services();
  g.participants_preset(id, a.preset, a.slot);
  g.sound_trigger(sk::kAwardCommonSound);
  if (a.slot >= 0) g.sound_trigger(a.sound);
  // The counter rises in separate steps of 1, not by one larger amount.
  for (int i = 0; i < sk::kAwardCountRepeats; ++i) g.stats_counter_add(a.counter, 1);
  return 0;
}

}  // namespace

int bind_award_preset_2(lua_State* L) { return award(L, kAwards[0]); }
int bind_award_preset_9(lua_State* L) { return award(L, kAwards[1]); }
int bind_award_preset_5(lua_State* L) { return award(L, kAwards[2]); }
int bind_award_preset_11(lua_State* L) { return award(L, kAwards[3]); }
int bind_award_preset_8(lua_State* L) { return award(L, kAwards[4]); }
int bind_award_preset_7(lua_State* L) { return award(L, kAwards[5]); }
int bind_award_preset_3(lua_State* L) { return award(L, kAwards[6]); }
int bind_award_preset_13(lua_State* L) { return award(L, kAwards[7]); }

}  // namespace vantor
