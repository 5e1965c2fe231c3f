// The scene record: the full-scene effect envelope, the scene's command
// slots and their reset values, driven by one small command record that
// game code applies where something happens in the world.
#pragma once

#include <cstdint>

namespace vantor {

struct SceneCommand {
  int32_t kind = 0;  // 0 to 13
  float values[4] = {};
};

struct SceneCommandSlot {
  float value = 0.0f;
  float reset_value = 0.0f;
  float rest[3] = {};
};

struct RenderScene {
  int32_t effect_kind = 5;  // 5: no effect running
  float effect_elapsed = 0.0f;
  float effect_attack = 0.0f;
  float effect_hold = 0.0f;
  float effect_release = 0.0f;
  float effect_peak = 0.0f;
  float effect_value = 0.0f;
  SceneCommandSlot command_slots[4];
};

// The one scene record.
RenderScene& render_scene();

// Kinds 0 to 3 reset their command slot's value; the effect kinds arrive
// with the scene effects.
void scene_command_apply(RenderScene* scene, const SceneCommand* command);

}  // namespace vantor
