/*
 * Fills in a sound record the caller owns and grows an array of sync points hanging from it.
 * sound_init has to run first, because adding and releasing read the pointers and counts it
 * zeroes; sound_release frees the arrays. A new point's index stays zero until
 * sound_sync_points_renumber numbers the list in array order.
 */
#include "kiln/soundmw/sound.h"

#include <cstring>

#include "kiln/soundmw/constants.h"
#include "kiln/soundmw/memory.h"
#include "kiln/soundmw/services.h"

namespace kiln::soundmw {

void sound_init(MwSound* sound) {
  std::memset(sound, 0, sizeof(*sound));
  sound->default_volume = 1.0f;
  sound->min_distance = 1.0f;
  sound->max_distance = 10000.0f;
}

void sound_release(MwSound* sound) {
  if (!sound) return;
  mw_free(sound->sync_points);
  mw_free(sound->subsound_sync_counts);
  sound->sync_points = nullptr;
  sound->subsound_sync_counts = nullptr;
  sound->sync_count = sound->sync_capacity = 0;
}

int sound_set_defaults(MwSound* sound, float frequency, float volume, float pan, int32_t priority) {
  if (!sound) return kErrInvalidParam;
  sound->default_frequency = frequency;
  sound->default_volume = volume;
  sound->default_pan = pan;
  sound->default_priority = priority;
  return kOk;
}

int sound_set_3d_min_max_distance(MwSound* sound, float min_distance, float max_distance) {
  if (!sound) return kErrInvalidParam;
  // Written as negated comparisons so that NaN, which fails both tests, is rejected too; equal
  // distances such as 5 and 5 pass.
  if (!(min_distance >= 0.0f) || !(max_distance >= min_distance)) return kErrInvalidParam;
  sound->min_distance = min_distance;
  sound->max_distance = max_distance;
  return kOk;
}

int sound_add_sync_point(MwSound* sound, uint32_t offset, uint32_t unit, const char* name,
                         SyncPoint** out, int32_t subsound) {
  if (!sound) return kErrInvalidParam;
  if (sound->sync_count == sound->sync_capacity) {
    // Capacity runs 0, 8, 16, 32, so the ninth point brings the second allocation. The fields
    // change only once it succeeds.
    const uint32_t grown = sound->sync_capacity ? sound->sync_capacity * 2 : 8;
    auto* more = static_cast<SyncPoint*>(mw_realloc(sound->sync_points, sizeof(SyncPoint) * grown));
    if (!more) return kErrMemory;
    sound->sync_points = more;
    sound->sync_capacity = grown;
  }
  SyncPoint& p = sound->sync_points[sound->sync_count++];
  std::memset(&p, 0, sizeof(p));
  p.offset = offset;
  p.unit = unit;
  p.subsound = subsound;
  p.named = name != nullptr;
  mw_str_copy(p.name, name, sizeof(p.name) - 1);
  // This points into the array, so it holds only until a later add grows the list or the sound is
  // released.
  if (out) *out = &p;
  return kOk;
}

int sound_sync_points_renumber(MwSound* sound) {
  if (!sound) return kErrInvalidParam;
  for (uint32_t i = 0; i < sound->sync_count; ++i) sound->sync_points[i].index = i;
  return kOk;
}

}  // namespace kiln::soundmw
