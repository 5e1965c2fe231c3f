/*
 * Creates the sound layer, runs its worker and takes it down again. Creation posts a job that
 * starts the thread and opens the game's handles, and a second job that publishes the layer. The
 * worker turns elapsed time into fixed steps; each step swaps the two command buffers, runs the
 * commands, moves the category and instance fades and updates the middleware. The state lock
 * covers the layer's objects and the queue lock the buffers; where both are needed, the state lock
 * is taken first. A stop joins the worker, which shuts the layer down itself, and the object stays
 * until the next creation.
 */
#include "sound/frontend/sound_layer.h"

#include <bit>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

#include "kiln/logging/logging.h"
#include "platform/threads/work_queue.h"
#include "sound/formats/categories.h"
#include "sound/formats/registration.h"
#include "sound/frontend/sound_content.h"
#include "sound/frontend/sound_game_services.h"
#include "sound/frontend/sound_handlers.h"
#include "sound/frontend/middleware_hooks.h"
#include "sound/frontend/sound_posting.h"
#include "sound/frontend/sound_spectrum.h"
#include "sound/frontend/sound_track.h"
#include "sound/frontend/sound_triggers.h"

namespace vantor {

SoundLayerBase* sound_layer_instance = nullptr;
// Set by sound_layer_ready and nulled at the stop, whereas sound_layer_instance is set from
// construction to destruction and so still points at a stopped layer.
SoundLayer* sound_layer_published = nullptr;
const char* game_project_path = kGameProjectPath;
uint32_t start_wait_count = 0;

namespace {

spdlog::logger* audio_log() { return kiln::GetLoggerRaw(kiln::RegisterLogCategory("audio")); }

// Whole microseconds of a positive wait, saturating at the 64-bit range.
int64_t wait_microseconds(double remaining) {
  // The bound lies just below 2^63, past which the cast would be undefined. The negated comparison
  // also sends a NaN to the maximum.
  if (!(remaining < 9.2e18)) return std::numeric_limits<int64_t>::max();
  return int64_t(remaining);
}

}  // namespace

// ----- construction and teardown

SoundLayerBase::SoundLayerBase(uint32_t use_callbacks)
    : GameThread(kSoundLayerThreadName, kSoundLayerStackSize),
      use_memory_callbacks(use_callbacks),
      step_accumulator(kAccumulatorStart) {
  sound_layer_instance = this;
}

// The objects of the tables were released and freed by the shutdown.
SoundLayerBase::~SoundLayerBase() {
  // The comparison keeps the destruction of one layer from clearing the pointer of another.
  if (sound_layer_instance == this) sound_layer_instance = nullptr;
}

int32_t SoundLayerBase::run() { return sound_worker_run(*this); }
bool SoundLayerBase::init() { return sound_middleware_start(*this); }
void SoundLayerBase::shutdown() { sound_layer_shutdown(*this); }

// The 1 selects the allocator callbacks in sound_middleware_start, so this layer has no memory
// pool of its own.
SoundLayer::SoundLayer() : SoundLayerBase(1) {}
bool SoundLayer::init() { return sound_layer_init(*this); }
void SoundLayer::unload_project() { sound_layer_unload_project(*this); }

void sound_layer_base_delete(SoundLayerBase* layer, uint32_t flags) {
  if (!layer) return;
  // Bit 0 asks for the storage to be freed too; without it only the destructor runs and the memory
  // stays with the caller.
  if (flags & 1) {
    delete layer;
  } else {
    layer->~SoundLayerBase();
  }
}

// ----- start-up on the work queue

void sound_layer_start(SoundLayer* layer) {
  SoundTriggerTables& tables = sound_trigger_tables;
  for (int32_t id = 0; id < kSoundIdCount; ++id) {
    tables.triggered[id] = 0;
    tables.countdown[id] = 0;
  }
  {
    // The stop reads the thread's handle under the same lock.
    LockGuard guard(&layer->state_lock);
    // sound_layer_stop raises the flag under this lock, so either the thread is started before the
    // stop proceeds to its join or it is not started at all.
    if (!layer->stop_requested.load()) thread_start(*layer);
  }
  SoundClock& clock = sound_clock();
  // Each start-up has the whole bound: one process runs the title many times.
  start_wait_count = 0;
  // The worker leaves the stopped state only after its init succeeded. The count is tested after
  // each sleep, so a limit of 3 would allow four sleeps.
  while (layer->state.load() == kSoundStateStopped && !layer->stop_requested.load()) {
    clock.sleep_ms(kStartWaitMs);
    start_wait_count += 1;
    if (start_wait_count > kStartWaitLimit) break;
  }
  // A stop during the wait ends the start-up before any handle is opened. Running out of time only
  // warns, and sound_layer_ready then decides from the state whether to publish.
  if (layer->stop_requested.load()) return;
  if (layer->state.load() == kSoundStateStopped && audio_log())
    audio_log()->warn("sound: the sound worker did not start; the game runs without sound");
  sound_listener_handle = sound_listener_create(*layer);
  sound_command3_queue(*layer, kStartupCategory, 1.0f, 1);
  for (int32_t id = 0; id < kSoundIdCount; ++id) {
    // One emitter handle per sound id, stored at the id's own index.
    sound_emitter_cache[id] =
        sound_emitter_create(*layer, game_project_path, sound_group_for_id(id), sound_event_name(id));
  }
}

// ----- on the worker

bool sound_layer_init(SoundLayer& layer) {
  const bool ok = sound_middleware_start(layer);
  if (ok) {
    // Taken only after sound_middleware_start has returned, since that function holds the same
    // lock for its whole body.
    LockGuard guard(&layer.state_lock);
    // This reference lasts until sound_layer_unload_project. A null handle does not change the
    // result, which reports the middleware alone.
    layer.project = layer_project_acquire(layer, game_project_path);
  }
  return ok;
}

bool sound_middleware_start(SoundLayerBase& layer) {
  // A failure further down leaves what was already made in the layer; sound_worker_run calls the
  // shutdown whatever init answers, and that frees it.
  if (layer.state.load() != kSoundStateStopped) return false;
  LockGuard guard(&layer.state_lock);
  const auto fail = [](const char* step, int r) {
    if (auto* log = audio_log()) log->error("sound: the audio middleware did not start: {} answered {}", step, r);
    return false;
  };
  int r;
  if (layer.use_memory_callbacks) {
    r = mw::middleware_memory_setup(nullptr, 0, &sound_memory_alloc, &sound_memory_realloc, &sound_memory_free,
                                    0xFFFFFFFFu);
  } else {
    layer.memory_pool = std::malloc(kSoundMemoryPoolSize);
    // A failed allocation is turned into kErrMemory so that it takes the same path as a refusal by
    // the middleware.
    r = layer.memory_pool ? mw::middleware_memory_setup(layer.memory_pool, kSoundMemoryPoolSize, nullptr, nullptr,
                                                        nullptr, 0xFFFFFFFFu)
                          : mw::kErrMemory;
  }
  if (r != mw::kOk) return fail("middleware_memory_setup", r);
  if ((r = mw::event_system_create(&layer.event_system)) != mw::kOk) return fail("event_system_create", r);
  if ((r = mw::event_system_get_lowlevel(layer.event_system, &layer.lowlevel_system)) != mw::kOk)
    return fail("event_system_get_lowlevel", r);
  if ((r = mw::event_system_get_music_system(layer.event_system, &layer.music_system)) != mw::kOk)
    return fail("event_system_get_music_system", r);
  const uint32_t driver_data[8] = {kSoundDriverWord, kSoundDriverWord, kSoundDriverWord, kSoundDriverWord,
                                   kSoundDriverWord, kSoundDriverWord, kSoundDriverWord, 0};
  if ((r = mw::lowlevel_set_output_mode(layer.lowlevel_system, kSoundOutputMode)) != mw::kOk)
    return fail("lowlevel_set_output_mode", r);
  // The game's bank codecs and project reader go in before the system starts.
  sound_formats_register();
  if ((r = mw::event_system_init(layer.event_system, kSoundChannelCount, kSoundInitFlags, driver_data,
                                 kSoundEventFlags)) != mw::kOk)
    return fail("event_system_init", r);
  if ((r = mw::lowlevel_set_file_callbacks(layer.lowlevel_system, &sound_file_open, &sound_file_close,
                                           &sound_file_read, &sound_file_seek, &sound_file_async_read,
                                           &sound_file_async_cancel, -1)) != mw::kOk)
    return fail("lowlevel_set_file_callbacks", r);
  if ((r = mw::event_system_set_media_path(layer.event_system, kSoundMediaPath)) != mw::kOk)
    return fail("event_system_set_media_path", r);
  if ((r = mw::event_system_get_extra(layer.event_system, &layer.event_extra)) != mw::kOk)
    return fail("event_system_get_extra", r);
  for (int i = 0; i < 2; ++i) {
    // Buffer 0 collects new commands and buffer 1 is the one the dispatch walks. A block that
    // already exists is kept.
    if (layer.command_buffers[i]) continue;
    layer.command_buffers[i] = static_cast<uint8_t*>(std::malloc(size_t(kCommandBlockSize)));
    if (!layer.command_buffers[i]) return fail("the command buffers", mw::kErrMemory);
    layer.command_capacity[i] = kCommandBlockSize;
    layer.command_used[i] = 0;
  }
  if ((r = mw::lowlevel_get_driver_count(layer.lowlevel_system, &layer.driver_count)) != mw::kOk)
    return fail("lowlevel_get_driver_count", r);
  mw::middleware_global_setting(kSoundGlobalSetting);
  return true;
}

void sound_layer_shutdown(SoundLayerBase& layer) {
  // Runs at the end of the worker and again from sound_layer_create on a leftover layer, so each
  // part must stand a second pass: tables are emptied, and freed pointers and the event system
  // handle are nulled. The lock order matches the dispatch; reversing it here could deadlock.
  lock_enter(layer.state_lock);
  lock_enter(layer.queue_lock);
  for (int i = 0; i < 2; ++i) {
    // Commands still waiting are destroyed without being run, and before their block is freed.
    if (layer.command_buffers[i]) sound_commands_destroy(&layer, layer.command_buffers[i], layer.command_used[i]);
    std::free(layer.command_buffers[i]);
    layer.command_buffers[i] = nullptr;
    layer.command_capacity[i] = 0;
    layer.command_used[i] = 0;
  }
  layer.listener_slots.clear();
  layer.category_faders.clear();
  while (!layer.analysers.empty()) spectrum_analyser_destroy(layer, layer.analysers.back());
  for (SoundInstance* instance : layer.instances) {
    // Instances and emitters are released while the project records still exist, because an
    // instance returns its group and project references through the layer.
    sound_instance_release(instance, layer);
    delete instance;
  }
  layer.instances.clear();
  layer.playing_slots.clear();
  for (SoundEmitter* emitter : layer.emitters) {
    sound_emitter_release(emitter, layer);
    delete emitter;
  }
  layer.emitters.clear();
  for (SoundProjectRef* ref : layer.project_refs) {
    sound_project_close(ref, layer);
    delete ref;
  }
  layer.project_refs.clear();
  for (SoundMusicCue* cue : layer.music_cues) {
    sound_music_cue_release(cue);
    delete cue;
  }
  layer.music_cues.clear();
  for (auto& [path, record] : layer.projects) {
    record->group_use_counts.clear();
    // Projects are closed outright, whatever references remain, once the objects that used them
    // are gone.
    mw::project_release(record->project);
    delete record;
  }
  layer.projects.clear();
  layer.failed_projects.clear();
  if (!layer.event_system.is_null()) {
    mw::event_system_release(layer.event_system);
    // The null handle makes a second shutdown skip the release. The low-level handle was obtained
    // from this system and ends with it.
    layer.event_system = mw::EventSystemHandle{};
    layer.lowlevel_system = mw::LowLevelHandle{};
  }
  if (layer.memory_pool) {
    // Freed only after the event system, which was set up to take its memory from this pool.
    std::free(layer.memory_pool);
    layer.memory_pool = nullptr;
  }
  lock_leave(layer.queue_lock);
  lock_leave(layer.state_lock);
}

void sound_layer_unload_project(SoundLayer& layer) {
  LockGuard guard(&layer.state_lock);
  // Gives back the reference that sound_layer_init took for the game's project.
  layer_project_release(layer, game_project_path);
  layer.project = mw::ProjectHandle{};
}

// ----- the worker

int32_t sound_worker_run(SoundLayerBase& layer) {
  thread_set_priority_affinity(kSoundWorkerCodeWord);
  // When init fails the state never leaves stopped, so the start-up's wait runs to its limit, and
  // the worker goes straight to the shutdown.
  if (layer.init()) {
    layer.step_accumulator = kAccumulatorStart;
    // The timer starts after init, so the time spent loading is not counted as steps owed.
    sound_clock().timer_start(layer.step_timer);
    // A stop may store the stopped state just before this line overwrites it. The loop therefore
    // tests stop_requested as well, which is not lowered again here.
    if (!layer.stop_requested.load()) layer.state.store(kSoundStateRunning);
    while (layer.state.load() != kSoundStateStopped && !layer.stop_requested.load()) sound_worker_wake(layer);
  }
  layer.shutdown();
  return 0;
}

uint32_t sound_worker_wake(SoundLayerBase& layer) {
  SoundClock& clock = sound_clock();
  const double elapsed = clock.timer_elapsed(layer.step_timer);
  // The dispatch's own time counts toward the next wake.
  clock.timer_start(layer.step_timer);
  // Time short of a whole step is carried over: 2.5 step lengths give two steps and leave half a
  // step for the next wake.
  layer.step_accumulator += elapsed;
  uint64_t steps = 0;
  while (layer.step_accumulator >= kStepLength) {
    layer.step_accumulator -= kStepLength;
    steps += 1;
  }
  // Steps above the cap are dropped, not postponed, because the accumulator has already paid for
  // them. With a cap of 4, ten steps due would run four and lose six, which keeps a long stall
  // from causing a burst of catching up.
  const uint32_t runs = steps < kMaxStepsPerWake ? uint32_t(steps) : kMaxStepsPerWake;
  for (uint32_t i = 0; i < runs; ++i) {
    // Read anew for each step, so a pause takes hold within one wake. A dt of 0 still runs
    // commands but holds the fades and skips the middleware update.
    const float dt = layer.state.load() == kSoundStatePaused ? 0.0f : kStepDt;
    sound_command_dispatch(layer, dt);
  }
  // The time left until the next step is due, less what the dispatches above have used. A late
  // worker gets a negative value and goes on without sleeping.
  const double remaining = (kStepLength - layer.step_accumulator - clock.timer_elapsed(layer.step_timer)) * kWaitScale;
  if (remaining > kAccumulatorStart) clock.sleep_us(uint32_t(uint64_t(wait_microseconds(remaining))));
  return runs;
}

void sound_command_dispatch(SoundLayerBase& layer, float dt) {
  lock_enter(layer.state_lock);
  int32_t drivers = 0;
  // When the number of drivers changes, output is set to driver 0 again. A failed count leaves the
  // driver and the stored count as they were.
  if (sound_driver_count(layer, &drivers) == mw::kOk && drivers != layer.driver_count) {
    layer.driver_count = drivers;
    mw::lowlevel_set_driver(layer.lowlevel_system, 0);
  }
  lock_enter(layer.queue_lock);
  // Block, used size and capacity describe one buffer and must be swapped together. The queue lock
  // is held only for the swap and the clean-up, so posting can go on while the commands run.
  std::swap(layer.command_buffers[0], layer.command_buffers[1]);
  std::swap(layer.command_used[0], layer.command_used[1]);
  std::swap(layer.command_capacity[0], layer.command_capacity[1]);
  // The new front holds what the previous update ran.
  if (layer.command_buffers[0]) sound_commands_destroy(&layer, layer.command_buffers[0], layer.command_used[0]);
  lock_leave(layer.queue_lock);

  // Read without the queue lock: the back buffer changes only in the swap, which needs the state
  // lock still held here.
  const uint8_t* block = layer.command_buffers[1];
  const uint64_t used = layer.command_used[1];
  for (uint64_t walked = 0; walked < used;) {
    const void* record = block + walked;
    // A damaged buffer: nothing past an unknown code can be walked.
    if (!sound_command_run(layer, record)) break;
    // Records differ in size, so the code in each one gives the distance to the next. Codes 5 and
    // 6 run nothing but are still stepped over this way.
    walked += sound_command_size(sound_command_code(record));
  }

  for (auto& [name, fader] : layer.category_faders) {
    if (fader.target > fader.current) {
      const float step = fader.rate * dt;
      // The smaller of step and distance keeps the fader from overshooting: from 0.5 towards 0.625
      // a step of 0.25 adds only 0.125.
      fader.current += std::min(step, fader.target - fader.current);
    } else if (fader.current > fader.target) {
      const float step = dt * fader.rate;
      fader.current -= std::min(step, fader.current - fader.target);
    }
    category_set_volume(fader.category, fader.current);
  }
  // Comes after the commands, so an instance started in this dispatch gets its first fade step at
  // once.
  sound_instances_fade(layer, dt);
  if (dt > 0.0f) {
    mw::event_system_update(layer.event_system);
    for (SpectrumAnalyser* analyser : layer.analysers) spectrum_capture(analyser);
  }
  lock_leave(layer.state_lock);
}

int sound_driver_count(SoundLayerBase& layer, int32_t* count) {
  SoundLayerBase::DriverAnswer& kept = layer.driver_answer;
  // Read before the ask: a change during it moves the generation past this.
  const uint32_t generation = mw::lowlevel_driver_generation();
  // The middleware is asked again only when its driver generation moved or the low-level handle is
  // a different one; other dispatches reuse the kept answer.
  if (!kept.kept || kept.generation != generation || kept.lowlevel.index != layer.lowlevel_system.index ||
      kept.lowlevel.serial != layer.lowlevel_system.serial) {
    int32_t asked = 0;
    kept.result = mw::lowlevel_get_driver_count(layer.lowlevel_system, &asked);
    kept.count = asked;
    kept.generation = generation;
    kept.lowlevel = layer.lowlevel_system;
    kept.kept = true;
  }
  // Failures are kept and returned like successes, and they leave the caller's count untouched.
  if (kept.result == mw::kOk) *count = kept.count;
  return kept.result;
}

void sound_instance_mark_played(SoundLayerBase& layer, int32_t slot) {
  if (slot < 0) return;
  // One bit per slot of the instance table: slot 70 falls in word 1, bit 6. New words start at
  // zero, so growing the table marks nothing by itself.
  const size_t word = size_t(slot) / 64;
  if (word >= layer.playing_slots.size()) layer.playing_slots.resize(word + 1, 0);
  layer.playing_slots[word] |= uint64_t(1) << (uint32_t(slot) % 64);
}

// A step of an instance not playing does nothing; most of the table is idle
// (finished sounds wait for their release), so only the marked slots are
// stepped, in the same order as a walk of the whole table.
void sound_instances_fade(SoundLayerBase& layer, float dt) {
  const std::vector<SoundInstance*>& instances = layer.instances;
  for (size_t w = 0; w < layer.playing_slots.size(); ++w) {
    // Walks a copy of the word, so clearing a mark below does not disturb the loop. Each pass
    // removes the lowest set bit, which gives ascending slots.
    for (uint64_t bits = layer.playing_slots[w]; bits != 0; bits &= bits - 1) {
      const size_t k = w * 64 + size_t(std::countr_zero(bits));
      // Slots ascend, so once one lies past the table the rest of this word does too.
      if (k >= instances.size()) break;
      SoundInstance* i = instances[k];
      sound_instance_fade_step(i, layer, dt);
      // The mark goes when the step ended, lost or released the sound. Whatever sets an instance
      // playing again must call sound_instance_mark_played, or its fade stands still.
      if (!i->in_use || !i->playing) layer.playing_slots[w] &= ~(uint64_t(1) << (k % 64));
    }
  }
}

// ----- creation, publication and stop

namespace {

void start_job(void* argument) { sound_layer_start(static_cast<SoundLayer*>(argument)); }
void ready_job(void* argument) { sound_layer_ready(static_cast<SoundLayer*>(argument)); }

}  // namespace

void sound_layer_create() {
  if (SoundLayerBase* previous = sound_layer_instance) {
    // A layer of an earlier run, stopped, whose start-up ended with its work
    // queue; one still running keeps its place.
    if (!previous->stop_requested.load()) {
      if (auto* log = audio_log()) log->warn("sound: the sound layer exists already");
      return;
    }
    // Needed when the stop came before the thread was started, since no worker then ran the
    // shutdown; after a normal run it finds the tables empty.
    previous->shutdown();
    // The destructor also clears sound_layer_instance, so the paths below that return early leave
    // no layer behind.
    sound_layer_base_delete(previous, 1);
  }
  // What the earlier start-up and play left is nobody's now.
  sound_game_side_reset();
  if (!work_queue_holder || !work_queue_holder->queue) {
    if (auto* log = audio_log()) log->error("sound: no work queue runs the sound layer's start-up");
    return;
  }
  // The constructor sets sound_layer_instance, so the layer can be found, and stopped, before its
  // start-up job has run.
  auto* layer = new (std::nothrow) SoundLayer();
  if (!layer) return;
  WorkItem item;
  work_item_set(item, &start_job, &ready_job, layer, 0);
  work_queue_post(work_queue_holder, &item);
}

void sound_layer_ready(SoundLayer* layer) {
  // A layer without a worker would only collect what is posted to it.
  if (!layer || layer->state.load() == kSoundStateStopped) return;
  // Reached only if the worker is up and no stop has reset the state, so users of this pointer do
  // not post to a layer that nobody drains.
  sound_layer_published = layer;
  if (auto* log = audio_log()) log->info("sound: the sound layer is running");
  sound_track_start(sound_game_services().startup_track_name(), 0);
}

void sound_layer_stop() {
  // The start-up may still be writing the handles it opens; the next
  // creation forgets them.
  sound_layer_published = nullptr;
  SoundLayerBase* layer = sound_layer_instance;
  if (!layer) return;
  {
    // The lock covers only the flag. Holding it through the join would deadlock, because the
    // worker needs it to finish its dispatch and to shut down.
    LockGuard guard(&layer->state_lock);
    layer->stop_requested.store(true);
  }
  layer->state.store(kSoundStateStopped);
  // The worker's own shutdown is over once the join returns. The object itself is deleted by the
  // next sound_layer_create.
  thread_join(*layer);
  // The layer outlives the game's run; only closing the handle reaps the thread.
  thread_handle_close(*layer);
}

}  // namespace vantor
