// The sound layer: at once the sound worker thread, the owner of the audio
// middleware, the holder of the double-buffered command queue and the keeper
// of every table of live sound objects. Exactly one exists while the game
// runs; game code reaches it through `sound_layer_published`.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "kiln/soundmw/api.h"
#include "platform/threads/sync.h"
#include "platform/threads/thread.h"
#include "platform/threads/timer.h"
#include "sound/frontend/sound_command.h"
#include "sound/frontend/sound_objects.h"
#include "sound/frontend/sound_projects.h"

namespace vantor {

namespace mw = kiln::soundmw;

struct CategoryFader {
  mw::SoundCategory* category = nullptr;
  float current = 0.0f;  // volume last applied
  float rate = 0.0f;     // most the volume moves per second; 0 holds it
  float target = 0.0f;
};

// Run states of the layer.
constexpr uint32_t kSoundStateStopped = 0;
constexpr uint32_t kSoundStateRunning = 1;
constexpr uint32_t kSoundStatePaused = 2;

struct SpectrumAnalyser;

class SoundLayerBase : public GameThread {
 public:
  explicit SoundLayerBase(uint32_t use_memory_callbacks);
  ~SoundLayerBase() override;
  SoundLayerBase(const SoundLayerBase&) = delete;
  SoundLayerBase& operator=(const SoundLayerBase&) = delete;

  // The worker's body: init, the paced loop, shutdown.
  int32_t run() override;
  // Starts the middleware; false leaves the game without sound.
  virtual bool init();
  // Releases every object, the buffers and the middleware; on the worker.
  virtual void shutdown();

  uint32_t use_memory_callbacks;
  // Written by the worker, the pause operations and the game's stop; read
  // everywhere without a lock.
  std::atomic<uint32_t> state{kSoundStateStopped};
  int32_t driver_count = 0;
  // The middleware's last answer to the driver count and what it was asked
  // under; the update asks again only when the generation or handle moved.
  struct DriverAnswer {
    bool kept = false;
    uint32_t generation = 0;
    mw::LowLevelHandle lowlevel{};
    int result = 0;
    int32_t count = 0;
  } driver_answer;
  mw::MusicSystemHandle music_system{};
  mw::EventSystemHandle event_system{};
  mw::LowLevelHandle lowlevel_system{};
  void* memory_pool = nullptr;
  Lock state_lock;  // the tables, the middleware calls, each whole update
  Lock queue_lock;  // the two command buffers
  double step_accumulator;
  Timer step_timer;
  std::map<std::string, ProjectRecord*> projects;
  // The paths whose project failed, each logged once while the layer lives:
  // true for one that did not load, which is not read again; a missing one
  // is looked for at each use, as it may be written yet.
  std::map<std::string, bool> failed_projects;
  std::vector<ListenerSlot> listener_slots;
  std::map<std::string, CategoryFader> category_faders;
  std::vector<SoundInstance*> instances;
  // A bit per instance slot, set by each play: only a play makes an instance
  // play, so the fades need visit no other slot. Cleared by a step that
  // finds its instance not playing.
  std::vector<uint64_t> playing_slots;
  std::vector<SoundEmitter*> emitters;
  std::vector<SoundProjectRef*> project_refs;
  std::vector<SoundMusicCue*> music_cues;
  std::vector<SpectrumAnalyser*> analysers;
  // Index 0 is the front buffer (posting), 1 the back (the dispatcher's).
  uint8_t* command_buffers[2] = {nullptr, nullptr};
  uint64_t command_used[2] = {0, 0};
  uint64_t command_capacity[2] = {0, 0};
  mw::ExtraHandle event_extra{};
  // Set by the game's stop before `state` goes to 0: the start-up stops
  // waiting and starts nothing more, the worker leaves its loop.
  std::atomic<bool> stop_requested{false};
};

class SoundLayer : public SoundLayerBase {
 public:
  SoundLayer();
  // The middleware, then the game's own event project.
  bool init() override;
  // Gives back the game's own event project.
  virtual void unload_project();

  mw::ProjectHandle project{};
};

// The layer through which the worker-side object operations reach it; set
// by construction, cleared by destruction.
extern SoundLayerBase* sound_layer_instance;
// The layer the game posts to; null until its start-up has succeeded.
extern SoundLayer* sound_layer_published;
// Path of the game's own event project.
extern const char* game_project_path;
// Naps the last start-up has taken waiting for its worker; bounds each
// start-up's wait.
extern uint32_t start_wait_count;

// The start-up, a job of the background work queue: starts the worker,
// waits for it, opens the listener and one emitter per sound id and sets
// the start-up category's volume.
void sound_layer_start(SoundLayer* layer);
// The worker's initialisation of `SoundLayer`.
bool sound_layer_init(SoundLayer& layer);
bool sound_middleware_start(SoundLayerBase& layer);
void sound_layer_shutdown(SoundLayerBase& layer);
void sound_layer_unload_project(SoundLayer& layer);

int32_t sound_worker_run(SoundLayerBase& layer);
// One pass of the worker's loop: consumes whole steps from the accumulator,
// runs at most five updates and naps for the rest of the step. Returns the
// updates run.
uint32_t sound_worker_wake(SoundLayerBase& layer);
// One update: driver check, buffer swap, the records in posting order,
// fades, the event system.
void sound_command_dispatch(SoundLayerBase& layer, float dt);
// What lowlevel_get_driver_count answers for the layer's handle, the count
// written only with kOk; the middleware is asked only after a change that
// may move the answer.
int sound_driver_count(SoundLayerBase& layer, int32_t* count);
// The update's fade step of every playing instance, in slot order.
void sound_instances_fade(SoundLayerBase& layer, float dt);
// Marks the slot of an instance a play may have started.
void sound_instance_mark_played(SoundLayerBase& layer, int32_t slot);

// Creates the layer and posts its start-up to the background work queue.
void sound_layer_create();
// The start-up's completion on the main thread: publishes a layer whose
// start-up succeeded and starts the first background track.
void sound_layer_ready(SoundLayer* layer);
// The game's shutdown: the game stops posting, the worker leaves its loop,
// runs the shutdown and is joined, and a start-up still running opens
// nothing more.
void sound_layer_stop();
// Deletes a stopped layer whose start-up has ended.
void sound_layer_base_delete(SoundLayerBase* layer, uint32_t flags);

}  // namespace vantor
