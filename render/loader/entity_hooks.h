// Small entry points that other layers call at fixed moments: when an
// entity dies, at game initialisation and from the front end's per-frame
// routines. Most do nothing; they stay named so their callers keep the
// moment.
#pragma once

#include <cstdint>

namespace vantor {

struct ShatterPool;

// Called by the entity kill and by kind routines; does nothing.
void entity_hook_noop_b(const void* object = nullptr);
// One of game initialisation's steps; does nothing.
void game_init_hook();
// At the start of a front-end screen's frame; does nothing.
void screen_frame_hook();
// 0 whatever the play phase is.
uint8_t play_phase_query_off();
// Removes every fragment of the pool at once; nothing for a null pool.
void shatter_pool_clear_at(ShatterPool* pool);

}  // namespace vantor
