// The record that describes an effect to the drawing hub: the hub style's
// size, lifetime and drawing words, then words of its own. Entity code
// copies one from the title's data next to a position and hands the copy
// to the hub.
#pragma once

#include <cstdint>

#include "render/hub/hub_item.h"

namespace vantor {

using EffectDescriptionBase = HubItemStyle;

class EffectDescription : public EffectDescriptionBase {
 public:
  uint32_t words[5] = {};
  float value = 0.0f;
  uint32_t tail[2] = {};
};

// Constructs a copy of src in dest; returns dest.
EffectDescription* effect_description_copy(void* dest, const EffectDescription& src);

}  // namespace vantor
