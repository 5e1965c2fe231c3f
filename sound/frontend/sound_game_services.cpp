#include "sound/frontend/sound_game_services.h"

#include <atomic>

#include "platform/threads/thread.h"
#include "sound/frontend/sound_content.h"

namespace vantor {

namespace {

// A game without a camera, scripts, players or play session.
class NoGame final : public SoundGameServices {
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

NoGame g_no_game;
SoundGameServices* g_game = &g_no_game;

SoundClock g_platform_clock;
std::atomic<SoundClock*> g_clock{&g_platform_clock};

}  // namespace

SoundGameServices& sound_game_services() { return *g_game; }
void sound_game_services_set(SoundGameServices* services) { g_game = services ? services : &g_no_game; }

void SoundClock::timer_start(Timer& timer) { vantor::timer_start(timer); }
double SoundClock::timer_elapsed(const Timer& timer) { return timer_elapsed_scaled_third(timer); }
// The worker's nap lasts until its next step is due: cut to whole
// milliseconds it would wake short of it, with nothing to run.
void SoundClock::sleep_us(uint32_t microseconds) { thread_sleep_exact_us(microseconds); }
void SoundClock::sleep_ms(uint32_t milliseconds) { platform_sleep(milliseconds); }

SoundClock& sound_clock() { return *g_clock.load(); }
void sound_clock_set(SoundClock* clock) { g_clock.store(clock ? clock : &g_platform_clock); }

}  // namespace vantor
