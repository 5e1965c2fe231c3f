// Stages: places that show one layer at a time and switch to the next one
// through a timed transition. Every stage is reached through its counted
// handle and belongs to the stage list that the UI update walks.
#pragma once

#include <cstdint>
#include <list>

namespace vantor {

class UiElement;
class UiLayer;
class UiStageTransition;

struct UiStage {
  UiElement* host = nullptr;                       // not owned
  UiStageTransition* transition = nullptr;         // the running switch's
  UiLayer* root = nullptr;                         // the layer shown now
  UiLayer* incoming = nullptr;                     // entering during a switch
  UiStageTransition* pending_transition = nullptr;  // the requested switch's
  UiLayer* pending = nullptr;
  uint8_t switch_flag = 0;
  float duration = 0.0f;
  float elapsed = 0.0f;
  int32_t hold = 0;
  // The modal push mark when the running switch began.
  uint32_t modal_mark = 0;
};

struct UiStageRef {
  UiStage* stage = nullptr;  // owned
  int32_t count = 0;
};

// A new stage behind a handle with count 1, in the stage list.
UiStageRef* ui_stage_create();
UiStageRef* ui_stage_construct(UiStageRef* handle);
// The main stage: current for the whole run, hosted by the manager's stage parent.
void ui_stage_create_main();
void ui_stage_ref_set_value(UiStageRef* handle, UiElement* host);
void ui_stage_ref_add(UiStageRef* handle);
UiStageRef* ui_stage_current();

// Records a switch to content with the transition (a cut when null); the
// next update of the stage starts it.
void ui_stage_set_content(UiStageRef* handle, UiLayer* content, UiStageTransition* transition);
// A switch to a new empty layer: how a stage is cleared.
void ui_stage_new_content(UiStageRef* handle, UiStageTransition* transition);
void ui_stage_show(UiLayer* layer, UiStageTransition* transition);
void ui_stage_show_empty_layer(UiStageTransition* transition);
void ui_stage_update(UiStageRef* handle, float dt);
void ui_stages_update(float dt);

// 1.0 for a zero duration, else elapsed / duration, at most 1.0.
float ui_stage_progress(const UiStageRef* handle);
float ui_stage_current_progress();
bool ui_stage_is_switching(const UiStageRef* handle);
int32_t ui_stage_current_busy();
int32_t ui_stage_is_unsettled(const UiStageRef* handle);

// Drops one count; the last destroys the stage and frees the handle.
void ui_stage_release(UiStageRef* handle);
void ui_stage_release_current();
// From the destructor of the element that hosts the stage: a handle the
// teardown already ended is left alone; otherwise the stage forgets the host
// and the layers and transition hanging under it (they go with the host),
// then is released.
void ui_stage_release_for_host(UiStageRef* handle, UiElement* host);
void ui_stage_destroy(UiStageRef* handle);

// The start-up table's entry: the empty stage list and its exit thunk.
void ui_stage_list_init();
const std::list<UiStageRef*>& ui_stage_list();
int32_t ui_stage_count();

// Ends every stage and forgets the current one (the toolkit's teardown).
void ui_stages_clear();

}  // namespace vantor
