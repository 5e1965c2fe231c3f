// The records of the title's data that the participant reads through the
// shared parameter block: its section, the style block with the player and
// colour styles, and the effects block. Their types are registered with the
// data store's schema.
#pragma once

#include <cstdint>

#include "data/formats/data_arena.h"
#include "entities/style_block.h"
#include "entities/world/kind_params.h"

namespace vantor {

// A participant's kind data: the kind data block, then the colour its
// kind gives colour set 0 (red, green, blue, scaled by the intensity).
struct ParticipantKindData {
  KindDataBlock block;
  float red, green, blue, intensity;
};
inline constexpr char kParticipantKindDataType[] = "ParticipantKindData";

// The participant section: the part the participant reads starts 28 bytes
// in, with the turn threshold (a squared length) first.
struct ParticipantParams {
  const char* name;
  uint8_t disabled;
  uint32_t head_words[4];
  float turn_threshold;
};
static_assert(offsetof(ParticipantParams, turn_threshold) == 28);

struct ParticipantEffects {
  DataHandle effect_item_1;  // drawing-hub items
  DataHandle effect_item_2;
  DataHandle effect_item_3;  // the hub item of a new participant
  float lifetime_bonus;
};

// The participant's links of the shared parameter block.
struct ParticipantParamLinks {
  DataHandle participant;  // ParticipantParams
  DataHandle style;        // StyleBlock (world_services().style_block())
  DataHandle effects;      // ParticipantEffects
};

}  // namespace vantor
