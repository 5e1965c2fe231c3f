/*
 * Turns the game's requests about volumes, the background track, the play loop and pausing into
 * commands for the published sound layer. The handles, the track's name and level and the two
 * volume settings are kept in globals, which tell later calls what is already playing. Most work
 * is queued for the sound worker, so the order of posting is the order that counts. Suspending and
 * resuming instead change the layer's state directly, under its state lock.
 */
#include "sound/frontend/sound_track.h"

#include <cstring>

#include "platform/threads/sync.h"
#include "sound/frontend/sound_content.h"
#include "sound/frontend/sound_game_services.h"
#include "sound/frontend/sound_handlers.h"
#include "sound/frontend/sound_layer.h"
#include "sound/frontend/sound_posting.h"
#include "sound/frontend/sound_triggers.h"

namespace vantor {

// The settings stay unscaled: sound_volumes_apply multiplies them without changing them, so a
// scale of 1 brings them back.
float volume_setting_a = kVolumeSettingStart;
float volume_setting_b = kVolumeSettingStart;
SoundHandle sound_track_handle = kNullSoundHandle;
// A borrowed pointer, not a copy: the text must stay valid for as long as the track is current,
// since sound_track_start compares against it.
const char* track_name = nullptr;
float track_level = 0.0f;
SoundHandle sound_loop_handle = kNullSoundHandle;
SoundHandle sound_pause_handle = kNullSoundHandle;
uint8_t track_cue_latch = 0;

namespace {

// Null equals nothing here, not even null, so a request made while no track is current goes on to
// create one.
bool same_text(const char* a, const char* b) { return a && b && std::strcmp(a, b) == 0; }

// Marks an id as sound_trigger does.
void mark(int32_t id) {
  sound_trigger_tables.triggered[id] = 1;
  sound_trigger_tables.pan[id] = 0.0f;
}

struct PausePost {
  SoundLayerBase* layer;
  uint8_t paused;
};

void pause_owner(void* context, const SoundOwnerView& object) {
  auto* post = static_cast<PausePost*>(context);
  if (sound_handle_valid(object.handle)) sound_command10_queue(*post->layer, object.handle, post->paused);
}

}  // namespace

// ----- instances and volumes

void sound_instance_create(SoundHandle* out, int32_t id) {
  *out = kNullSoundHandle;
  // The handle is already null at this point, so without a layer the caller is not left with an
  // old one.
  SoundLayer* layer = sound_layer_published;
  if (!layer) return;
  *out = sound_instance_create_by_name(*layer, game_project_path, sound_group_for_id(id), sound_event_name(id), 0);
}

void sound_instance_restart(SoundHandle handle) {
  SoundLayer* layer = sound_layer_published;
  if (!layer) return;
  // Command 9 must be queued before command 8, as records are appended in posting order. Each call
  // takes the queue lock anew, so another thread's record can land between them.
  sound_command9_queue(*layer, handle, 0.0f, 0);
  sound_command8_queue(*layer, handle, 0.0f, 0);
}

void sound_command10_post(SoundHandle handle, uint8_t paused) {
  if (SoundLayer* layer = sound_layer_published) sound_command10_queue(*layer, handle, paused);
}

float sound_centre_pan() { return 0.0f; }

void sound_listener_place(const float* transform, const float* velocity) {
  if (SoundLayer* layer = sound_layer_published) sound_command1_queue(*layer, sound_listener_handle, transform, velocity);
}

void sound_volume_set_first(float value) {
  // Stored before the layer is looked for, so a setting made without one still counts in a later
  // sound_volumes_apply.
  volume_setting_a = value;
  if (SoundLayer* layer = sound_layer_published) sound_command3_queue(*layer, kVolumeCategoryA1, value, 1);
}

void sound_volume_set_second(float value) {
  volume_setting_b = value;
  SoundLayer* layer = sound_layer_published;
  if (!layer) return;
  sound_command3_queue(*layer, kVolumeCategoryB1, value, 1);
  sound_command3_queue(*layer, kVolumeCategoryB2, value, 1);
}

void sound_command9_post(SoundHandle handle) {
  if (SoundLayer* layer = sound_layer_published) sound_command9_queue(*layer, handle, 0.0f, 0);
}

void sound_command7_post(SoundHandle handle) {
  if (SoundLayer* layer = sound_layer_published) sound_command7_queue(*layer, handle);
}

void sound_command14_post(SoundHandle handle, const char* text) {
  if (SoundLayer* layer = sound_layer_published) sound_command14_queue(*layer, handle, text);
}

void sound_volumes_apply(float scale, float fade_rate) {
  SoundLayer* layer = sound_layer_published;
  if (!layer) return;
  // Mind the order: the rate goes before the volume, the reverse of this function's own
  // parameters. A setting of 0.8 with a scale of 0.5 posts 0.4.
  sound_command4_queue(*layer, kFadeCategoryA, fade_rate, float(double(volume_setting_a) * double(scale)));
  sound_command4_queue(*layer, kFadeCategoryB, fade_rate, float(double(volume_setting_b) * double(scale)));
}

// ----- the background track

void sound_track_start(const char* name, uint8_t restart) {
  SoundLayer* layer = sound_layer_published;
  if (!layer) return;
  SoundGameServices& services = sound_game_services();
  // The default is resolved before the comparison, so asking for it while it plays counts as the
  // same track.
  if (!name || std::strcmp(name, kDefaultTrackMarker) == 0) name = services.default_track_name();
  if (same_text(track_name, name)) {
    if (restart) {
      sound_command9_queue(*layer, sound_track_handle, 0.0f, 0);
      sound_command8_queue(*layer, sound_track_handle, 0.0f, 0);
    }
    return;
  }
  if (sound_handle_valid(sound_track_handle)) {
    // The track and the pause sound are created with a last argument of 1 and given up with a
    // command 9 of flag 1. The loop, created with 0, gets flag 0 and then a command 7.
    sound_command9_queue(*layer, sound_track_handle, 0.0f, 1);
    sound_track_handle = kNullSoundHandle;
    track_name = nullptr;
  }
  sound_track_handle = sound_instance_create_by_name(*layer, game_project_path, kTrackGroup, name, 1);
  track_name = name;
  if (!sound_handle_valid(sound_track_handle)) {
    // The name stored is that of the fallback, so a new request for the name that failed does not
    // match and is tried again.
    track_name = services.default_track_name();
    sound_track_handle = sound_instance_create_by_name(*layer, game_project_path, kTrackFallbackGroup, track_name, 1);
  }
  sound_command8_queue(*layer, sound_track_handle, 0.0f, 0);
  track_level = 1.0f;
}

void sound_track_update(float frame_delta, float value) {
  SoundLayer* layer = sound_layer_published;
  // Written as a negated test so that a NaN delta is refused along with zero and negative ones.
  if (!layer || !sound_handle_valid(sound_track_handle) || !(frame_delta > 0.0f)) return;
  // The level is posted before it is raised, so a limit set since the last update goes out
  // unchanged once. From 0.5, a delta of 0.1 then adds a tenth of kTrackLevelRate, stopping at 1.
  sound_command11_queue(*layer, sound_track_handle, kTrackLevelParameter, track_level);
  const float level = track_level + frame_delta * kTrackLevelRate;
  track_level = level < 1.0f ? level : 1.0f;
  sound_command11_queue(*layer, sound_track_handle, kTrackValueParameter, value);
}

void sound_track_level_limit(float value) {
  // Can only lower the level: from 1 a value of 0.3 gives 0.3, and a 0.6 right after it is
  // ignored.
  if (value <= track_level) track_level = value;
}

void sound_track_cue(uint8_t cue_both, uint8_t cue_one, float value) {
  uint32_t mode = 0;
  if (!sound_game_services().cue_mode(&mode) || mode != kTrackCueMode) return;
  SoundLayer* layer = sound_layer_published;
  if (cue_both && layer) {
    mark(kSoundTrackCueBoth);
    mark(kSoundTrackCueOne);
  }
  if (cue_one && layer) mark(kSoundTrackCueOne);
  if (!layer || !sound_handle_valid(sound_track_handle)) return;
  // All three parameters get the same value but at different points: before command 9, between 9
  // and 8, and after 8. Moving one changes what the worker has applied when it reaches the others.
  sound_command11_queue(*layer, sound_track_handle, kTrackCueParameters[0], value);
  sound_command9_queue(*layer, sound_track_handle, 0.0f, 0);
  sound_command11_queue(*layer, sound_track_handle, kTrackCueParameters[1], value);
  sound_command8_queue(*layer, sound_track_handle, 0.0f, 0);
  sound_command11_queue(*layer, sound_track_handle, kTrackCueParameters[2], value);
}

void sound_play_begin() {
  SoundGameServices& services = sound_game_services();
  track_cue_latch = 0;
  uint8_t linked_flag = 0;
  // A linked flag of 0 sets the latch to 1 and any other flag sets it to 0. With no flag to read
  // it stays 0, and the default cue value is used below.
  if (services.linked_object_flag_get(&linked_flag)) track_cue_latch = linked_flag == 0 ? 1 : 0;
  // An instance still held from an earlier start is reused, not created again.
  if (!sound_handle_valid(sound_loop_handle)) sound_instance_create(&sound_loop_handle, kSoundPlayLoop);
  SoundLayer* layer = sound_layer_published;
  if (layer && sound_handle_valid(sound_loop_handle)) {
    sound_command9_queue(*layer, sound_loop_handle, 0.0f, 0);
    sound_command8_queue(*layer, sound_loop_handle, 0.0f, 0);
  }
  const float value = track_cue_latch == 1 ? services.cue_first() - services.cue_second() : kTrackCueDefault;
  sound_track_cue(0, 0, value);
}

void sound_loop_stop() {
  SoundLayer* layer = sound_layer_published;
  if (!sound_handle_valid(sound_loop_handle)) return;
  if (layer) {
    sound_command9_queue(*layer, sound_loop_handle, 0.0f, 0);
    sound_command7_queue(*layer, sound_loop_handle);
  }
  // Dropped even without a layer, so the next sound_play_begin asks for a new instance.
  sound_loop_handle = kNullSoundHandle;
}

// ----- pause, suspend, resume

void sound_pause_all(uint8_t paused) {
  sound_volumes_apply(paused ? kPausedVolumeScale : 1.0f, kPauseFadeRate);
  SoundLayer* layer = sound_layer_published;
  if (!layer) return;
  if (sound_handle_valid(sound_track_handle)) sound_command10_queue(*layer, sound_track_handle, paused);
  if (sound_handle_valid(sound_loop_handle)) sound_command10_queue(*layer, sound_loop_handle, paused);
  // The visits get a pointer to this local, so it must not be kept after they return.
  PausePost post{layer, paused};
  for (int32_t list = kTargetList; list < kOwnerListCount; ++list)
    sound_game_services().owner_list_visit(list, &pause_owner, &post);
}

void sound_pause_screen_set(uint8_t on) {
  // The scales are the reverse of those in sound_pause_all: showing the screen posts 1, hiding it
  // returns to the paused scale. Full volume after a pause therefore comes from
  // sound_pause_all(0).
  sound_volumes_apply(on ? 1.0f : kPausedVolumeScale, kPauseFadeRate);
  SoundLayer* layer = sound_layer_published;
  if (!layer) return;
  // The handle tells whether the pause sound is up, so showing the screen again while it is held
  // posts only the volumes.
  if (on && !sound_handle_valid(sound_pause_handle)) {
    sound_pause_handle =
        sound_instance_create_by_name(*layer, game_project_path, kPauseScreenGroup, kPauseScreenEvent, 1);
    sound_command8_queue(*layer, sound_pause_handle, kPauseSoundFadeTime, 1);
  } else if (!on && sound_handle_valid(sound_pause_handle)) {
    sound_command9_queue(*layer, sound_pause_handle, kPauseSoundFadeTime, 1);
    sound_pause_handle = kNullSoundHandle;
  }
}

void sound_suspend() {
  if (SoundLayer* layer = sound_layer_published) sound_layer_pause(*layer);
  sound_step_hold.store(1);
}

void sound_resume() {
  if (SoundLayer* layer = sound_layer_published) sound_layer_unpause(*layer);
  sound_step_hold.store(0);
}

void sound_layer_pause(SoundLayerBase& layer) {
  if (layer.state.load() != kSoundStateRunning) return;
  LockGuard guard(&layer.state_lock);
  // Under the lock: the stop may have ended the layer meanwhile.
  uint32_t running = kSoundStateRunning;
  if (!layer.state.compare_exchange_strong(running, kSoundStatePaused)) return;
  layer_category_pause(layer, kSuspendCategory, 1);
}

void sound_layer_unpause(SoundLayerBase& layer) {
  // A cheap first look that spares the lock; the exchange under the lock is what decides, so two
  // callers cannot both resume the layer.
  if (layer.state.load() != kSoundStatePaused) return;
  LockGuard guard(&layer.state_lock);
  uint32_t paused = kSoundStatePaused;
  if (!layer.state.compare_exchange_strong(paused, kSoundStateRunning)) return;
  layer_category_pause(layer, kResumeCategory, 0);
  SoundCommand3 record;
  record.name = kResumeSetCategory;
  record.value = kResumeVolume;
  record.flag = 1;
  // Run at once instead of queued, so the volume is set before the fade posted below can reach the
  // worker.
  sound_command3_run(layer, record);
  // Takes the queue lock while the state lock is held, so code holding the queue lock must not
  // wait for the state lock.
  sound_command4_queue(layer, kResumeFadeCategory, kPauseFadeRate, 1.0f);
}

}  // namespace vantor
