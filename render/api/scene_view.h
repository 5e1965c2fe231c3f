// The render front end's scene object: the render entries that world objects
// register and take out again, and the spawn effects of appearing objects.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/maths/vector_math.h"

namespace vantor {

struct ShapeInstance;

// One spawn effect as it was started.
struct SceneSpawnEffect {
  Mat44 placement;
  Vec4 colour;
  Vec4 normal;
  float duration = 0.0f;
  float param_b = 0.0f;
  float param_c = 0.0f;
};

// A kind-tagged record for the scene's effect tree (kind 9: a participant's
// defeat at the position).
struct SceneCommand {
  int32_t kind = 0;
  Vec4 position;
};

struct SceneView {
  std::vector<ShapeInstance*> entries;
  // The spawn effects' records and their playing arrive with the scene's
  // effects; until then the view counts the starts and keeps the last one.
  uint32_t spawn_effects_started = 0;
  SceneSpawnEffect last_spawn_effect;
  // The effect tree's kinds arrive with the scene's effects; until then the
  // commands are counted and the last one kept.
  uint32_t commands_applied = 0;
  SceneCommand last_command;
};

// The program-wide scene, made by its start-up entry (or its first use).
SceneView* scene_view();
void scene_view_init();

// Appends the entry; 1.
int32_t render_view_add_entry(SceneView* view, ShapeInstance* entry);
// 1 when the item was in the owner's list and was taken out (later items move
// down one place), 0 when absent.
int32_t render_list_remove(SceneView* owner, ShapeInstance* item);

// Starts an object's spawn effect in the view and triggers its sound.
void scene_spawn_effect_start(SceneView* view, const Mat44* placement, const float colour[4], const Vec4* normal,
                              float duration, float param_b, float param_c);
// Hands the record to the view's effect tree.
void scene_command_apply(SceneView* view, const SceneCommand* command);
// How the render side triggers a sound (the sound front end's one-shot
// trigger, installed at start-up; nothing sounds without it).
void scene_sound_trigger_set(void (*trigger)(int32_t sound_id));

// The randomised burst of an appearing object of the type number.
struct SpawnBurst {
  int32_t type_number = 0;
  Mat44 placement;
  float duration = 0.0f;
};
// The bursts' records and their drawing arrive with the scene's effects;
// until then the starts are counted and the last one kept.
extern uint32_t spawn_bursts_started;
extern SpawnBurst last_spawn_burst;
void spawn_burst_start(int32_t type_number, const Mat44* placement, float duration);

}  // namespace vantor
