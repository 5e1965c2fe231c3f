// The busy level the play frame benchmark plays, and the busy play test
// plays smaller: a crowd of mixed kinds kept at its count over the middle of
// the field, and four pads firing round the clock.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "entities/entity/entity.h"
#include "entities/participants/participant.h"
#include "game/play/participant_join.h"
#include "game/spawn/entity_factory.h"
#include "kiln/input/input_system.h"
#include "online/platform/frontend_users.h"
#include "platform/maths/random.h"

namespace vantor::busy_level {

// A busy level's mix: the plain seekers most, every other kind a level
// spawns by id among them.
inline constexpr int32_t kKinds[] = {2, 3, 5, 2, 3, 5, 19, 26, 2, 3, 6, 8, 10, 12, 13, 17,
                                     18, 22, 27, 30, 32, 33, 34, 48, 50, 19, 26, 5};
// At most this many new entities a frame while the crowd fills up.
inline constexpr int kSpawnsPerFrame = 64;

inline int live_entities() {
  int n = 0;
  for (ObjectListNode* e = entity_list().next; e->owner; e = e->next)
    if (!(e->owner->flags & kObjectQueued)) ++n;
  return n;
}

inline int participants() {
  int n = 0;
  for (ObjectListNode* p = target_list().next; p->owner; p = p->next) ++n;
  return n;
}

// Brings the crowd back up to the count, spread over the middle of the
// field, from its own generator: the game's draws stay the game's.
inline void top_up(RandomMt19937& spawn_random, int target) {
  const int missing = target - live_entities();
  for (int i = 0; i < missing && i < kSpawnsPerFrame; ++i) {
    const float x = random_float_scaled(&spawn_random, 70.0f);
    const float y = random_float_scaled(&spawn_random, 45.0f);
    const Vec4 at{x, y, 0.0f, 1.0f};
    const size_t pick = size_t(mt19937_next(&spawn_random) % std::size(kKinds));
    (void)create_entity(kKinds[pick], &at, 0.0f);
  }
}

// The four pads' sticks: moving slowly round the field and firing round
// the clock, each a quarter turn from the last.
inline void steer(kiln::input::InputSystem* input, int frame) {
  if (!input) return;
  for (int i = 0; i < 4; ++i) {
    const float a = float(frame) * 0.05f + float(i) * 1.5707964f;
    kiln::input::X_INPUT_GAMEPAD s;
    s.thumb_rx = int16_t(std::cos(a) * 30000.0f);
    s.thumb_ry = int16_t(std::sin(a) * 30000.0f);
    s.thumb_lx = int16_t(std::sin(a * 0.3f) * 12000.0f);
    s.thumb_ly = int16_t(std::cos(a * 0.3f) * 12000.0f);
    input->InjectState(uint32_t(i), s);
  }
}

// Users 1 to 3 join on pads 1 to 3 with A, as on the local join screen.
inline void join_local_users(kiln::input::InputSystem* input) {
  if (!input) return;
  for (uint32_t pad = 1; pad < 4; ++pad) {
    kiln::input::X_INPUT_GAMEPAD a;
    a.buttons = kiln::input::X_INPUT_GAMEPAD_A;
    input->InjectState(pad, a);
    (void)local_players_join_step();
    input->InjectState(pad, kiln::input::X_INPUT_GAMEPAD{});
  }
}

}  // namespace vantor::busy_level
