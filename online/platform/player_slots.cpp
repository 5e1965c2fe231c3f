/*
 * Maps a player slot to its label text or image string after a range check, so -1 or
 * kPlayerSlotCount never indexes the tables.
 */
#include "online/platform/player_slots.h"

#include "core/text/keyed_texts.h"
#include "online/constants.h"

namespace vantor {

namespace oc = online_constants;

const char* player_slot_label(int32_t slot) {
  if (slot < 0 || slot >= oc::kPlayerSlotCount) return "";
  return text_lookup_by_key(oc::kPlayerSlotKeys[slot]);
}

const char* player_slot_image(int32_t slot) {
  if (slot < 0 || slot >= oc::kPlayerSlotCount) return "";
  return oc::kPlayerSlotImages[slot];
}

}  // namespace vantor
