// The side game of game mode 4: whether it runs and each side's share of
// it, which the HUD's side bars show.
#pragma once

#include <cstdint>

namespace vantor {

struct SideGameService {
  int32_t enabled = 0;
  float shares[2] = {0.5f, 0.5f};
};

// The program-wide side game.
// pending: nothing in play runs the side game yet; it stays off at even shares.
SideGameService& side_game_service();
// Side 0 or 1; 0.0 for any other side.
float side_share_get(const SideGameService& service, int32_t side);

}  // namespace vantor
