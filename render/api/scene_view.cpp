#include "render/api/scene_view.h"

#include <algorithm>

#include "platform/system/exit_table.h"
#include "render/api/constants.h"

namespace vantor {

namespace {
void (*g_sound_trigger)(int32_t) = nullptr;
}  // namespace

uint32_t spawn_bursts_started = 0;
SpawnBurst last_spawn_burst;

namespace {
// Built by its start-up entry; the exit thunk deletes it (the entries are
// the shapes' own).
constinit FirstUseObject<SceneView> g_scene_view("shared_render_view");
}  // namespace

SceneView* scene_view() { return &g_scene_view.get(); }
void scene_view_init() { (void)scene_view(); }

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

void scene_command_apply(SceneView* view, const SceneCommand* command) {
  if (!view || !command) return;
  view->last_command = *command;
  view->commands_applied += 1;
}

void scene_spawn_effect_start(SceneView* view, const Mat44* placement, const float colour[4], const Vec4* normal,
                              float duration, float param_b, float param_c) {
  SceneSpawnEffect& e = view->last_spawn_effect;
  e.placement = *placement;
  e.colour = Vec4{colour[0], colour[1], colour[2], colour[3]};
  e.normal = *normal;
  e.duration = duration;
  e.param_b = param_b;
  e.param_c = param_c;
  view->spawn_effects_started += 1;
  if (g_sound_trigger) g_sound_trigger(render_api_constants::kSpawnEffectSound);
}

void scene_sound_trigger_set(void (*trigger)(int32_t)) { g_sound_trigger = trigger; }

void spawn_burst_start(int32_t type_number, const Mat44* placement, float duration) {
  last_spawn_burst.type_number = type_number;
  last_spawn_burst.placement = *placement;
  last_spawn_burst.duration = duration;
  spawn_bursts_started += 1;
}

}  // namespace vantor
