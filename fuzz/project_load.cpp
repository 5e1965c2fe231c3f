// Any bytes as an event project image: loaded into a fresh event system
// (with the sample-name and the dropped-names options by the last byte),
// then its groups, events and parameters are walked, events started, its
// music cues prepared, started and stopped, its music parameters and
// presets asked for, and the project released.
#include <cstddef>
#include <cstdint>

#include "kiln/cvar/cvar.h"
#include "kiln/soundmw/api.h"
#include "sound/formats/registration.h"

namespace {

namespace mw = kiln::soundmw;

// Recurses into subgroups before handling the group's own events. The root call passes depth 0, so
// depths 0 to 4 are visited and a fifth level of nesting below the root returns at once. With at
// most 16 subgroups and 16 events taken per group, a huge count in the image cannot make one input
// run without bound.
void walk(mw::GroupHandle g, int depth) {
  if (depth > 4) return;
  // Starts at zero so that a count call that fails without writing leaves the loop with nothing to
  // do.
  int32_t n = 0;
  mw::group_get_group_count(g, &n);
  for (int32_t i = 0; i < n && i < 16; ++i) {
    mw::GroupHandle s;
    if (mw::group_get_group_at(g, i, 0, &s) == mw::kOk) walk(s, depth + 1);
  }
  mw::group_load_data(g, 0, 0);
  for (int32_t i = 0; i < 16; ++i) {
    mw::EventHandle info, e;
    // No event count is asked for: the first index that gives no event ends the loop.
    if (mw::group_get_event_at(g, i, mw::kEventModeInfoOnly, &info) != mw::kOk) break;
    int32_t params = 0;
    mw::event_get_parameter_count(info, &params);
    mw::ParameterHandle p;
    if (params > 0 && mw::event_get_parameter_at(info, 0, &p) == mw::kOk) mw::parameter_set_value(p, 0.5f);
    // The same index is fetched twice: the info-only handle serves the parameter calls, and only
    // the default-mode one is started.
    if (mw::group_get_event_at(g, i, mw::kEventModeDefault, &e) == mw::kOk) mw::event_start(e);
  }
  mw::group_free_data(g, 0, 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A static initialiser, so the flag and the format registration are done once, before the first
  // event system is created.
  static const bool ready = [] {
    kiln::cvar::SetFlag("sound_null_sink", "true");
    vantor::sound_formats_register();
    return true;
  }();
  (void)ready;
  mw::EventSystemHandle es;
  if (mw::event_system_create(&es) != mw::kOk) return 0;
  // The byte stays part of the image as well. A last byte of 3 sets both options, 2 only the
  // dropped names; empty input reads as 0 and skips the load.
  const uint8_t last = size ? data[size - 1] : 0;
  const uint32_t flags = mw::kOptionKeepFileNames | ((last & 1) ? mw::kOptionFindBankByName : 0) |
                         ((last & 2) ? mw::kOptionDropNames : 0);
  if (mw::event_system_init(es, 64, 0, nullptr, flags) == mw::kOk && size) {
    mw::LoadOptions options;
    options.size = sizeof(options);
    // The input has no terminator, so its length travels in the options.
    options.image_length = uint32_t(size);
    options.entry_fraction = 0.5f;
    mw::ProjectHandle project;
    if (mw::event_system_load_project(es, reinterpret_cast<const char*>(data), &options, &project) == mw::kOk) {
      int32_t n = 0;
      mw::project_get_group_count(project, &n);
      for (int32_t i = 0; i < n && i < 16; ++i) {
        mw::GroupHandle g;
        if (mw::project_get_group_at(project, i, 0, &g) == mw::kOk) walk(g, 0);
      }
      mw::MusicSystemHandle music;
      mw::event_system_get_music_system(es, &music);
      mw::MusicIterator cues, parameters;
      if (mw::music_get_cues(music, &cues, "") == mw::kOk && cues.entry) {
        mw::MusicCueHandle cue;
        if (mw::music_prepare_cue(music, cues.entry->id, &cue) == mw::kOk) {
          mw::music_cue_start(cue);
          mw::music_cue_stop(cue);
          mw::music_cue_release(cue);
        }
      }
      if (mw::music_get_parameters(music, &parameters, nullptr) == mw::kOk && parameters.entry) {
        float v = 0.0f;
        mw::music_set_parameter_value(music, parameters.entry->id, 0.5f);
        mw::music_get_parameter_value(music, parameters.entry->id, &v);
      }
      mw::PresetValues preset;
      mw::event_system_get_preset(es, "hall", &preset);
      // Update and pump run while the project is still loaded, after its events and cue were
      // started.
      mw::event_system_update(es);
      mw::event_system_pump(es, 256);
      mw::project_release(project);
    }
  }
  // Reached also when init or the load fails, so each created system is released before the next
  // input.
  mw::event_system_release(es);
  return 0;
}
