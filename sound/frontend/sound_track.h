// The game-facing sound operations that last longer than one trigger: sound
// instances of the game's project, the user's volume settings, the one
// background track with its level and cue, the play loop, and pausing,
// suspending and resuming. Main thread only; every post is skipped while no
// layer is published.
#pragma once

#include <cstdint>

#include "sound/frontend/sound_command.h"

namespace vantor {

class SoundLayerBase;

extern float volume_setting_a;
extern float volume_setting_b;
extern SoundHandle sound_track_handle;
extern const char* track_name;  // the caller's text; null when none plays
extern float track_level;
extern SoundHandle sound_loop_handle;
extern SoundHandle sound_pause_handle;
extern uint8_t track_cue_latch;

// An instance of the id's event; (0, -1) without a layer or when the open
// fails.
void sound_instance_create(SoundHandle* out, int32_t id);
// Stops the instance at once (command 9) and plays it again from its start
// (command 8), both without fades.
void sound_instance_restart(SoundHandle handle);
// Releases the instance (command 7).
void sound_command7_post(SoundHandle handle);
// Stops the instance at once and keeps it (command 9 with 0.0).
void sound_command9_post(SoundHandle handle);
// Pauses (1) or resumes (0) the instance's event (command 10).
void sound_command10_post(SoundHandle handle, uint8_t paused);
// Triggers the instance's named parameter (command 14).
void sound_command14_post(SoundHandle handle, const char* text);
// The centre pan.
float sound_centre_pan();
// Places the front end's listener: a 4x4 transform (rows up, forward and
// position at 1, 2 and 3) and a velocity (command 1).
void sound_listener_place(const float* transform, const float* velocity);
// The user's two volume settings: stored, then set at once on their
// categories (command 3); the second on both of its categories.
void sound_volume_set_first(float value);
void sound_volume_set_second(float value);
// Fades the two fade categories to the settings times `scale`.
void sound_volumes_apply(float scale, float fade_rate);

void sound_track_start(const char* name, uint8_t restart);
void sound_track_update(float frame_delta, float value);
void sound_track_level_limit(float value);
void sound_track_cue(uint8_t cue_both, uint8_t cue_one, float value);
// The scripts' timed cue is the track's cue.
inline void timed_cue_update(uint8_t play_cue, uint8_t secondary_cue, float value) {
  sound_track_cue(play_cue, secondary_cue, value);
}
void sound_play_begin();
void sound_loop_stop();

void sound_pause_all(uint8_t paused);
void sound_pause_screen_set(uint8_t on);
void sound_suspend();
void sound_resume();
void sound_layer_pause(SoundLayerBase& layer);
void sound_layer_unpause(SoundLayerBase& layer);

}  // namespace vantor
