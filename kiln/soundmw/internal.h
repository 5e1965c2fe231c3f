// Shared inside the stand-in: the handle table and the instance teardown.
#pragma once

#include <bit>
#include <cstdint>
#include <mutex>

#include "kiln/soundmw/event_system.h"

namespace kiln::soundmw {
struct EventInstance;
struct Event;
}

namespace kiln::soundmw::internal {

enum class HandleKind : uint8_t {
  kFree,
  kSystem,
  kLowLevel,
  kMusic,
  kExtra,
  kProject,
  kGroup,
  kEvent,
  kParameter,
  kOutputGroup,
  kMusicCue,
};

// A new handle slot for the object; 0 when memory runs out.
uint32_t handle_new(HandleKind kind, void* object, uint32_t aux);
// The slot's serial moves on, so every copy of the handle goes stale.
void handle_free(uint32_t index);
void* handle_object(uint32_t index, uint32_t serial, HandleKind kind, uint32_t* aux = nullptr);
uint32_t handle_serial(uint32_t index);

// The next of a run of pseudo-random numbers kept in *state (a fixed seed
// when it is 0).
inline uint32_t random_next(uint32_t* state) {
  uint32_t x = *state ? *state : kRandomSeed;
  x ^= x << 13;
  x ^= x >> 17;
  x ^= x << 5;
  *state = x;
  return x;
}

// After a change that can move what lowlevel_get_driver_count answers.
void driver_generation_advance();

// Every public call runs under this lock.
std::recursive_mutex& api_mutex();

// std::cos and std::sin of the angle as the library works them out. Out of
// line, so a caller's constant angle is never folded by the compiler,
// whose answer need not be the library's.
void angle_cos_sin(float angle, float* cos, float* sin);

// angle_cos_sin, kept for the next ask of the same angle.
using soundmw::AngleTurn;
inline void angle_turn(AngleTurn& turn, float angle, float* cos, float* sin) {
  const uint32_t bits = std::bit_cast<uint32_t>(angle);
  if (!turn.kept || bits != turn.angle_bits) {
    angle_cos_sin(angle, &turn.cos, &turn.sin);
    turn.angle_bits = bits;
    turn.kept = true;
  }
  *cos = turn.cos;
  *sin = turn.sin;
}

// Stops the instance's voices, frees its handles, takes it out of its event
// and its system, and deletes it.
void instance_destroy(EventInstance* instance);
// Every instance of the event, its template included.
void event_instances_destroy(Event* event);

}  // namespace kiln::soundmw::internal
