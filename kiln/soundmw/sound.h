// The middleware's sound object: one per sub-sound a codec delivers, with
// the defaults its bank gives and its sync points.
#pragma once

#include <cstdint>

#include "kiln/soundmw/codec.h"

namespace kiln::soundmw {

struct SyncPoint {
  uint32_t offset;
  uint32_t unit;
  int32_t subsound;
  uint32_t index;  // position in the sound's list
  bool named;
  char name[256];
};

struct MwSound {
  WaveFormat format;
  float default_frequency;
  float default_volume;
  float default_pan;
  int32_t default_priority;
  float min_distance;
  float max_distance;
  SyncPoint* sync_points;
  uint32_t sync_count;
  uint32_t sync_capacity;
  // Per sub-sound sync-point counts, kept for codecs that ask for them.
  uint32_t* subsound_sync_counts;
  bool keeps_subsound_sync_counts;
};

void sound_init(MwSound* sound);
void sound_release(MwSound* sound);
int sound_set_defaults(MwSound* sound, float frequency, float volume, float pan, int32_t priority);
// 37 for a negative distance or a maximum below the minimum.
int sound_set_3d_min_max_distance(MwSound* sound, float min_distance, float max_distance);
int sound_add_sync_point(MwSound* sound, uint32_t offset, uint32_t unit, const char* name,
                         SyncPoint** out, int32_t subsound);
int sound_sync_points_renumber(MwSound* sound);

}  // namespace kiln::soundmw
