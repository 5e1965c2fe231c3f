/*
 * Turns sound triggers into layer commands. sound_trigger and sound_trigger_at only set a mark and
 * a pan per id in sound_trigger_tables; sound_layer_step later plays the marked ids through cached
 * emitters and clears the marks. The step then compares the game's suspend and pause-screen flags
 * with those kept from an earlier step, gives the track its cue behind a latch and limits the
 * track's level by the owners' overlap.
 */
#include "sound/frontend/sound_triggers.h"

#include <cmath>
#include <cstring>

#include "sound/frontend/sound_game_services.h"
#include "sound/frontend/sound_layer.h"
#include "sound/frontend/sound_posting.h"
#include "sound/frontend/sound_track.h"

namespace vantor {

SoundTriggerTables sound_trigger_tables = {};
std::map<int32_t, SoundHandle> sound_emitter_cache;
SoundHandle sound_listener_handle = kNullSoundHandle;
std::atomic<uint8_t> sound_step_hold{0};
uint8_t last_suspended = 0;
uint8_t last_pause_screen = 0;

namespace {

constexpr float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
constexpr float kZero4[4] = {0, 0, 0, 0};

bool id_in_range(int32_t id) { return id >= 0 && id < kSoundIdCount; }

struct OverlapCount {
  SoundGameServices* services;
  int32_t total = 0;
  int32_t free = 0;
};

void count_overlap(void* context, const SoundOwnerView& player) {
  auto* count = static_cast<OverlapCount*>(context);
  if (!player.live) return;
  count->total += 1;
  if (!count->services->object_find_in_radius(player.position, player.radius)) count->free += 1;
}

}  // namespace

namespace {
SoundTriggerObserver g_trigger_observer = nullptr;
}  // namespace

void sound_trigger_observer_set(SoundTriggerObserver observer) { g_trigger_observer = observer; }

void sound_trigger(int32_t id) {
  if (g_trigger_observer) g_trigger_observer(id);
  if (!sound_layer_published || !id_in_range(id)) return;
  // Marks are flags, not a queue: an id triggered several times before the step plays once, with
  // the pan of the last call.
  sound_trigger_tables.triggered[id] = 1;
  sound_trigger_tables.pan[id] = 0.0f;
}

void sound_trigger_at(int32_t id, const Vec4* position) {
  if (g_trigger_observer) g_trigger_observer(id);
  if (!sound_layer_published || !id_in_range(id) || !position) return;
  Mat44 view_projection;
  sound_game_services().camera_view_projection(&view_projection);
  Vec4 v;
  vec4_transform_mat4(&v, position, &view_projection);
  // The divide by w gives the screen x, so x 2 and w 4 give pan 0.5. The result is not clamped: x
  // 6 and w 4 give 1.5.
  float pan = v.x / v.w;
  // A point in the camera's plane has no screen position: centred.
  if (v.w == 0.0f || !std::isfinite(pan)) pan = 0.0f;
  sound_trigger_tables.pan[id] = pan;
  sound_trigger_tables.triggered[id] = 1;
}

void sound_layer_step() {
  SoundLayer* layer = sound_layer_published;
  if (layer) sound_command1_queue(*layer, sound_listener_handle, kIdentity, kZero4);
  // A held step leaves marks, countdowns and the last flags untouched, so a suspend change that
  // still stands after the hold is acted on then.
  if (sound_step_hold.load()) return;

  // Until the layer is published no trigger is marked, and its start-up on
  // the work queue is still clearing the marks and countdowns: the tables
  // are the start-up's until then.
  if (layer) {
    SoundTriggerTables& t = sound_trigger_tables;
    for (int32_t id = 0; id < kSoundIdCount; ++id) {
      // Countdowns run for every id, marked or not. With an interval of 3 set in step 0, steps 1
      // and 2 see 2 and 1 and skip the id; step 3 sees 0 and may play it.
      t.countdown[id] = t.countdown[id] - 1 > 0 ? t.countdown[id] - 1 : 0;
      if (!t.triggered[id] || t.countdown[id] > 0) continue;
      t.countdown[id] = sound_repeat_interval(id);
      auto it = sound_emitter_cache.find(id);
      if (it == sound_emitter_cache.end()) {
        const SoundHandle h =
            sound_emitter_create(*layer, game_project_path, sound_group_for_id(id), sound_event_name(id));
        it = sound_emitter_cache.emplace(id, h).first;
      }
      // One unit in front of the listener, shifted sideways by the pan.
      const float position[4] = {t.pan[id], 0.0f, 1.0f, 1.0f};
      sound_command18_queue(*layer, it->second, position, kZero4);
      sound_command16_queue(*layer, it->second);
    }
    // This also clears marks that a countdown skipped, so such a trigger is dropped, not played
    // late.
    std::memset(t.triggered, 0, sizeof t.triggered);
  }

  SoundGameServices& services = sound_game_services();
  const uint8_t suspended = services.play_is_suspended(0);
  const uint8_t pause_screen = services.pause_screen_showing();
  if (suspended != last_suspended) sound_pause_all(suspended);
  if (suspended && pause_screen != last_pause_screen) sound_pause_screen_set(pause_screen);
  last_suspended = suspended;
  last_pause_screen = pause_screen;

  uint8_t linked_flag = 0;
  if (services.linked_object_flag_get(&linked_flag) && linked_flag == 0 && track_cue_latch == 0) {
    track_cue_latch = 1;
    sound_track_cue(0, 1, services.cue_first() - services.cue_second());
  }

  if (services.overlap_enabled()) {
    OverlapCount count{&services};
    services.owner_list_visit(kTargetList, &count_overlap, &count);
    // A non-zero free count implies a non-zero total, so the division below is defined. With 1 of
    // 4 live owners free, the limit is 1 - 0.25 * kOverlapFactor.
    if (count.free != 0) {
      const double share = double(count.free) / double(count.total);
      const float v = float(std::fma(-share, double(kOverlapFactor), 1.0));
      sound_track_level_limit(v);
    }
  }
}

// Queues no command: the handles are forgotten, not released. The trigger observer stays set.
void sound_game_side_reset() {
  sound_layer_published = nullptr;
  sound_trigger_tables = SoundTriggerTables{};
  sound_emitter_cache.clear();
  sound_listener_handle = kNullSoundHandle;
  sound_step_hold.store(0);
  last_suspended = 0;
  last_pause_screen = 0;
  volume_setting_a = kVolumeSettingStart;
  volume_setting_b = kVolumeSettingStart;
  sound_track_handle = kNullSoundHandle;
  track_name = nullptr;
  track_level = 0.0f;
  sound_loop_handle = kNullSoundHandle;
  sound_pause_handle = kNullSoundHandle;
  track_cue_latch = 0;
}

}  // namespace vantor
