// The scene's command record and what the scene does with one: game code
// applies commands to the scene view where something happens in the world
// (timed full-scene effects on its envelope, a boost level, resettable
// command slots and, for some kinds, an item handed to the drawing hub).
// Also the release of the scene's prop instances.
#pragma once

#include <cstdint>

namespace vantor {

struct SceneView;
struct Vec4;

struct SceneCommand {
  int32_t kind = 0;  // 0 to 13
  float values[4] = {};  // for the world-place commands the place (x, y, z, w)
};

// Set to a peak by the effect commands; the scene update lowers it towards
// 1.0 every frame.
extern float effect_boost;
// Written only by command kind 12.
extern float aux_level;

// Kinds 0-3 reset their command slot; 6, 7, 8, 9 and 13 start an effect
// (6 and 7 only over a weaker or no effect), 8, 9 and 13 also hand the
// drawing hub an item; 11 resets the levels; 12 sets aux_level. Other
// kinds, negative included, do nothing.
void scene_command_apply(SceneView* view, const SceneCommand* command);
// A world-place command of the kind at the point, applied to the program's
// scene view.
void scene_command_at(int32_t kind, const Vec4& at);

struct ShapeInstance;

// The instance stored at the end of group 0 or 1 (the scene's prop arrays,
// which own what they hold): 1; 0 for a null instance, another group or a
// full group (ten), which leaves the instance with the caller.
int32_t scene_group_add(SceneView* view, ShapeInstance* instance, int32_t group);
// Called by the entity kill for every kill; does nothing.
void scene_kill_hook();

// For each prop array, from its last counted instance down to its first:
// the instance released, freed and its slot cleared (null slots skipped);
// both counts end at 0.
void scene_props_release(SceneView* view);

}  // namespace vantor
