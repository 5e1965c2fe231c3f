// The participant: the world object one player steers (type number 1). Only
// what the objects that credit it read so far.
#pragma once

#include <cstdint>

#include "entities/world/world_object.h"

namespace vantor {

inline constexpr int32_t kParticipantType = 1;

class Participant : public WorldObject {
 public:
  Participant(const Vec4* position, const char* data_name);

  int32_t play_entry_index = 0;  // the participant's play entry
};

}  // namespace vantor
