// The scene's drawables: objects drawn with the scene that face the viewer.
// The set-up pass loads the camera's rotation, undone, as the constant that
// turns a drawable's quad to the view; the draw pass draws the scene's own
// list (mode-1 drawables only) and then the drawable each world object of
// drawable_object_list carries.
#pragma once

#include <cstdint>
#include <vector>

namespace vantor {

struct SceneView;

class SceneDrawable {
 public:
  virtual ~SceneDrawable() = default;
  virtual void draw() = 0;
  // Only drawables of the drawn mode are drawn from the scene's list.
  int32_t draw_mode = 0;
};

// A world object's entry in drawable_object_list: its flag word (bit 0 set
// while it is queued for removal) and the drawable it carries, or null.
struct DrawableObjectLink {
  DrawableObjectLink* next = nullptr;
  const uint32_t* flags = nullptr;
  SceneDrawable* drawable = nullptr;
};
struct DrawableObjectList {
  DrawableObjectLink* first = nullptr;
};
extern DrawableObjectList drawable_object_list;

// The camera updated, its rotation (the view matrix without its
// translation) inverted and loaded at vertex slot 10, column by column;
// then cull none, blend 2 on slot 0, depth test without write.
void billboard_pass_setup(SceneView* scene);
// The same three render states, then the scene's mode-1 drawables in list
// order (a drawable may add to the list: its length is read before each),
// then the attached drawables of the objects not queued for removal.
void scene_drawables_draw(SceneView* scene);

}  // namespace vantor
