/*
 * Keeps one borrowed pointer to the player table; setting it frees nothing.
 */
#include "game/flow/player_table.h"

namespace vantor {

namespace {
PlayerTable* g_table = nullptr;
}  // namespace

PlayerTable* player_tiles_table_get() { return g_table; }
void player_tiles_table_set(PlayerTable* table) { g_table = table; }

}  // namespace vantor
