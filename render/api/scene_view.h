// The render front end's one scene object: the scene's fade envelope, its two
// prop arrays, the shape instances world objects attach to be drawn with the
// scene, the pools and list of the scene's items, the overlay quad, the
// parameter floats with the scene's command slots, and its colour.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/maths/vector_math.h"
#include "render/api/record_pool.h"
#include "render/scene/render_scene.h"

namespace vantor {

class SceneItem;
struct ShapeInstance;
struct Texture;
struct VertexBuffer;

inline constexpr int kScenePropArrays = 2;
inline constexpr int kScenePropsPerArray = 10;
inline constexpr uint32_t kSceneEnvelopeIdle = 5;

// A command slot: its value, the value a command resets it to, and three
// floats more.
struct SceneCommandSlot {
  float value = 0.0f;
  float reset_value = 0.0f;
  float rest[3] = {};
};

struct SceneView {
  uint32_t envelope_state = kSceneEnvelopeIdle;  // 5: no envelope running
  float envelope_time = 0.0f;
  float envelope_rise = 0.0f;
  float envelope_hold = 0.0f;
  float envelope_fall = 0.0f;
  float envelope_level = 0.0f;
  float envelope_output = 0.0f;
  uint32_t prop_counts[kScenePropArrays] = {};
  // Only the first prop_counts entries of an array are meaningful.
  ShapeInstance* props[kScenePropArrays][kScenePropsPerArray] = {};
  // Not owned: the world objects that attach them delete them.
  std::vector<ShapeInstance*> attachments;
  SceneItemPool item_pools[3];  // item kinds 0, 1 and 2
  std::vector<SceneItem*> active_items;
  VertexBuffer* overlay_buffer = nullptr;  // released by the render objects' release handler
  Mat44 transform = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
  Texture* overlay_texture = nullptr;
  Vec4 overlay_centre;  // parameter floats 1-4
  Vec4 overlay_size;    // parameter floats 5-8
  float parameter_9 = 0.0f;
  SceneCommandSlot command_slots[4];  // parameter floats 10-29
  float parameters_30_32[3] = {};
  float colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  float reset_level;

  SceneView();
};

// The program-wide scene view, made by its start-up entry (or its first use)
// and torn down at exit.
SceneView* scene_view();
// The view while it exists, else null (for users that must not make it).
SceneView* scene_view_existing();
void scene_view_init();
// The prop instances released, the items' list and pools and the
// attachments' storage freed; the overlay buffer stays.
void scene_view_teardown(SceneView* view);

// The view's render and simulation objects made again after the view
// settings changed: the overlay quad (when the scene has one) from the
// scene's parameters, and the simulation's job mesh from fresh ranges.
void render_view_refresh();

// Appends the attachment (duplicates stay); 1.
int32_t scene_view_attach(SceneView* view, ShapeInstance* attachment);
// Takes the first occurrence out, keeping the order of the rest: 1, or 0
// when the attachment is not listed.
int32_t scene_view_detach(SceneView* view, ShapeInstance* attachment);
// Scene draw handler: every attachment of the scene view drawn in list order;
// 1 when there was one, else 0.
uint32_t scene_attachments_draw_handler(uint32_t argument);
// The scene's shape list (its attachments) in the frame sequence: the opaque
// pass loads the game camera first; the blended pass draws them unculled,
// blended, depth-tested without writing depth. A null scene draws nothing.
void scene_shapes_draw(SceneView* view);
void scene_shapes_draw_blended(SceneView* view);

// How the render side triggers a sound (the sound front end's one-shot
// trigger, installed at start-up; nothing sounds without it).
void scene_sound_trigger_set(void (*trigger)(int32_t sound_id));
void scene_sound_trigger(int32_t sound_id);

}  // namespace vantor
