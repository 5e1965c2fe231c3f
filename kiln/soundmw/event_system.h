// The event system as the sound-data readers and the mixer see it: its
// state, the constructors and registries the readers call, and the hooks the
// sound layer installs (the project loader, the category lookup and the
// category's playback limit).
#pragma once

#include <cstdint>

#include "kiln/soundmw/channel_group.h"
#include "kiln/soundmw/constants.h"
#include "kiln/soundmw/file.h"
#include "kiln/soundmw/list.h"
#include "kiln/soundmw/records.h"

namespace kiln::soundmw {

class Mixer;
struct EventHandle;
struct MusicPlayer;

struct Vector3 {
  float x = 0.0f, y = 0.0f, z = 0.0f;
};

struct Listener {
  Vector3 position;
  Vector3 velocity;
  Vector3 forward{0.0f, 0.0f, 1.0f};
  Vector3 up{0.0f, 1.0f, 0.0f};
};

// The cos and sin of an angle last worked out, kept for the next ask of
// the same angle.
struct AngleTurn {
  bool kept = false;
  uint32_t angle_bits = 0;
  float cos = 0.0f, sin = 0.0f;
};

// Told of what happens to an instance: kind 3 when its category stops it to
// make room for another.
using EventCallback = int (*)(EventInstance* instance, uint32_t kind, void* param1, void* param2,
                              void* user_data);

// A played (or information-only) event. What is set on the template seeds
// every instance made later.
struct EventInstance {
  ListLink<EventInstance> link;  // the event system's instance list
  Event* event;
  EventSystem* system;
  uint32_t handle_index;
  uint32_t output_group_handle;
  int32_t mode;  // 0, 4 (the template) or 8
  uint32_t slot;
  uint64_t order;  // creation order; the oldest is reused first
  // settings
  float volume;
  bool paused;
  Vector3 position;
  Vector3 velocity;
  float gain_factor;  // property 25
  uint32_t param_count;
  float* param_values;
  uint32_t* param_handles;
  // playing state
  bool playing;
  bool counted;  // counted in its category's active instances
  // The voices hold what the walk last wrote them (wrote_* below with pan)
  // and nothing wrote them since: a start or a setting's apply clears it.
  bool walk_wrote;
  bool wrote_paused;
  uint32_t flags;
  uint64_t start_time;
  uint64_t pause_time;
  EventCallback user_callback;
  void* user_data;
  SoundCategory* category;
  // The turn of the pan the update's walk last gave it: a still source
  // before a still listener asks for the same angle at every update.
  AngleTurn pan_turn;
  // Where its voices began in the mixer's index at the walk's last call.
  uint32_t voice_place;
  // What the walk's last pan was worked out from, and the pan (whose turn
  // is pan_turn's): kind 0 until the first, then 1 not placed, 2 head
  // relative, 3 world relative with the listener's epoch.
  uint32_t pan_kind;
  uint64_t pan_epoch;
  Vector3 pan_position;
  float pan;
  // The mix's gain and pitch of the walk's last write.
  float wrote_volume;
  float wrote_pitch;
  // The event is the one a music cue names: its start plays the cue's
  // theme through the music player, its parameters set the music's of the
  // same names.
  bool music_event;
  uint32_t music_cue;
};

// The readers' and the layer's entry points installed at start-up.
struct MiddlewareHooks {
  int (*project_load)(EventSystem* system, const char* name, const LoadOptions* options,
                      SoundProject** out) = nullptr;
  int (*category_make_room)(SoundCategory* category, EventInstance* starting) = nullptr;
  int (*category_lookup)(SoundCategory* root, const char* path, SoundCategory** out) = nullptr;
  // The channel groups of a category tree: made when the system starts,
  // given back before its categories go.
  int (*category_groups_create)(SoundCategory* category, SoundCategory* parent) = nullptr;
  int (*category_groups_release)(SoundCategory* category) = nullptr;
  const char* bank_extension = "";
};
void middleware_set_hooks(const MiddlewareHooks& hooks);
MiddlewareHooks middleware_hooks();

struct EventSystem {
  uint32_t handle_index;
  uint32_t lowlevel_handle;
  uint32_t music_handle;
  uint32_t extra_handle;
  bool initialised;
  int32_t output_mode;
  int32_t max_channels;
  uint32_t init_flags;
  uint32_t option_word;  // the readers' event-system options
  FileCallbacks file_callbacks;
  char media_path[kMaxPathLength + 1];
  SoundCategory* root_category;
  SoundCategory* music_category;
  List<SoundProject, &SoundProject::link> projects;
  uint32_t next_project_index;
  uint32_t next_event_id;
  uint32_t load_event_counter;
  uint32_t total_events;
  uint8_t has_music;
  SoundProject* music_owner;
  uint32_t listener_count;
  Listener listeners[kMaxListeners];
  // Listener 0's place and axes as an update's walk last found them, and a
  // count raised whenever they differ: the pans kept with an older count
  // are worked out again.
  Vector3 walk_listener[3];
  uint64_t listener_epoch;
  int32_t driver;
  uint64_t clock_start_ms;
  uint64_t clock;
  uint64_t instance_order;
  uint32_t random_state;
  List<EventInstance, &EventInstance::link> instances;
  Mixer* mixer;
  // The group the categories of the shared name hang below.
  ChannelGroup* shared_group;
  List<NamedPreset, &NamedPreset::link> presets;
  // The interactive-music player: started by the project that brings music
  // data, on the music category's group.
  bool music_player_started;
  ChannelGroup* music_output;
  MusicSettings* music_settings;
  MusicPlayer* music_player;  // made on the first cue start
};

// Event-system options of the readers.
constexpr uint32_t kOptionFindBankByName = 0x1;  // older variants: no bank lookup
constexpr uint32_t kOptionDropNames = 0x4;
constexpr uint32_t kOptionIdentifiers = 0x20;
constexpr uint32_t kOptionKeepFileNames = 0x40;

// ----- what the readers use

// The project's bank of the name, ignoring ASCII letter case; 37 when none.
int project_bank_find(SoundProject* project, const char* name, ProjectBank** out);

// Presets by exact, case-sensitive name: 0 and the preset, or 37.
int preset_find(EventSystem* system, const char* name, NamedPreset** out);
// Frees the name, unlinks and frees the record.
void preset_destroy(NamedPreset* preset);

// The music player on an output group with the settings of the project
// that brought the music (either may be none).
int music_player_start(EventSystem* system, ChannelGroup* output, const MusicSettings* settings);
void music_player_stop(EventSystem* system);

// The instance of the event for a request mode, as a group's get-event
// gives it (mode 4 the information-only template).
int event_get_instance(Event* event, int32_t mode, EventHandle* out);
// How much an instance matters when its category must make room: the level
// it plays (or would play) at, in thousandths of full scale; 0 when paused.
int event_instance_get_rank_value(EventInstance* instance, uint32_t* rank);
// Tells the instance's callback, when it has one.
int event_instance_notify(EventInstance* instance, uint32_t kind, void* param1, void* param2);

// Not found: 33 and a null output.
int event_system_get_category(EventSystem* system, const char* path, SoundCategory** out);
int event_system_assign_project_index(EventSystem* system, uint32_t* index);
bool event_system_has_project_named(const EventSystem* system, const char* name);
// Appends the project to the loaded list and counts its events.
void event_system_add_project(EventSystem* system, SoundProject* project);
uint32_t event_system_event_id(EventSystem* system, uint32_t* counter);
void event_system_event_id_commit(EventSystem* system, uint32_t counter);
uint64_t event_clock_now(const EventSystem* system);

// Category records: constructed as category_init leaves them.
void category_init(SoundCategory* category);
SoundCategory* category_create(EventSystem* system);
// Destroys the category and its children, unlinking their events.
void category_destroy(SoundCategory* category);
// 43 when the child list cannot be made.
int category_add_child(SoundCategory* parent, SoundCategory* child);

// The event system's create-event operation: the event in project memory
// with the body of its class (kind low nibble 8: the layered body). 25 for a
// kind without a body class here, 43 when memory runs out.
int event_system_create_event(EventSystem* system, uint32_t kind, ProjectMemory* memory,
                              Event** out);
// Releases what an event holds outside project memory and unlinks it.
void event_release(Event* event);

EventLayer* layer_create(ProjectMemory* memory);
SoundPlacement* placement_create(ProjectMemory* memory);
Envelope* envelope_create(ProjectMemory* memory);
EventParameterDef* parameter_create(ProjectMemory* memory);
void* parameter_companion_create(ProjectMemory* memory, EventParameterDef* parameter);
UserProperty* user_property_create(ProjectMemory* memory);
void group_construct(ProjectGroup* group);
void project_bank_construct(ProjectBank* bank);
void variant_set_construct(VariantSet* set);
void variant_properties_construct(VariantProperties* block);

SoundProject* sound_project_construct(void* block);
// The project's destroy: stops its instances, frees its banks' samples and
// everything it holds, takes it out of its event system.
void sound_project_destroy(SoundProject* project);

// Instances, for the category operations.
int event_instance_stop(EventInstance* instance, bool immediate);
void event_instance_update_pause(EventInstance* instance);

// ----- test seams

enum class Fault : uint8_t {
  kCreate,
  kGetLowLevel,
  kGetMusicSystem,
  kGetExtra,
  kSetOutputMode,
  kInit,
  kSetFileCallbacks,
  kSetMediaPath,
  kGetDriverCount,
  kSetListenerCount,
  kLoadProject,
  kCreateChannelGroup,
  kSpectrum,
  kCount,
};
// The call answers `code` until cleared (0 clears one).
void set_fault(Fault fault, int code);
void clear_faults();
int fault_code(Fault fault);

}  // namespace kiln::soundmw
