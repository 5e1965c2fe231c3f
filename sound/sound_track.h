// The background track of a play. The sound front end's track player comes
// with its command queue; until then a start is only recorded.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vantor {

// Starts the background track named by the event name; restart starts it
// again when it already plays.
void sound_track_start(const char* name, uint8_t restart);

struct SoundTrackStart {
  std::string name;
  uint8_t restart = 0;
};
// The starts so far, in order.
const std::vector<SoundTrackStart>& sound_track_starts();
void sound_track_starts_clear();

}  // namespace vantor
