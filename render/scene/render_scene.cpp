#include "render/scene/render_scene.h"

#include "render/api/scene_view.h"
#include "render/resources/shape_instance.h"

namespace vantor {

void scene_command_apply(SceneView* view, const SceneCommand* command) {
  if (!view || !command) return;
  const int32_t kind = command->kind;
  if (kind >= 0 && kind <= 3) {
    SceneCommandSlot& slot = view->command_slots[kind];
    slot.value = slot.reset_value;
  }
  view->last_command = *command;
  view->commands_applied += 1;
}

void scene_props_release(SceneView* view) {
  for (int a = 0; a < kScenePropArrays; ++a) {
    uint32_t& count = view->prop_counts[a];
    // A count past the array is the array's end.
    if (count > uint32_t(kScenePropsPerArray)) count = kScenePropsPerArray;
    while (count > 0) {
      ShapeInstance*& slot = view->props[a][count - 1];
      if (slot != nullptr) {
        shape_instance_release(slot);
        delete slot;
        slot = nullptr;
      }
      count -= 1;
    }
  }
}

}  // namespace vantor
