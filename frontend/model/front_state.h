// The front-end state record: the phase the front end shows (0 none, 1
// opening, 2 idle, 3 closing, 4-6 selection plates), the time in it, the
// plate's vertex buffer, rewritten every frame, and the loop sound of the
// idle state.
#pragma once

#include <cstdint>

#include "sound/frontend/sound_command.h"

namespace vantor {

struct VertexBuffer;

struct FrontStateRecord {
  constexpr FrontStateRecord() = default;
  FrontStateRecord(const FrontStateRecord&) = delete;
  FrontStateRecord& operator=(const FrontStateRecord&) = delete;

  uint32_t state = 0;
  float state_timer = 0.0f;
  VertexBuffer* plate_buffer = nullptr;
  uint8_t plate_built = 0;
  SoundHandle loop_sound = kNullSoundHandle;
};
// Released by its exit thunk (front_state_release), registered by the
// start-up table.
extern FrontStateRecord front_state_record;

// The sound calls of the record, through a table tests can replace.
struct FrontSoundCalls {
  void (*trigger)(int32_t id);
  void (*instance_create)(SoundHandle* out, int32_t id);
  void (*set_params)(SoundHandle handle);
  void (*command7)(SoundHandle handle);
  void (*command14)(SoundHandle handle, const char* text);
};
FrontSoundCalls& front_sound_calls();
void front_sound_calls_reset();

void front_state_reset(FrontStateRecord* record);
void front_state_release(FrontStateRecord* record);
void front_state_loop_sound_start(FrontStateRecord* record);
void front_ui_sound_play();
void front_state_noop(FrontStateRecord* record);

// The plate: a square with a fading rim and a widening skirt with corner
// fringes, 17 quads.
void front_plate_build(FrontStateRecord* record, float h, float w, float d, float s, float a, const float* colour);
float front_pulse_value();
// Draws the plate of states 1-6: tilted above the drum (1-3), under the
// selected cell (4, 6) or under the selected item at the session's level
// (5, only with a session).
void front_plate_draw(FrontStateRecord* record);
void front_plate_draw_tilted(FrontStateRecord* record);
void front_plate_draw_at_cell(FrontStateRecord* record);
void front_plate_draw_at_selection(FrontStateRecord* record);

void front_state_set(FrontStateRecord* record, int32_t state);
void front_state_update(FrontStateRecord* record, float dt);
void front_state_init(FrontStateRecord* record);
void front_step_opening(FrontStateRecord* record);
void front_step_idle(FrontStateRecord* record);
void front_step_closing(FrontStateRecord* record);
void front_step_selection(FrontStateRecord* record);
void front_step_selection_twin(FrontStateRecord* record);
void front_step_selection_fade(FrontStateRecord* record);

}  // namespace vantor
