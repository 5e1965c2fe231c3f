// The audio middleware as the sound front end calls it: an event system over
// a low-level mixer, reached through opaque {index, serial} handles. A null
// or stale handle answers 36.
#pragma once

#include <cstdint>

#include "kiln/soundmw/constants.h"
#include "kiln/soundmw/event_system.h"
#include "kiln/soundmw/file.h"
#include "kiln/soundmw/memory.h"
#include "kiln/soundmw/music.h"
#include "kiln/soundmw/records.h"

namespace kiln::audio {
class AudioSystem;
}

namespace kiln::soundmw {

struct MwHandle {
  uint32_t index = 0;
  uint32_t serial = 0;
  bool is_null() const { return index == 0; }
};
struct EventSystemHandle : MwHandle {};
struct LowLevelHandle : MwHandle {};
struct MusicSystemHandle : MwHandle {};
struct ExtraHandle : MwHandle {};
struct ProjectHandle : MwHandle {};
struct GroupHandle : MwHandle {};
struct EventHandle : MwHandle {};
struct ParameterHandle : MwHandle {};
struct OutputGroupHandle : MwHandle {};
struct MusicCueHandle : MwHandle {};

// ----- start-up and update

int middleware_global_setting(int32_t setting);
int event_system_create(EventSystemHandle* out);
int event_system_get_lowlevel(EventSystemHandle system, LowLevelHandle* out);
int event_system_get_music_system(EventSystemHandle system, MusicSystemHandle* out);
int event_system_get_extra(EventSystemHandle system, ExtraHandle* out);
// Opens the output (lowlevel_set_output_mode 5 or the null sink) and starts
// mixing; `event_flags` is the readers' option word.
int event_system_init(EventSystemHandle system, int32_t max_channels, uint32_t init_flags,
                      const void* driver_data, uint32_t event_flags);
int event_system_set_media_path(EventSystemHandle system, const char* path);
// Reclaims finished instances, applies volume, pause and 3-D state to the
// voices and advances the event clock.
int event_system_update(EventSystemHandle system);
// Stops every voice, drops the projects and closes the output.
int event_system_release(EventSystemHandle system);
int event_system_load_project(EventSystemHandle system, const char* name_or_image,
                              const LoadOptions* options, ProjectHandle* out);
int event_system_get_category(EventSystemHandle system, const char* path, SoundCategory** out);

int lowlevel_set_output_mode(LowLevelHandle lowlevel, int32_t mode);
int lowlevel_set_file_callbacks(LowLevelHandle lowlevel, FileOpenFn open, FileCloseFn close,
                                FileReadFn read, FileSeekFn seek, FileAsyncReadFn async_read,
                                FileAsyncCancelFn async_cancel, int32_t block_align);
int lowlevel_get_driver_count(LowLevelHandle lowlevel, int32_t* count);
// Moves on with every change that may change an answer of
// lowlevel_get_driver_count for any handle: a system made, started or
// released, a fault set or cleared. Taken without the lock.
uint32_t lowlevel_driver_generation();
int lowlevel_set_driver(LowLevelHandle lowlevel, int32_t driver);
// 1 to 4 listeners, else 37.
int lowlevel_set_listener_count(LowLevelHandle lowlevel, int32_t count);
int lowlevel_set_listener_attributes(LowLevelHandle lowlevel, int32_t listener,
                                     const Vector3* position, const Vector3* velocity,
                                     const Vector3* forward, const Vector3* up);

// ----- projects and groups

struct ProjectInfo {
  uint32_t index = 0;
  const char* name = nullptr;
  int32_t group_count = 0;
  int32_t event_count = 0;
};

int project_release(ProjectHandle project);
int project_get_info(ProjectHandle project, ProjectInfo* info);
int project_get_group(ProjectHandle project, const char* name, int32_t cache_events, GroupHandle* out);
int project_get_group_at(ProjectHandle project, int32_t index, int32_t cache_events, GroupHandle* out);
int project_get_group_count(ProjectHandle project, int32_t* count);

int group_get_info(GroupHandle group, int32_t* index, const char** name);
int group_get_group(GroupHandle group, const char* name, int32_t cache_events, GroupHandle* out);
int group_get_group_at(GroupHandle group, int32_t index, int32_t cache_events, GroupHandle* out);
int group_get_group_count(GroupHandle group, int32_t* count);
int group_set_user_data(GroupHandle group, void* data);
int group_get_user_data(GroupHandle group, void** data);
// Opens every bank the group's own events use and decodes their samples.
int group_load_data(GroupHandle group, uint32_t resource, uint32_t mode);
// Stops the group's instances and frees what its load took.
int group_free_data(GroupHandle group, uint32_t event, int32_t wait_until_ready);
// kGroupStatePlaying while an instance of the group sounds.
int group_get_state(GroupHandle group, uint32_t* state);
// Mode 4: the event's information-only template (one stable handle); mode
// 0: a new instance up to the event's limit, else the oldest is reused (its
// handle goes stale) and the instance is reclaimed when it ends; mode 8 as 0
// without the reclaim. 33 for an unknown event.
int group_get_event(GroupHandle group, const char* name, int32_t mode, EventHandle* out);
int group_get_event_at(GroupHandle group, int32_t index, int32_t mode, EventHandle* out);

// ----- events and parameters

struct EventInfo {
  int32_t project_index = 0;
  int32_t instances_active = 0;
  uint32_t position_ms = 0;
};

int event_start(EventHandle event);
int event_stop(EventHandle event, int32_t immediate);
int event_get_info(EventHandle event, int32_t* index, const char** name, EventInfo* info);
int event_get_parameter(EventHandle event, const char* name, ParameterHandle* out);
int event_get_parameter_at(EventHandle event, int32_t index, ParameterHandle* out);
int event_get_parameter_count(EventHandle event, int32_t* count);
// Property 25 is the gain factor (default 1.0); `value` points to an f32.
int event_set_property_at(EventHandle event, int32_t property, const void* value, int32_t this_instance);
int event_set_volume(EventHandle event, float volume);
// As event_set_volume, but a volume the instance has already leaves its
// gains as they are: for a caller that runs event_system_update next, which
// sets every playing instance's gains before anything else is mixed.
int event_set_volume_until_update(EventHandle event, float volume);
int event_get_volume(EventHandle event, float* volume);
int event_set_paused(EventHandle event, int32_t paused);
int event_get_paused(EventHandle event, int32_t* paused);
int event_set_3d_attributes(EventHandle event, const Vector3* position, const Vector3* velocity,
                            const Vector3* orientation);
int event_get_output_group(EventHandle event, OutputGroupHandle* out);
// The magnitude spectrum of the instance's voices over the last 2 x count
// mixed frames (bin k at k x rate / (2 x count)); the frames are kept from
// the first output-group request on. `count` a power of two up to
// kMaxSpectrumValues, window 0 (rectangular), channel 0 or 1; else 37.
int output_group_get_spectrum(OutputGroupHandle group, float* values, int32_t count,
                              int32_t channel_offset, int32_t window);
// The instance's callback, told when its category stops it for another.
int event_set_callback(EventHandle event, EventCallback callback, void* user_data);

int parameter_get_info(ParameterHandle parameter, int32_t* index, const char** name);
int parameter_set_value(ParameterHandle parameter, float value);
int parameter_get_value(ParameterHandle parameter, float* value);
int parameter_trigger(ParameterHandle parameter);

// A preset's twenty values by exact name; 37 when there is none.
int event_system_get_preset(EventSystemHandle system, const char* name, PresetValues* out);

// ----- interactive music: the tables the projects bring, played by the
// music player (kiln/soundmw/music.h). The filter matches names that begin
// with it. A prepared cue's start plays its theme, or moves the theme that
// plays to it at its transition point; its stop ends the music at the
// theme's point. A parameter's new value steers the transitions still to
// come. An event whose path in the project that brought the music is a
// cue's name plays that cue so: its parameters are the music's of the same
// names.

struct MusicIterator {
  const MusicEntry* entry = nullptr;
  const char* filter = nullptr;
};
int music_get_cues(MusicSystemHandle music, MusicIterator* iterator, const char* filter);
int music_get_parameters(MusicSystemHandle music, MusicIterator* iterator, const char* filter);
int music_prepare_cue(MusicSystemHandle music, uint32_t cue_id, MusicCueHandle* out);
int music_set_parameter_value(MusicSystemHandle music, uint32_t parameter_id, float value);
int music_get_parameter_value(MusicSystemHandle music, uint32_t parameter_id, float* value);
int music_cue_release(MusicCueHandle cue);
int music_cue_start(MusicCueHandle cue);
int music_cue_stop(MusicCueHandle cue);

// ----- for the readers and tests

// The system behind a handle; none for a null or stale one.
EventSystem* event_system_get(EventSystemHandle system);
// The project and group behind a handle.
SoundProject* project_get(ProjectHandle project);
ProjectGroup* group_get(GroupHandle group);
EventInstance* event_instance_get(EventHandle event);
// The output the system mixes into (the null sink or the audio system).
audio::AudioSystem* event_system_output(EventSystemHandle system);
// Mixes `frames` frames when the system plays into the null sink; false
// otherwise.
bool event_system_pump(EventSystemHandle system, uint32_t frames);
// Voices still sounding (tests, benchmarks).
uint32_t event_system_voice_count(EventSystemHandle system);

}  // namespace kiln::soundmw
