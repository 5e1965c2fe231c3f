// Effect instances: effect objects that the UI keeps for as long as an
// element shows them, made from a named effect definition (the kind whose
// name it is: its shape nodes' scatter when the kind has them, else its
// burst). An instance plays in its own place, placed by the element's world
// matrix when it is drawn, and plays again from the start once its life has
// run out. The UI's layered draw draws the visible instances of each draw
// group over the screen camera, their alpha weighted by their value.
#pragma once

#include <cstdint>

#include "platform/maths/vector_math.h"
#include "render/api/effect_objects.h"

namespace vantor {

// 0 is the null handle: every call on it does nothing.
using EffectInstanceHandle = uint32_t;

struct EffectInstance {
  EffectInstanceHandle handle = 0;
  int32_t kind = -1;
  EffectObject* object = nullptr;  // owned; not in the effect pass's list
  Mat44 world = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
  float value = 1.0f;
  uint8_t visible = 0;
  uint8_t flag = 0;
  int32_t group = 0;
};

// The kind's instance, or 0 when no kind has the name (case ignored) or its
// template holds no built half.
EffectInstanceHandle effect_instance_create(const char* definition, int32_t flag);
void effect_instance_release(EffectInstanceHandle handle);
void effect_instance_set_transform(EffectInstanceHandle handle, const Mat44* world);
void effect_instance_set_value(EffectInstanceHandle handle, float value);
void effect_instance_set_visible(EffectInstanceHandle handle, uint8_t visible);
void effect_instance_set_group(EffectInstanceHandle handle, int32_t group);
void effect_instance_set_flag(EffectInstanceHandle handle, uint8_t flag);
// The live instance of the handle, or null.
EffectInstance* effect_instance_get(EffectInstanceHandle handle);
size_t effect_instances_live();
// Advances the group's visible instances by the frame step and draws them.
void effect_instances_draw_group(int32_t group);

}  // namespace vantor
