// The sound objects the layer keeps in its tables and hands out by handle:
// listener slots, emitters, instances, project references and music cues,
// with the creating operations and the lookup of a group by path.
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

// Spectrum capture of an instance's event.
struct SpectrumAnalyser;

// Listeners and emitters; both run under the layer's state lock.
SoundHandle sound_listener_create(SoundLayerBase& layer);
SoundHandle sound_emitter_create(SoundLayerBase& layer, const char* project_path, const char* group_name,
                                 const char* event_name);
// The group named by a slash-separated path in the project, its data
// acquired once; null when a name along the path is not found.
mw::GroupHandle event_group_find_by_path(SoundLayerBase& layer, mw::ProjectHandle project, const char* path);
// A top-level group of the project, not acquired; null when absent.
mw::GroupHandle project_find_group(SoundLayerBase& layer, mw::ProjectHandle project, const char* name);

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

// The instance's operations that the layer's update and shutdown reach.
// Instances are not opened yet: their creation hands out the null handle.
SoundHandle sound_instance_create_by_name(SoundLayerBase& layer, const char* project_path, const char* group_name,
                                          const char* event_name, uint8_t mode_flag);
void sound_instance_release(SoundInstance* instance, SoundLayerBase& layer);
uint32_t sound_instance_fade_step(SoundInstance* instance, SoundLayerBase& layer, float dt);

// The project reference's and music cue's closing operations, and the
// music cue's start and stop.
void sound_project_close(SoundProjectRef* ref, SoundLayerBase& layer);
void sound_music_cue_release(SoundMusicCue* cue);
uint32_t sound_music_cue_start(SoundMusicCue* cue);
uint32_t sound_music_cue_stop(SoundMusicCue* cue);

// The analysers' capture of one running update.
void spectrum_capture(SpectrumAnalyser* analyser);

}  // namespace vantor
