#include "render/api/render_objects.h"

#include <algorithm>
#include <new>
#include <vector>

#include "platform/system/exit_table.h"

namespace vantor {

namespace {
// The live list and the removal list: built by the title's start-up table
// (or at first use); their thunks free the storage only.
constinit FirstUseObject<std::vector<RenderObject*>> g_live{"scene_object_list"};
constinit FirstUseObject<std::vector<RenderObject*>> g_pending{"scene_removal_list"};

std::vector<RenderObject*>& live() { return g_live.get(); }
std::vector<RenderObject*>& pending() { return g_pending.get(); }
}  // namespace

void render_object_lists_init() {
  (void)live();
  (void)pending();
}

RenderObject* render_object_create(const PartDescription* description) {
  if (!description) return nullptr;
  auto* object = new (std::nothrow) RenderObject;
  if (!object) return nullptr;
  object->description = *description;
  object->part = &object->description;
  live().push_back(object);
  return object;
}

void render_object_schedule_removal(RenderObject* object) {
  auto& l = live();
  auto it = std::find(l.begin(), l.end(), object);
  if (it == l.end()) return;
  l.erase(it);
  object->removal_pending = 1;
  pending().push_back(object);
}

void render_objects_release_pending() {
  for (RenderObject* object : pending()) delete object;
  pending().clear();
}

size_t render_objects_live_count() { return live().size(); }
size_t render_objects_pending_count() { return pending().size(); }

void drawable_set_resource(RenderObject* object, const PartDescription* resource) {
  object->override_part = resource;
  // Colour, name and derived values follow the effective part once parts
  // carry their batches.
}

}  // namespace vantor
