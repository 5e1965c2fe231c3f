#include "sound/frontend/sound_game_services.h"

#include <atomic>

#include "platform/threads/thread.h"
#include "sound/frontend/sound_content.h"
#include "sound/frontend/sound_game_services_absent.h"

namespace vantor {

namespace {

AbsentSoundGameServices g_no_game;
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
