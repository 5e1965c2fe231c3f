/*
 * Moves each stage from one shown layer to the next in two steps: ui_stage_set_content only
 * records the wanted layer and transition, and a later ui_stage_update adds them to the host, runs
 * the clock and finally puts the new layer in the old one's place. A request made during a switch
 * waits in the pending fields until that switch is over. Handles are counted, and the last release
 * takes the stage out of the shared list, even in the middle of the update walk. ui_stages_clear
 * ends whatever is left, regardless of counts.
 */
#include "ui/toolkit/ui_stage.h"

#include <algorithm>
#include <iterator>

#include <spdlog/spdlog.h>

#include "platform/system/exit_table.h"
#include "ui/constants.h"
#include "ui/animation/stage_transitions.h"
#include "ui/toolkit/ui_layer.h"
#include "ui/toolkit/ui_manager.h"
#include "ui/toolkit/ui_modal_stack.h"

namespace vantor {

namespace uc = ui_constants;

namespace {

// Built by the start-up table; its exit thunk frees only the list's nodes:
// the stages themselves are ended by the UI's shutdown before it.
using StageList = std::list<UiStageRef*>;
constinit FirstUseObject<StageList> g_stage_list("ui_stage_list");
StageList& stages() { return g_stage_list.get(); }
int32_t g_stage_count = 0;
UiStageRef* g_current = nullptr;

// The walk of ui_stages_update: a stage destroyed under it moves it on.
bool g_walking = false;
std::list<UiStageRef*>::iterator g_walk;
// True when the walked stage was erased and g_walk already stands on the node after it, so the
// loop must not step again.
bool g_walk_erased = false;

void release_if(UiElement* element) {
  if (element != nullptr) ui_element_release(element);
}

}  // namespace

UiStageRef* ui_stage_construct(UiStageRef* handle) {
  handle->count = 0;
  auto* stage = new UiStage;
  handle->stage = stage;
  stage->root = ui_layer_create(uc::kStageLayerName);
  // g_current is still null while the main stage is built, so its empty root becomes the focus
  // base; a stage made once there is a current one leaves the focus alone.
  if (g_current == nullptr) ui_focus_base_set(stage->root);
  stages().push_back(handle);
  g_stage_count = int32_t(stages().size());
  return handle;
}

UiStageRef* ui_stage_create() {
  auto* handle = new UiStageRef;
  ui_stage_construct(handle);
  handle->count = 1;
  return handle;
}

void ui_stage_create_main() {
  UiStageRef* handle = ui_stage_create();
  g_current = handle;
  ui_stage_ref_set_value(handle, ui_manager_stage_parent_get());
}

void ui_stage_ref_set_value(UiStageRef* handle, UiElement* host) { handle->stage->host = host; }

void ui_stage_ref_add(UiStageRef* handle) {
  if (handle != nullptr) ++handle->count;
}

UiStageRef* ui_stage_current() { return g_current; }

void ui_stage_set_content(UiStageRef* handle, UiLayer* content, UiStageTransition* transition) {
  if (handle == nullptr || content == nullptr) {
    spdlog::error("ui: a stage switch without a stage or a content is refused");
    // No stage will take the transition, so it is released here unless a parent element already
    // holds it.
    if (transition != nullptr && transition->parent == nullptr) ui_element_release(transition);
    return;
  }
  // A transition kind that made none switches instantly.
  if (transition == nullptr) transition = ui_new_element_c();
  UiStage* s = handle->stage;
  content->stage = handle;
  ui_stage_transition_attach(transition, handle);
  const float duration = ui_stage_transition_duration(transition);
  if (content == s->root || content == s->incoming) return;
  // The newest request wins. With A waiting and B requested, A gets both leave calls although it
  // never entered, and is released; asking for A again keeps it.
  if (s->pending != nullptr && s->pending != content) {
    UiLayer* dropped = s->pending;
    s->pending = nullptr;
    dropped->on_stage_leave_begin(handle);
    dropped->on_stage_leave_end(handle);
    ui_element_release(dropped);
  }
  if (s->pending_transition != nullptr && s->pending_transition != transition) {
    UiStageTransition* dropped = s->pending_transition;
    s->pending_transition = nullptr;
    // Its count goes back now: the stage may end before the deletion runs.
    ui_stage_release(dropped->stage);
    dropped->stage = nullptr;
    ui_element_release(dropped);
  }
  s->pending = content;
  s->pending_transition = transition;
  s->switch_flag = s->hold != 1 ? 1 : 0;
  // A running switch keeps its own length; the request's is taken when it starts.
  if (s->incoming == nullptr) s->duration = duration;
}

void ui_stage_new_content(UiStageRef* handle, UiStageTransition* transition) {
  ui_stage_set_content(handle, ui_layer_create(uc::kEmptyStageLayerName), transition);
}

void ui_stage_show(UiLayer* layer, UiStageTransition* transition) {
  ui_stage_set_content(g_current, layer, transition);
}

void ui_stage_show_empty_layer(UiStageTransition* transition) {
  ui_stage_set_content(g_current, ui_layer_create(uc::kEmptyStageLayerName), transition);
}

void ui_stage_update(UiStageRef* handle, float dt) {
  UiStage* s = handle->stage;
  if (s->incoming == nullptr && s->pending != nullptr) {
    s->incoming = s->pending;
    if (s->host != nullptr) s->host->add_child(s->incoming);
    release_if(s->transition);
    s->transition = s->pending_transition;
    if (s->host != nullptr && s->transition != nullptr) s->host->add_child(s->transition);
    s->incoming->on_stage_enter_begin(handle);
    // Only the current stage steers the focus; a switch in a sub-stage leaves the focus base where
    // it is.
    if (handle == g_current) {
      ui_focus_base_clear();
      ui_focus_base_set(s->incoming);
    }
    if (s->transition != nullptr) {
      s->duration = ui_stage_transition_duration(s->transition);
      s->transition->begin(s->root, s->incoming);
    }
    s->root->on_stage_leave_begin(handle);
    s->elapsed = 0.0f;
    s->pending = nullptr;
    s->pending_transition = nullptr;
    s->switch_flag = 1;
    // Pushes made from here on come after the mark, so the pop at the end of the switch can tell
    // them from older ones.
    s->modal_mark = ui_modal_push_mark();
    ui_element_reset_update_stamps(s->incoming);
  }
  if (s->incoming == nullptr) return;
  // The clock is tested before dt is added: with duration 0.5 and dt 0.25 the switch starts at 0,
  // stands at 0.5 after two updates and ends in the third. A zero duration ends in the update that
  // started it, and is tested first to keep it out of the division.
  if (s->duration == 0.0f || s->elapsed / s->duration >= 1.0f) {
    s->root->on_stage_leave_end(handle);
    if (s->transition != nullptr) s->transition->finish();
    if (ui_element_get_parent(s->root) != nullptr) ui_element_remove_child(ui_element_get_parent(s->root), s->root);
    if (handle == g_current) ui_modal_pop_by_argument_before(0, s->modal_mark);
    s->incoming->on_stage_enter_end(handle);
    ui_element_release(s->root);
    // root changes only after on_stage_leave_end and on_stage_enter_end, so inside both calls the
    // fields still name the old and the new layer.
    s->root = s->incoming;
    s->incoming = nullptr;
    release_if(s->transition);
    s->transition = nullptr;
    ui_manager_clear_pointer_element();
  }
  s->elapsed += dt;
  s->hold = 0;
}

void ui_stages_update(float dt) {
  g_walking = true;
  StageList& list = stages();
  // The iterator is global so that ui_stage_destroy can move it when the stage being updated ends.
  // A stage created during the walk is appended and gets its update in the same walk.
  for (g_walk = list.begin(); g_walk != list.end();) {
    g_walk_erased = false;
    ui_stage_update(*g_walk, dt);
    if (!g_walk_erased) ++g_walk;
  }
  g_walking = false;
}

float ui_stage_progress(const UiStageRef* handle) {
  if (handle == nullptr) return 1.0f;
  const UiStage* s = handle->stage;
  if (s->duration == 0.0f) return 1.0f;
  const float p = s->elapsed / s->duration;
  return p > 1.0f ? 1.0f : p;
}

float ui_stage_current_progress() { return ui_stage_progress(g_current); }

bool ui_stage_is_switching(const UiStageRef* handle) {
  const UiStage* s = handle->stage;
  // A request that has not started counts as switching too. The transition can stand for it
  // because ui_stage_set_content makes one when it is given none.
  if (s->pending_transition != nullptr) return true;
  return s->incoming != nullptr;
}

int32_t ui_stage_current_busy() { return g_current != nullptr && ui_stage_is_switching(g_current) ? 1 : 0; }

int32_t ui_stage_is_unsettled(const UiStageRef* handle) { return handle->stage->hold != 1 ? 1 : 0; }

void ui_stage_release(UiStageRef* handle) {
  if (handle == nullptr) return;
  if (handle->count == 1) {
    ui_stage_destroy(handle);
    delete handle;
    return;
  }
  --handle->count;
}

void ui_stage_release_current() { ui_stage_release(g_current); }

void ui_stage_release_for_host(UiStageRef* handle, UiElement* host) {
  if (handle == nullptr) return;
  const StageList* list = g_stage_list.peek();
  // The handle is only compared with the list's entries here, since one that already ended must
  // not be read through.
  if (list == nullptr || std::find(list->begin(), list->end(), handle) == list->end()) return;
  // A transition still running holds the stage a little longer: it must not
  // reach the host, nor what hangs under the host and goes with it.
  if (UiStage* s = handle->stage) {
    s->host = nullptr;
    if (s->root != nullptr && ui_element_get_parent(s->root) == host) s->root = nullptr;
    if (s->incoming != nullptr && ui_element_get_parent(s->incoming) == host) s->incoming = nullptr;
    if (s->transition != nullptr && ui_element_get_parent(s->transition) == host) s->transition = nullptr;
  }
  ui_stage_release(handle);
}

void ui_stage_destroy(UiStageRef* handle) {
  // A stage ended after the list's release has no node to leave.
  if (StageList* list = g_stage_list.peek()) {
    for (auto it = list->begin(); it != list->end(); ++it) {
      if (*it != handle) continue;
      if (g_walking && it == g_walk) {
        // erase returns the next node, which the walk then visits without stepping; any other node
        // can go without touching g_walk.
        g_walk = list->erase(it);
        g_walk_erased = true;
      } else {
        list->erase(it);
      }
      break;
    }
    g_stage_count = int32_t(list->size());
  }
  UiStage* s = handle->stage;
  if (s == nullptr) return;
  release_if(s->root);
  release_if(s->transition);
  release_if(s->incoming);
  delete s;
  handle->stage = nullptr;
}

void ui_stage_list_init() { (void)stages(); }

const std::list<UiStageRef*>& ui_stage_list() { return stages(); }
int32_t ui_stage_count() { return g_stage_count; }

void ui_stages_clear() {
  StageList* list = g_stage_list.peek();
  // The front is read anew each round, so stages that end while a layer is released cannot leave a
  // stale iterator.
  while (list != nullptr && !list->empty()) {
    UiStageRef* handle = list->front();
    list->pop_front();
    UiStage* s = handle->stage;
    // The transitions' counts go with the handle.
    for (UiStageTransition* t : {s->transition, s->pending_transition}) {
      if (t == nullptr) continue;
      t->stage = nullptr;
      ui_element_release(t);
    }
    for (UiLayer* layer : {s->root, s->incoming, s->pending}) {
      if (layer == nullptr) continue;
      layer->stage = nullptr;
      ui_element_release(layer);
    }
    delete s;
    delete handle;
  }
  g_stage_count = 0;
  g_current = nullptr;
}

}  // namespace vantor
