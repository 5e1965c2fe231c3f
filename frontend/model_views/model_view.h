// Model views: the 3-D model of one object definition shown inside the
// front end. A hosting UI element creates one by the definition's name and
// hands it its world matrix, visibility and draw layer at every update; the
// screens that show model views advance their spin; the UI's per-layer
// render callbacks draw every view of a list whose layer is the one drawn.
// Each view rebuilds its mesh into its own two vertex buffers at every draw
// and draws it in three passes: edges, faces, edges again.
#pragma once

#include <cstdint>

#include "core/bases/object_definition.h"
#include "frontend/model_views/constants.h"
#include "platform/maths/vector_math.h"
#include "platform/threads/timer.h"

namespace vantor {

struct RenderTarget;
struct VertexBuffer;

struct ModelView {
  const ObjectDefinition* definition = nullptr;
  Mat44 transform = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};  // placement in UI space
  VertexBuffer* face_buffer = nullptr;
  VertexBuffer* edge_buffer = nullptr;
  RenderTarget* target = nullptr;  // the off-screen target it is drawn into; null for none
  int32_t face_vertex_count = 0;   // written by the last draw
  float scale = 1.0f;
  float edge_width = 1.0f;  // half-width of the edge quads
  float spin_angle = 0.0f;  // about the model's y axis, radians
  float tilt = 0.0f;        // about its x axis
  Vec4 colour{1.0f, 1.0f, 1.0f, 1.0f};
  Vec4 colour_2{1.0f, 1.0f, 1.0f, 1.0f};  // kept for who sets it; the draw does not read it
  uint8_t spinning = 0;
  uint8_t style = 1;  // picks a spin rate and a set of shading constants
  uint8_t visible = 0;
  uint8_t upright = 0;     // 0: tilted by the tilt offset more and spun the other way
  uint8_t depth_flip = 0;  // the transform's depth column times the flip factor
  int32_t layer = 0;       // the UI layer whose render callback draws it
};

// Model views by pointer in the order they were added; a removal moves the
// last one into the freed slot.
struct ModelViewList {
  ModelView* slots[model_view_constants::kListCapacity] = {};
  int32_t count = 0;
};

// Every view made for a hosting element; the UI layer callbacks draw it.
extern ModelViewList model_view_list;
// The views of the off-screen pass; spun with the first.
extern ModelViewList model_view_list_2;

// The draw timer of model_view_list_draw_layer and its last reading.
extern Timer model_view_draw_timer;
extern float model_view_last_draw_ms;

// The values of a new view (the defaults above).
void model_view_construct(ModelView* view);
// Stores the definition and the two bytes and makes both vertex buffers (a
// buffer that cannot be made stays null).
void model_view_setup(ModelView* view, const ObjectDefinition* definition, uint8_t upright, uint8_t depth_flip);
// A new view of the named definition of the current definition cache,
// appended to the list. Null, and nothing made, when the list is full or the
// definition does not load.
ModelView* model_view_create(ModelViewList* list, const char* name, uint8_t upright);
// Takes the view out of the list (the last one moves into its slot),
// destroys its buffers, gives its target back to the pool and frees it. A
// view the list does not hold changes nothing.
void model_view_remove(ModelViewList* list, ModelView* view);
// The entries the hosting element reaches creation and removal through.
ModelView* model_view_create_fwd(ModelViewList* list, const char* name, uint8_t upright);
void model_view_remove_fwd(ModelViewList* list, ModelView* view);
void model_view_remove_entry(ModelViewList* list, ModelView* view);

// One load or store each.
void model_view_set_spin_angle(ModelView* view, float value);
float model_view_get_spin_angle(const ModelView* view);
void model_view_set_scale(ModelView* view, float value);
void model_view_set_edge_width(ModelView* view, float value);
void model_view_set_spinning(ModelView* view, uint8_t value);
void model_view_set_style(ModelView* view, uint8_t value);
void model_view_set_visible(ModelView* view, uint8_t value);
void model_view_set_tilt(ModelView* view, float value);
void model_view_set_colour(ModelView* view, const Vec4* colour);
void model_view_set_colour_2(ModelView* view, const Vec4* colour);
void model_view_set_layer(ModelView* view, int32_t value);
int32_t model_view_get_layer(const ModelView* view);
void model_view_set_transform(ModelView* view, const Mat44* matrix);
void model_view_set_depth_flip(ModelView* view, uint8_t value);
RenderTarget* model_view_get_target(const ModelView* view);
void model_view_set_target(ModelView* view, RenderTarget* target);

// The spin step: a spinning view turns by dt times its style's rate, and
// an angle past the period comes back by one period.
void model_view_update(ModelView* view, float dt);
// The spin step of every listed view, slot 0 first.
void model_view_list_update(ModelViewList* list, float dt);

// Slot 0 null and count 0; the other slots keep what they held.
void model_view_list_clear(ModelViewList* list);
// Slot i, unchecked: callers keep i below the count.
ModelView* model_view_list_get(const ModelViewList* list, int32_t i);
int32_t model_view_list_count(const ModelViewList* list);
// Called by the screens that show model views; nothing to do.
void model_view_list_attach(ModelViewList* list);
void model_view_list_detach(ModelViewList* list);
// Removes every listed view (the title's exit).
void model_view_list_release(ModelViewList* list);

// Draws every listed view of the layer and answers the milliseconds it took
// (kept in model_view_last_draw_ms).
float model_view_list_draw_layer(ModelViewList* list, int32_t layer);

// Draws one view into what is bound now, in the current camera's light.
void model_view_draw(ModelView* view);
// Rebuilds the view's mesh: faces in model space into face_out, edges
// carried into UI space by model_matrix, lifted along camera_axis and
// widened across it, into edge_out. A null pointer builds nothing of its
// kind. Sets face_vertex_count; answers the edge vertices written.
int32_t model_view_build_mesh(ModelView* view, const Mat44* model_matrix, const float camera_axis[3],
                              void* face_out, void* edge_out);

}  // namespace vantor
