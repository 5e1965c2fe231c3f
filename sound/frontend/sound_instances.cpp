// The sound instance's operations: one event of a group held open between
// its creation and its release, played, stopped and faded by the worker.
#include <cmath>
#include <cstring>

#include "sound/frontend/sound_content.h"
#include "sound/frontend/sound_layer.h"
#include "sound/frontend/sound_objects.h"
#include "sound/frontend/sound_projects.h"

namespace vantor {

namespace {

// Copies three consecutive floats, so v must not be null and must have at least three to read.
mw::Vector3 vector3(const float* v) { return mw::Vector3{v[0], v[1], v[2]}; }

// The shape of the setters: nothing on a free instance; 1 without touching
// the event when `needs_playing` and the instance does not play; then the
// middleware's answer: 0 gives 1, 36 drops the event and gives `on_lost`.
template <typename Call>
uint32_t instance_set(SoundInstance* i, bool needs_playing, uint32_t on_lost, Call call) {
  if (!i->in_use) return 0;
  if (needs_playing && !i->playing) return 1;
  const int r = call();
  if (r == mw::kOk) return 1;
  if (r == mw::kErrInvalidHandle) {
    // This call releases the whole instance when release_on_stop is set, so nothing of it is read
    // afterwards.
    sound_instance_event_lost(i);
    return on_lost;
  }
  return 0;
}

// A lookup of a parameter, then one call on it; the 36 test is the lookup's.
template <typename Lookup, typename Use>
uint32_t parameter_call(SoundInstance* i, Lookup lookup, Use use) {
  if (!i->in_use) return 0;
  if (!i->playing) return 1;
  mw::ParameterHandle parameter;
  const int r = lookup(&parameter);
  if (r == mw::kErrInvalidHandle) {
    sound_instance_event_lost(i);
    return 0;
  }
  if (r != mw::kOk) return 0;
  return use(parameter) == mw::kOk ? 1 : 0;
}

}  // namespace

// Overwrites every field without giving back a project or group reference, so an instance that
// holds any goes through sound_instance_release first.
void sound_instance_init(SoundInstance* i) { *i = SoundInstance{}; }

uint32_t sound_instance_open(SoundInstance* i, SoundLayerBase& layer, const char* project_path,
                             const char* group_name, const char* event_name, uint8_t mode_flag) {
  // An open instance is refused: overwriting its names and handles would lose the references that
  // sound_instance_release has to give back.
  if (i->in_use) return 0;
  i->mode_flag = mode_flag;
  i->release_on_stop = 0;
  // The project reference taken here has one owner on each path: the failed group lookup below
  // returns it, a failed event returns it inside sound_instance_acquire_event, and otherwise the
  // instance keeps it until its release.
  const mw::ProjectHandle project = layer_project_acquire(layer, project_path);
  if (project.is_null()) return 0;
  i->group_name = group_name ? group_name : "";
  i->group = event_group_find_by_path(layer, project, i->group_name.c_str());
  if (i->group.is_null()) {
    layer_project_release(layer, project_path);
    return 0;
  }
  i->project_path = project_path ? project_path : "";
  i->event_name = event_name ? event_name : "";
  // Group, names and mode_flag must be set before this call, which reads them from the instance.
  // in_use rises only on success, so a failed open leaves the instance free for another try.
  const uint32_t acquired = sound_instance_acquire_event(i);
  if (acquired) i->in_use = 1;
  return acquired;
}

uint32_t sound_instance_acquire_event(SoundInstance* i) {
  if (i->group.is_null()) return 0;
  const int32_t mode = i->mode_flag ? mw::kEventModeKeep : mw::kEventModeDefault;
  if (mw::group_get_event(i->group, i->event_name.c_str(), mode, &i->event) == mw::kOk) {
    mw::event_start(i->event);
    // The event's own volume becomes base_volume, the ceiling that sound_instance_fade_step clamps
    // to.
    mw::event_get_volume(i->event, &i->base_volume);
    i->fade_rate = 0.0f;
    i->volume = i->base_volume;
    return 1;
  }
  if (SoundLayerBase* layer = sound_layer_instance) {
    // Failure gives back the group data and then the project. Clearing the handle and the path
    // afterwards keeps a later sound_instance_release from returning either a second time.
    group_data_release(*layer, i->group);
    layer_project_release(*layer, i->project_path.c_str());
  }
  i->group = mw::GroupHandle{};
  i->project_path.clear();
  i->event_name.clear();
  return 0;
}

void sound_instance_release(SoundInstance* i, SoundLayerBase& layer) {
  // The group goes first because it belongs to the project. The null and empty tests make a second
  // release harmless to the reference counts.
  if (!i->group.is_null()) group_data_release(layer, i->group);
  if (!i->project_path.empty()) layer_project_release(layer, i->project_path.c_str());
  i->project_path.clear();
  i->group_name.clear();
  i->event_name.clear();
  i->group = mw::GroupHandle{};
  i->event = mw::EventHandle{};
  i->playing = 0;
  i->in_use = 0;
}

void sound_instance_event_lost(SoundInstance* i) {
  // Group and names stay in place, so a later play can fetch the event again; only an instance
  // marked release_on_stop gives them up here. Callers that go on using the instance must expect
  // it to be free.
  const uint8_t release = i->release_on_stop;
  i->event = mw::EventHandle{};
  i->playing = 0;
  i->volume = 0.0f;
  i->fade_rate = 0.0f;
  if (release && sound_layer_instance) sound_instance_release(i, *sound_layer_instance);
}

uint32_t sound_instance_play(SoundInstance* i, float fade_in, uint8_t from_silence) {
  if (!i->in_use) return 0;
  // The rate is volume per unit of time, not a share of the base volume: a fade_in of 2 gives 0.5,
  // so a rise from 0 to a base volume of 0.8 takes 1.6. Zero or negative times give rate 0, which
  // means no fade.
  i->fade_rate = fade_in > 0.0f ? float(1.0 / double(fade_in)) : 0.0f;
  // Setting the volume doubles as a test of the handle. If the event is gone, playing drops to 0
  // and the code below starts the sound anew, unless release_on_stop freed the instance; then the
  // null group makes the acquire fail.
  if (i->playing && mw::event_set_volume(i->event, i->volume) == mw::kErrInvalidHandle) {
    sound_instance_event_lost(i);
  }
  // On a playing instance only the rate changes.
  if (i->playing) return 0;
  if (i->event.is_null() && !sound_instance_acquire_event(i)) return 0;
  const int r = mw::event_start(i->event);
  if (r == mw::kErrInvalidHandle) {
    // The fresh event starts as it is acquired.
    sound_instance_event_lost(i);
    if (!sound_instance_acquire_event(i)) return 0;
  } else if (r != mw::kOk) {
    return 0;
  }
  if (i->fade_rate != 0.0f) {
    // Without from_silence the rise continues from the volume the instance has now, for example
    // partway through an earlier fade.
    if (from_silence) i->volume = 0.0f;
  } else {
    mw::event_set_volume(i->event, i->base_volume);
  }
  i->playing = 1;
  return 1;
}

uint32_t sound_instance_stop(SoundInstance* i, SoundLayerBase& layer, float fade_out, uint8_t release_on_stop) {
  if (!i->in_use) return 0;
  // Stored even when nothing plays or a fade is only beginning, because the fade step and
  // sound_instance_event_lost read it later.
  i->release_on_stop = release_on_stop;
  i->fade_rate = fade_out > 0.0f ? kFadeOutConstant / fade_out : 0.0f;
  if (i->playing != 1) return 0;
  // A fade ends in the fade step, at volume 0.
  if (i->fade_rate != 0.0f) return 0;
  // Returns 1 only when the sound ended within this call; a fading stop has already returned 0
  // above.
  if (mw::event_set_volume(i->event, 0.0f) == mw::kErrInvalidHandle) {
    sound_instance_event_lost(i);
    return 1;
  }
  if (mw::event_stop(i->event, 0) != mw::kOk) return 0;
  i->playing = 0;
  if (i->release_on_stop) sound_instance_release(i, layer);
  return 1;
}

uint32_t sound_instance_set_paused(SoundInstance* i, SoundLayerBase&, uint8_t paused) {
  return instance_set(i, false, 1, [&] { return mw::event_set_paused(i->event, paused); });
}

uint32_t sound_instance_set_property(SoundInstance* i, float value) {
  return instance_set(i, false, 0, [&] {
    const float v = value;
    return mw::event_set_property_at(i->event, mw::kPropertyGainFactor, &v, 1);
  });
}

uint32_t sound_instance_set_3d(SoundInstance* i, const float* position, const float* velocity) {
  return instance_set(i, true, 0, [&] {
    // The vectors are read inside the call, so the pointers are not touched when the instance is
    // free or not playing.
    const mw::Vector3 p = vector3(position), v = vector3(velocity);
    return mw::event_set_3d_attributes(i->event, &p, &v, nullptr);
  });
}

uint32_t sound_instance_set_parameter(SoundInstance* i, const char* name, float value) {
  return parameter_call(
      i, [&](mw::ParameterHandle* p) { return mw::event_get_parameter(i->event, name, p); },
      [&](mw::ParameterHandle p) { return mw::parameter_set_value(p, value); });
}

uint32_t sound_instance_set_parameter_at(SoundInstance* i, int32_t index, float value) {
  return parameter_call(
      i, [&](mw::ParameterHandle* p) { return mw::event_get_parameter_at(i->event, index, p); },
      [&](mw::ParameterHandle p) { return mw::parameter_set_value(p, value); });
}

uint32_t sound_instance_trigger_parameter(SoundInstance* i, const char* name) {
  return parameter_call(
      i, [&](mw::ParameterHandle* p) { return mw::event_get_parameter(i->event, name, p); },
      [&](mw::ParameterHandle p) { return mw::parameter_trigger(p); });
}

uint32_t sound_instance_fade_step(SoundInstance* i, SoundLayerBase& layer, float dt) {
  if (!i->in_use || !i->playing) return 0;
  // Multiplies and adds in double with one rounding before narrowing to float. With rate 0.5, dt
  // 0.1 and volume 0.2 the result is 0.25.
  float v = float(std::fma(double(i->fade_rate), double(dt), double(i->volume)));
  // The upper clamp is tested first and holds the volume at the base once a rise gets there; a
  // falling fade stops at 0 instead of going negative.
  if (v - i->base_volume >= 0.0f) {
    v = i->base_volume;
  } else if (v <= 0.0f) {
    v = 0.0f;
  }
  i->volume = v;
  // With time moving the dispatch updates the event system after the fades,
  // which sets the gains of every playing event: a volume held needs none here.
  const int set = dt > 0.0f ? mw::event_set_volume_until_update(i->event, v) : mw::event_set_volume(i->event, v);
  if (set == mw::kErrInvalidHandle) {
    sound_instance_event_lost(i);
    return 1;
  }
  // A volume of exactly 0, which the clamp above guarantees at the end of a fall, is the signal
  // that the sound is over.
  if (i->volume != 0.0f) return 0;
  mw::event_stop(i->event, 0);
  i->playing = 0;
  if (i->release_on_stop) sound_instance_release(i, layer);
  return 1;
}

}  // namespace vantor
