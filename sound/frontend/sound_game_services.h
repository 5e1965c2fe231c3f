// What the sound front end reads of the game, behind one interface the
// title installs at start-up (the sound library sits below the game's), and
// the clock the worker paces itself and the start-up waits by.
#pragma once

#include <cstdint>

#include "platform/threads/timer.h"
#include "platform/maths/vector_math.h"
#include "sound/frontend/sound_command.h"

namespace vantor {

// One object of an owning list: its own sound instance and, for the
// players, where it is and whether it lives.
struct SoundOwnerView {
  SoundHandle handle{};
  Vec4 position{};
  float radius = 0.0f;
  uint8_t live = 0;  // the shared-object flag bit 11
};

// The four owning lists whose objects carry sound instances.
enum SoundOwnerList : int32_t {
  kTargetList = 0,
  kOwningList2 = 1,
  kOwningList3 = 2,
  kOwningList4 = 3,
  kOwnerListCount = 4,
};

using SoundOwnerVisit = void (*)(void* context, const SoundOwnerView& object);

// With nothing installed every query answers as a game without a camera,
// scripts, players or play session would.
class SoundGameServices {
 public:
  virtual ~SoundGameServices() = default;
  // The camera's view-projection of this frame.
  virtual void camera_view_projection(Mat44* out) = 0;
  virtual uint8_t play_is_suspended(uint8_t flag) = 0;
  virtual uint8_t pause_screen_showing() = 0;
  // The script context's linked-object flag; false when the registry holds
  // no script context.
  virtual bool linked_object_flag_get(uint8_t* flag) = 0;
  // The script variables: the two cue values and the overlap switch.
  virtual float cue_first() = 0;
  virtual float cue_second() = 0;
  virtual uint8_t overlap_enabled() = 0;
  // Calls `visit` for each object of the list, in chain order.
  virtual void owner_list_visit(int32_t list, SoundOwnerVisit visit, void* context) = 0;
  // 1 when an object of the entity list lies within its radius plus
  // `extra_radius` of the point.
  virtual uint8_t object_find_in_radius(const Vec4& point, float extra_radius) = 0;
  // The shared parameter block's two track names.
  virtual const char* startup_track_name() = 0;
  virtual const char* default_track_name() = 0;
  // The play session's cue mode word; false when no session is registered.
  virtual bool cue_mode(uint32_t* mode) = 0;
};

SoundGameServices& sound_game_services();
// Null restores the do-nothing services; not owned.
void sound_game_services_set(SoundGameServices* services);

// The worker's timer and the naps of the worker and the start-up. Tests
// install a clock they drive.
class SoundClock {
 public:
  virtual ~SoundClock() = default;
  virtual void timer_start(Timer& timer);
  // Time since the timer's start, in the unit of the worker's step length.
  virtual double timer_elapsed(const Timer& timer);
  virtual void sleep_us(uint32_t microseconds);
  virtual void sleep_ms(uint32_t milliseconds);
};

SoundClock& sound_clock();
void sound_clock_set(SoundClock* clock);

}  // namespace vantor
