// The sound objects the layer keeps in its tables and hands out by handle:
// listener slots, emitters, instances, project references and music cues,
// with the creating operations and the lookup of a group by path. A
// creation takes the lowest free slot and the next serial; an object is
// never freed while the layer runs, only released for reuse.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "kiln/soundmw/api.h"
#include "sound/frontend/sound_command.h"

namespace vantor {

namespace mw = kiln::soundmw;

class SoundLayerBase;

// Every creation of the layer takes the next value as its serial; wraps.
extern uint32_t handle_serial_counter;

struct ListenerSlot {
  uint32_t serial = 0;
  int32_t listener_index = -1;  // the middleware's listener number; -1 free
};

// A positioned source: each play starts a fresh event of its kind with the
// stored parameters, position and property.
struct SoundEmitter {
  std::string project_path;
  std::string group_name;
  std::string event_name;
  mw::GroupHandle group{};
  int32_t event_index = -1;
  std::vector<float> parameter_values;
  float position[3] = {};
  float velocity[3] = {};
  float property_value = 1.0f;
  uint32_t serial = 0;
  uint8_t in_use = 0;
};

// One controllable sound: one event held open between create and release.
struct SoundInstance {
  std::string project_path;
  std::string group_name;
  std::string event_name;
  mw::GroupHandle group{};
  mw::EventHandle event{};
  float base_volume = 0.0f;
  float volume = 0.0f;
  float fade_rate = 0.0f;
  uint8_t playing = 0;
  uint8_t release_on_stop = 0;
  uint32_t serial = 0;
  uint8_t in_use = 0;
  uint8_t mode_flag = 0;
};

// One use of a project and the groups kept of it.
struct SoundProjectRef {
  mw::ProjectHandle project{};
  const char* path = nullptr;  // the opener's text, kept until the close
  std::map<std::string, mw::GroupHandle> groups;
  uint32_t serial = 0;
  uint8_t open = 0;
};

// One prepared cue of the music system.
struct SoundMusicCue {
  mw::MusicCueHandle cue{};
  uint32_t serial = 0;
  uint8_t open = 0;
};


// Listeners and emitters; both run under the layer's state lock.
SoundHandle sound_listener_create(SoundLayerBase& layer);
SoundHandle sound_emitter_create(SoundLayerBase& layer, const char* project_path, const char* group_name,
                                 const char* event_name);
// The group named by a slash-separated path in the project, its data
// acquired once; null when a name along the path is not found.
mw::GroupHandle event_group_find_by_path(SoundLayerBase& layer, mw::ProjectHandle project, const char* path);
// A top-level group of the project, not acquired; null when absent (the
// project's information is read then, and not used).
mw::GroupHandle project_find_group(SoundLayerBase& layer, mw::ProjectHandle project, const char* name);
// A subgroup of a group by name, the same way (the group's information on a
// miss).
mw::GroupHandle group_find_group(SoundLayerBase& layer, mw::GroupHandle group, const char* name);

// The emitter's operations.
void sound_emitter_init(SoundEmitter* emitter);
uint32_t sound_emitter_open(SoundEmitter* emitter, SoundLayerBase& layer, const char* project_path,
                            const char* group_name, const char* event_name);
void sound_emitter_release(SoundEmitter* emitter, SoundLayerBase& layer);
uint32_t sound_emitter_play(SoundEmitter* emitter);
void sound_emitter_set_parameter(SoundEmitter* emitter, const char* name, float value);
void sound_emitter_set_parameter_at(SoundEmitter* emitter, int32_t index, float value);
void sound_emitter_set_3d(SoundEmitter* emitter, const float* position, const float* velocity);
void sound_emitter_set_property(SoundEmitter* emitter, float value);
void sound_emitter_apply_parameters(SoundEmitter* emitter, mw::EventHandle event);
void sound_emitter_apply_3d(SoundEmitter* emitter, mw::EventHandle event);
void sound_emitter_apply_property(SoundEmitter* emitter, mw::EventHandle event);
uint32_t sound_emitter_is_sounding(SoundEmitter* emitter);

// The creation family: the handle of the object opened in the lowest free
// slot of its table (slot -1 when the open failed). Main thread, under the
// state lock.
SoundHandle sound_instance_create_by_name(SoundLayerBase& layer, const char* project_path, const char* group_name,
                                          const char* event_name, uint8_t mode_flag);
SoundHandle sound_project_ref_create(SoundLayerBase& layer, const char* path);
SoundHandle sound_music_cue_create(SoundLayerBase& layer, const char* filter);

// The instance's operations (results 1 done, 0 not). Every one survives an
// event the middleware has taken back (36): the instance drops it, counts as
// not playing and is released when it was asked to be on its stop.
void sound_instance_init(SoundInstance* instance);
uint32_t sound_instance_open(SoundInstance* instance, SoundLayerBase& layer, const char* project_path,
                             const char* group_name, const char* event_name, uint8_t mode_flag);
uint32_t sound_instance_acquire_event(SoundInstance* instance);
void sound_instance_release(SoundInstance* instance, SoundLayerBase& layer);
void sound_instance_event_lost(SoundInstance* instance);
uint32_t sound_instance_play(SoundInstance* instance, float fade_in, uint8_t from_silence);
uint32_t sound_instance_stop(SoundInstance* instance, SoundLayerBase& layer, float fade_out, uint8_t release_on_stop);
uint32_t sound_instance_set_paused(SoundInstance* instance, SoundLayerBase& layer, uint8_t paused);
uint32_t sound_instance_set_parameter(SoundInstance* instance, const char* name, float value);
uint32_t sound_instance_set_parameter_at(SoundInstance* instance, int32_t index, float value);
uint32_t sound_instance_set_3d(SoundInstance* instance, const float* position, const float* velocity);
uint32_t sound_instance_set_property(SoundInstance* instance, float value);
uint32_t sound_instance_trigger_parameter(SoundInstance* instance, const char* name);
// One update's fade; 1 when the instance stopped or lost its event.
uint32_t sound_instance_fade_step(SoundInstance* instance, SoundLayerBase& layer, float dt);

// Project references: one use of a project and the groups cached of it.
void sound_project_ref_init(SoundProjectRef* ref);
uint32_t sound_project_open(SoundProjectRef* ref, SoundLayerBase& layer, const char* path);
void sound_project_close(SoundProjectRef* ref, SoundLayerBase& layer);
uint32_t sound_project_cache_group(SoundProjectRef* ref, SoundLayerBase& layer, const char* path);
uint32_t sound_project_release_group(SoundProjectRef* ref, SoundLayerBase& layer, const char* path);
uint32_t sound_project_play_event(SoundProjectRef* ref, const char* group_path, const char* event_name);

// Music cues: one prepared cue of the music system.
void sound_music_cue_init(SoundMusicCue* cue);
uint32_t sound_music_cue_open(SoundMusicCue* cue, SoundLayerBase& layer, const char* filter);
void sound_music_cue_release(SoundMusicCue* cue);
uint32_t sound_music_cue_start(SoundMusicCue* cue);
uint32_t sound_music_cue_stop(SoundMusicCue* cue);

}  // namespace vantor
