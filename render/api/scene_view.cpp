#include "render/api/scene_view.h"

#include <algorithm>

namespace vantor {

SceneView* scene_view() {
  static SceneView view;
  return &view;
}

int32_t render_view_add_entry(SceneView* view, ShapeInstance* entry) {
  view->entries.push_back(entry);
  return 1;
}

int32_t render_list_remove(SceneView* owner, ShapeInstance* item) {
  auto it = std::find(owner->entries.begin(), owner->entries.end(), item);
  if (it == owner->entries.end()) return 0;
  owner->entries.erase(it);
  return 1;
}

}  // namespace vantor
