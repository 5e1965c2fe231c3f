// What the sound layer meets before the title installs the game, and the
// base fixtures derive from: a game without a camera, scripts, players or
// play session.
#pragma once

#include "sound/frontend/sound_content.h"
#include "sound/frontend/sound_game_services.h"

namespace vantor {

class AbsentSoundGameServices : public SoundGameServices {
 public:
  void camera_view_projection(Mat44* out) override { mat44_identity(out); }
  uint8_t play_is_suspended(uint8_t flag) override { return 0; }
  uint8_t pause_screen_showing() override { return 0; }
  bool linked_object_flag_get(uint8_t* flag) override { return false; }
  float cue_first() override { return 0.0f; }
  float cue_second() override { return 0.0f; }
  uint8_t overlap_enabled() override { return 0; }
  void owner_list_visit(int32_t list, SoundOwnerVisit visit, void* context) override {}
  uint8_t object_find_in_radius(const Vec4& point, float extra_radius) override { return 0; }
  bool cue_mode(uint32_t* mode) override { return false; }
  // The names the sound layer's own content knows.
  const char* startup_track_name() override { return kStartupTrack; }
  const char* default_track_name() override { return kDefaultTrack; }
};

}  // namespace vantor
