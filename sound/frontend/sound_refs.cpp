// Project references and music cues: a held project with the groups cached
// of it, and one prepared cue of the music system.
#include "sound/frontend/sound_layer.h"
#include "sound/frontend/sound_objects.h"
#include "sound/frontend/sound_projects.h"

namespace vantor {

// ----- project references

void sound_project_ref_init(SoundProjectRef* ref) { *ref = SoundProjectRef{}; }

// The path is kept as a pointer, not copied: its text must stay valid until sound_project_close,
// which releases the project by it. An open reference refuses a second open, so it holds one use
// of one project at most.
uint32_t sound_project_open(SoundProjectRef* ref, SoundLayerBase& layer, const char* path) {
  if (ref->open) return 0;
  ref->path = path;
  ref->project = layer_project_acquire(layer, path);
  if (ref->project.is_null()) return 0;
  ref->open = 1;
  return 1;
}

void sound_project_close(SoundProjectRef* ref, SoundLayerBase& layer) {
  // Groups go first: their counters live in the project's record, which the project release below
  // may delete.
  for (auto& [path, group] : ref->groups) group_data_release(layer, group);
  ref->groups.clear();
  if (!ref->project.is_null()) {
    layer_project_release(layer, ref->path);
    ref->path = nullptr;
    ref->project = mw::ProjectHandle{};
  }
  ref->open = 0;
}

uint32_t sound_project_cache_group(SoundProjectRef* ref, SoundLayerBase& layer, const char* path) {
  if (!ref->open || ref->project.is_null() || !path) return 0;
  // A path already cached succeeds without another lookup, so the map has one entry per path and
  // each entry is given back once, here on release or at close.
  if (ref->groups.count(path)) return 1;
  const mw::GroupHandle g = event_group_find_by_path(layer, ref->project, path);
  if (g.is_null()) return 0;
  ref->groups.emplace(path, g);
  return 1;
}

uint32_t sound_project_release_group(SoundProjectRef* ref, SoundLayerBase& layer, const char* path) {
  if (!ref->open || !path) return 0;
  auto it = ref->groups.find(path);
  if (it == ref->groups.end()) return 0;
  group_data_release(layer, it->second);
  ref->groups.erase(it);
  return 1;
}

// The middleware owns the one-shot event: its handle is not kept.
uint32_t sound_project_play_event(SoundProjectRef* ref, const char* group_path, const char* event_name) {
  if (!ref->open || !group_path) return 0;
  // The group must have been cached under this path: an unknown one returns 0 and is not looked up
  // in the project.
  auto it = ref->groups.find(group_path);
  if (it == ref->groups.end()) return 0;
  mw::EventHandle event;
  if (mw::group_get_event(it->second, event_name, mw::kEventModeDefault, &event) != mw::kOk) return 0;
  return mw::event_start(event) == mw::kOk ? 1 : 0;
}

// ----- music cues

void sound_music_cue_init(SoundMusicCue* cue) { *cue = SoundMusicCue{}; }

uint32_t sound_music_cue_open(SoundMusicCue* cue, SoundLayerBase& layer, const char* filter) {
  if (cue->open) return 0;
  if (layer.music_system.is_null()) return 0;
  mw::MusicIterator iterator;
  if (mw::music_get_cues(layer.music_system, &iterator, filter) != mw::kOk) return 0;
  // Only the first cue matching the filter is prepared; a successful call without an entry means
  // nothing matched.
  if (!iterator.entry) return 0;
  if (mw::music_prepare_cue(layer.music_system, iterator.entry->id, &cue->cue) != mw::kOk) return 0;
  cue->open = 1;
  return 1;
}

void sound_music_cue_release(SoundMusicCue* cue) {
  if (cue->cue.is_null()) return;
  mw::music_cue_release(cue->cue);
  // With the handle null a second release does nothing, and the cue can be opened again.
  cue->cue = mw::MusicCueHandle{};
  cue->open = 0;
}

uint32_t sound_music_cue_start(SoundMusicCue* cue) {
  if (!cue->open || cue->cue.is_null()) return 0;
  return mw::music_cue_start(cue->cue) == mw::kOk ? 1 : 0;
}

uint32_t sound_music_cue_stop(SoundMusicCue* cue) {
  if (!cue->open || cue->cue.is_null()) return 0;
  return mw::music_cue_stop(cue->cue) == mw::kOk ? 1 : 0;
}

}  // namespace vantor
