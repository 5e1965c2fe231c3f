/*
 * Turns a scene command into writes on the scene view: it resets a slot, sets a level, or starts a
 * timed envelope together with effect_boost. Some kinds build on others by applying a second
 * command, and some also hand the drawing hub an item. The remaining code fills the view's prop
 * arrays by count and empties them again; the arrays own what they hold, so a caller must not free
 * an instance once it has been accepted.
 */
#include "render/scene/render_scene.h"

#include "render/api/scene_view.h"
#include "render/hub/item_collector.h"
#include "render/hub/item_styles.h"
#include "render/resources/shape_instance.h"
#include "render/scene/constants.h"

namespace vantor {

namespace k = scene_constants::command;

float effect_boost = 1.0f;
float aux_level = 0.0f;

namespace {

// Restarts the envelope from time 0 and output 0 whatever was running, so the callers that must
// not cut off a stronger effect test the state first.
void effect_start(SceneView* v, uint32_t kind, float attack, float hold, float release, float peak, float boost) {
  v->envelope_state = kind;
  v->envelope_time = 0.0f;
  v->envelope_rise = attack;
  v->envelope_hold = hold;
  v->envelope_fall = release;
  v->envelope_level = peak;
  v->envelope_output = 0.0f;
  effect_boost = boost;
}

void nested(SceneView* v, int32_t kind, const float values[4]) {
  // The kinds passed here, 2, 3 and 12, apply no further command themselves, so the recursion ends
  // after one level.
  SceneCommand c;
  c.kind = kind;
  for (int i = 0; i < 4; ++i) c.values[i] = values[i];
  scene_command_apply(v, &c);
}

// An aged item: its size's first two floats and its lifetime carry the
// command's values, its three params the tail.
void hub_item(const float values[4], float size, float lifetime, float t1, float t2, float t3) {
  const Vec4 place{values[0], values[1], values[2], values[3]};
  hub_add_aged_item(&place, size, size, lifetime, t1, t2, t3);
}

}  // namespace

void scene_command_apply(SceneView* view, const SceneCommand* command) {
  if (!view || !command) return;
  const float* v = command->values;
  const float zeros[4] = {};
  switch (command->kind) {
    case 0:
    case 1:
    case 2:
    case 3: {
      SceneCommandSlot& slot = view->command_slots[command->kind];
      slot.value = slot.reset_value;
      break;
    }
    case 6:
      // A running 7, 8 or 9 blocks this kind, while a running 6 is restarted. Kind 7 may replace
      // 6, but not the other way round.
      if (int32_t(view->envelope_state) <= 6) effect_start(view, 6, k::A, k::A, k::B, k::A, k::C);
      break;
    case 7:
      if (int32_t(view->envelope_state) <= 7) effect_start(view, 7, k::D, k::D, k::E, k::F, k::G);
      break;
    case 8:
      effect_start(view, 8, k::H, k::H, k::F, k::I, k::J);
      nested(view, 2, v);
      hub_item(v, k::N, 1.0f, k::P, k::C, k::Q);
      break;
    case 9:
      effect_start(view, 9, k::H, k::H, k::F, k::I, k::J);
      nested(view, 2, v);
      hub_item(v, k::N, 1.0f, k::P, k::I, k::M);
      break;
    case 11:
      view->reset_level = 1.0f;
      effect_boost = 1.0f;
      nested(view, 12, zeros);
      break;
    case 12:
      aux_level = k::I;
      break;
    case 13:
      // Recorded as state 8, so it holds off kinds 6 and 7 just as kind 8 does.
      effect_start(view, 8, k::F, k::F, k::K, k::C, k::J);
      nested(view, 3, zeros);
      hub_item(zeros, k::R, k::L, k::M, k::M, k::I);
      break;
    default:
      break;
  }
}

void scene_command_at(int32_t kind, const Vec4& at) {
  const SceneCommand command{kind, {at.x, at.y, at.z, at.w}};
  scene_command_apply(scene_view(), &command);
}

int32_t scene_group_add(SceneView* view, ShapeInstance* instance, int32_t group) {
  if (instance == nullptr || group < 0 || group >= kScenePropArrays) return 0;
  uint32_t& count = view->prop_counts[group];
  if (count >= uint32_t(kScenePropsPerArray)) return 0;
  view->props[group][count] = instance;
  count += 1;
  return 1;
}

void scene_kill_hook() {}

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
