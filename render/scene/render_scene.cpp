#include "render/scene/render_scene.h"

namespace vantor {

RenderScene& render_scene() {
  static RenderScene scene;
  return scene;
}

void scene_command_apply(RenderScene* scene, const SceneCommand* command) {
  if (!scene || !command) return;
  const int32_t kind = command->kind;
  if (kind >= 0 && kind <= 3) {
    SceneCommandSlot& slot = scene->command_slots[kind];
    slot.value = slot.reset_value;
  }
}

}  // namespace vantor
