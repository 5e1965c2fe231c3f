/*
 * Records background track starts in call order, copying each name and ignoring null or empty
 * ones, until the list is cleared.
 */
#include "sound/sound_track.h"

namespace vantor {

namespace {
std::vector<SoundTrackStart> g_starts;
}  // namespace

void sound_track_start(const char* name, uint8_t restart) {
  if (!name || !*name) return;
  g_starts.push_back({name, restart});
}

const std::vector<SoundTrackStart>& sound_track_starts() { return g_starts; }
void sound_track_starts_clear() { g_starts.clear(); }

}  // namespace vantor
