/*
 * Empty or constant hooks, plus one that empties a fragment pool.
 */
#include "render/loader/entity_hooks.h"

#include "render/play/shatter.h"

namespace vantor {

void entity_hook_noop_b(const void*) {}
void game_init_hook() {}
void screen_frame_hook() {}
uint8_t play_phase_query_off() { return 0; }

void shatter_pool_clear_at(ShatterPool* pool) {
  // Only the count is reset; the fragments' own data is not touched.
  if (pool) pool->count = 0;
}

}  // namespace vantor
