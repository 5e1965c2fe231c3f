/*
 * Awards one bonus by drawing an id from the table of the given mode. Ids 1, 2, 4 and 6 start a
 * timer on the collector, 3 and 7 start one on participants with a different player index, and 5
 * creates a hit wave and calls a script function. The id then indexes the message, format and
 * sound tables, so these and the switch have to share one numbering.
 */
#include "entities/collectibles/pickup_bonus.h"

#include <new>

#include "core/text/message_texts.h"
#include "entities/collectibles/constants.h"
#include "entities/hit_wave/hit_wave.h"
#include "entities/participants/participant.h"
#include "entities/world_services.h"
#include "platform/maths/random.h"
#include "render/floating_messages/floating_messages.h"
#include "sound/frontend/sound_triggers.h"

namespace vantor {

namespace cc = collectible_constants;

// The closing 0 of the third table stands for no bonus: about one draw in eight of mode 2 awards
// nothing. The lengths 3, 5 and 8 are repeated in pickup_award_bonus and must change together with
// the tables.
PickupBonusTables pickup_bonus_tables = {{1, 2, 4}, {1, 2, 3, 5, 6}, {1, 2, 3, 4, 5, 6, 7, 0}};

namespace {

// Timers are numbered from 1 but the slot table from 0, so timer 3 uses entry 2.
float& bonus_timer(Participant* p, int timer) { return p->timers.slots[cc::kBonusTimerSlots[timer - 1]]; }

void message(Participant* collector, uint32_t id) {
  const char* text = get_message_text(cc::kBonusMessages[id]);
  message_printf(&collector->position, 0.0f, cc::kBonusMessageFloat, collector->side, cc::kBonusFormats[id], text);
}

void others(Participant* collector, int timer) {
  // The node without an owner is the list's head and ends the walk.
  for (ObjectListNode* node = target_list().next; node->owner; node = node->next) {
    auto* p = static_cast<Participant*>(node->owner);
    if (p->player_index != collector->player_index) bonus_timer(p, timer) = cc::kBonusDuration;
  }
}

}  // namespace

void pickup_award_bonus(Participant* collector, uint32_t mode) {
  const uint32_t* table;
  uint32_t n;
  switch (mode) {
    case 0: table = pickup_bonus_tables.table0, n = 3; break;
    case 1: table = pickup_bonus_tables.table1, n = 5; break;
    case 2: table = pickup_bonus_tables.table2, n = 8; break;
    default: return;
  }
  // In mode 0 a draw of 7 gives 7 % 3 = 1 and so id 2.
  const uint32_t id = table[mt19937_next(&game_random()) % n];
  if (id < 1 || id > 7) return;
  switch (id) {
    case 1: bonus_timer(collector, 1) = cc::kBonusDuration; break;
    case 2: bonus_timer(collector, 3) = cc::kBonusDuration; break;
    case 3: others(collector, 4); break;
    case 4: bonus_timer(collector, 5) = cc::kBonusDuration; break;
    case 6: bonus_timer(collector, 2) = cc::kBonusDuration; break;
    case 7: others(collector, 6); break;
    // Only id 5 arrives here. Without storage the wave is left out, but the sound, message and
    // script call still come.
    default: {
      if (void* storage = world_storage_take(sizeof(HitWave), std::nothrow))
        owned_object_init(storage, &collector->position, collector, 0, collector, cc::kBonusWaveRadius,
                          cc::kBonusWaveGrowth);
      sound_trigger(cc::kBonusSounds[id]);
      message(collector, id);
      world_services().script_list_call(cc::kBonusScriptFunction);
      return;
    }
  }
  message(collector, id);
  sound_trigger(cc::kBonusSounds[id]);
}

}  // namespace vantor
