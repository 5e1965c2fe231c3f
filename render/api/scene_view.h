// The render front end's scene object: the render entries that world objects
// register and take out again.
#pragma once

#include <cstdint>
#include <vector>

namespace vantor {

struct ShapeInstance;

struct SceneView {
  std::vector<ShapeInstance*> entries;
};

// The program-wide scene, made on first use.
SceneView* scene_view();

// Appends the entry; 1.
int32_t render_view_add_entry(SceneView* view, ShapeInstance* entry);
// 1 when the item was in the owner's list and was taken out (later items move
// down one place), 0 when absent.
int32_t render_list_remove(SceneView* owner, ShapeInstance* item);

}  // namespace vantor
