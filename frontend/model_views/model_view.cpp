/*
 * Creates, configures, spins and frees model views, held in fixed-size lists that own them.
 * Creation resolves the definition, allocates the view, makes its two vertex buffers and appends
 * it; model_view_remove undoes all of that and is the way a view is freed. The setters store plain
 * values that take effect at a later update or draw. Each frame's work runs through the list: one
 * call advances the spin, another draws the views of one layer and times them.
 */
#include "frontend/model_views/model_view.h"

#include <spdlog/spdlog.h>

#include <cmath>
#include <new>

#include "entities/definitions/definition_cache.h"
#include "frontend/model_views/offscreen.h"
#include "render/api/buffers.h"

namespace vantor {

namespace mvc = model_view_constants;

ModelViewList model_view_list;
ModelViewList model_view_list_2;
// Started afresh by each model_view_list_draw_layer call, so a reading covers one layer of one
// list, not a whole frame.
Timer model_view_draw_timer{Timer::Unstarted{}};
float model_view_last_draw_ms = 0.0f;

// Overwrites the pointers without freeing what they refer to, so use it only on a view that holds
// no buffers or target yet.
void model_view_construct(ModelView* view) { *view = ModelView{}; }

void model_view_setup(ModelView* view, const ObjectDefinition* definition, uint8_t upright, uint8_t depth_flip) {
  view->definition = definition;
  view->upright = upright;
  view->depth_flip = depth_flip;
  // Earlier buffer pointers are replaced, not destroyed: run this once per view.
  view->face_buffer = vertex_buffer_create(mvc::kFaceBufferBytes, mvc::kFaceBufferFormat, mvc::kBufferUsage);
  view->edge_buffer = vertex_buffer_create(mvc::kEdgeBufferBytes, mvc::kEdgeBufferFormat, mvc::kBufferUsage);
}

ModelView* model_view_create(ModelViewList* list, const char* name, uint8_t upright) {
  // A full list has no slot for another: nothing is made.
  if (list->count < 0 || list->count >= mvc::kListCapacity) {
    // A null name is logged as an empty string because the formatter rejects null C strings.
    spdlog::warn("model views: the list holds {} already; no view of {} is made", mvc::kListCapacity,
                 name != nullptr ? name : "");
    return nullptr;
  }
  // Looked up before anything is allocated, so a failed lookup leaves nothing to undo.
  DefinitionCache* cache = definition_cache_service();
  const ObjectDefinition* definition = cache != nullptr ? definition_cache_get(cache, name, 0) : nullptr;
  if (definition == nullptr) {
    spdlog::warn("model views: no definition {} to show", name != nullptr ? name : "");
    return nullptr;
  }
  auto* view = new (std::nothrow) ModelView;
  if (view == nullptr) return nullptr;
  model_view_construct(view);
  model_view_setup(view, definition, upright, 0);
  // The capacity check above keeps this index in range: with 29 views the new one takes slot 29,
  // and the next call is refused.
  list->slots[list->count] = view;
  list->count += 1;
  return view;
}

void model_view_remove(ModelViewList* list, ModelView* view) {
  for (int32_t i = 0; i < list->count; ++i) {
    if (list->slots[i] != view) continue;
    // Order is not kept: removing A from A, B, C leaves C, B. Code that removes while walking
    // upwards must visit the same index again. The old last slot keeps its pointer, so only slots
    // below count may be read.
    list->slots[i] = list->slots[list->count - 1];
    vertex_buffer_destroy(&view->face_buffer);
    vertex_buffer_destroy(&view->edge_buffer);
    render_target_release(&render_target_pool, view->target);
    delete view;
    list->count -= 1;
    return;
  }
}

ModelView* model_view_create_fwd(ModelViewList* list, const char* name, uint8_t upright) {
  return model_view_create(list, name, upright);
}
void model_view_remove_fwd(ModelViewList* list, ModelView* view) { model_view_remove(list, view); }
void model_view_remove_entry(ModelViewList* list, ModelView* view) { model_view_remove(list, view); }

void model_view_set_spin_angle(ModelView* view, float value) { view->spin_angle = value; }
float model_view_get_spin_angle(const ModelView* view) { return view->spin_angle; }
void model_view_set_scale(ModelView* view, float value) { view->scale = value; }
void model_view_set_edge_width(ModelView* view, float value) { view->edge_width = value; }
void model_view_set_spinning(ModelView* view, uint8_t value) { view->spinning = value; }
void model_view_set_style(ModelView* view, uint8_t value) { view->style = value; }
void model_view_set_visible(ModelView* view, uint8_t value) { view->visible = value; }
void model_view_set_tilt(ModelView* view, float value) { view->tilt = value; }
void model_view_set_colour(ModelView* view, const Vec4* colour) { view->colour = *colour; }
void model_view_set_colour_2(ModelView* view, const Vec4* colour) { view->colour_2 = *colour; }
void model_view_set_layer(ModelView* view, int32_t value) { view->layer = value; }
int32_t model_view_get_layer(const ModelView* view) { return view->layer; }
void model_view_set_transform(ModelView* view, const Mat44* matrix) { view->transform = *matrix; }
void model_view_set_depth_flip(ModelView* view, uint8_t value) { view->depth_flip = value; }
RenderTarget* model_view_get_target(const ModelView* view) { return view->target; }
// The target held before is not released here; model_view_remove gives back whichever one is
// stored last.
void model_view_set_target(ModelView* view, RenderTarget* target) { view->target = target; }

void model_view_update(ModelView* view, float dt) {
  if (view->spinning == 0) return;
  const float rate = view->style != 0 ? mvc::kSpinRate1 : mvc::kSpinRate0;
  view->spin_angle = std::fma(dt, rate, view->spin_angle);
  // One subtraction is enough while a step stays within one turn. At style 0, dt 0.1 adds 0.15, so
  // 6.2 becomes 6.35 and wraps to about 0.067. Negative angles are not wrapped.
  if (view->spin_angle > mvc::kSpinPeriod) view->spin_angle -= mvc::kSpinPeriod;
}

void model_view_list_update(ModelViewList* list, float dt) {
  for (int32_t i = 0; i < list->count; ++i) model_view_update(list->slots[i], dt);
}

// Frees no view, so a list that still holds some must go through model_view_list_release instead.
void model_view_list_clear(ModelViewList* list) {
  list->slots[0] = nullptr;
  list->count = 0;
}

ModelView* model_view_list_get(const ModelViewList* list, int32_t i) { return list->slots[i]; }
int32_t model_view_list_count(const ModelViewList* list) { return list->count; }
void model_view_list_attach(ModelViewList*) {}
void model_view_list_detach(ModelViewList*) {}

// Works from the end, and each removal lowers count, which ends the loop.
void model_view_list_release(ModelViewList* list) {
  while (list->count > 0) model_view_remove(list, list->slots[list->count - 1]);
  model_view_list_clear(list);
}

float model_view_list_draw_layer(ModelViewList* list, int32_t layer) {
  timer_start(model_view_draw_timer);
  // Views are drawn in slot order, which a removal can change.
  for (int32_t i = 0; i < list->count; ++i)
    if (list->slots[i]->layer == layer) model_view_draw(list->slots[i]);
  model_view_last_draw_ms = float(timer_elapsed_seconds(model_view_draw_timer) * 1000.0);
  return model_view_last_draw_ms;
}

}  // namespace vantor
