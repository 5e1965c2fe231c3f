// The player table of the current online game that game flow keeps for
// the after-game screens: the level gain, how the result highlights the
// teams, and twelve player slots (an identity block and a name each; a
// slot is occupied while its identity length is above 0).
#pragma once

#include <cstdint>

namespace vantor {

inline constexpr int32_t kPlayerTableSlots = 12;

struct PlayerTableIdentity {
  uint8_t data[128] = {};
  int32_t length = 0;
};

struct PlayerTableName {
  char name[32] = {};
};

struct PlayerTable {
  int32_t level_gain = 0;
  // 1 no team highlighted, 2 the local member's team, other values the
  // other team.
  int32_t result_mode = 1;
  PlayerTableIdentity identities[kPlayerTableSlots];
  PlayerTableName names[kPlayerTableSlots];
};

// Null while no online game has kept one.
PlayerTable* player_tiles_table_get();
// Not owned; null forgets it.
void player_tiles_table_set(PlayerTable* table);

}  // namespace vantor
