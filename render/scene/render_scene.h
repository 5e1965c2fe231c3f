// The scene's command record and what the scene does with one: game code
// applies commands to the scene view where something happens in the world.
// Also the release of the scene's prop instances.
#pragma once

#include <cstdint>

namespace vantor {

struct SceneView;

struct SceneCommand {
  int32_t kind = 0;  // 0 to 13
  float values[4] = {};  // for the world-place commands the place (x, y, z, w)
};

// Kinds 0 to 3 set their command slot's value to its reset value; every
// command is counted and the last one kept on the view.
void scene_command_apply(SceneView* view, const SceneCommand* command);

// For each prop array, from its last counted instance down to its first:
// the instance released, freed and its slot cleared (null slots skipped);
// both counts end at 0.
void scene_props_release(SceneView* view);

}  // namespace vantor
