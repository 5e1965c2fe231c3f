// The side game of game mode 4 in a play of one shared record: whether it
// runs and each side's share of it (how far the side has got through its
// stages), which the HUD's clock and side bars show.
#pragma once

#include <cstdint>

namespace vantor {

class PlaySessionObject;

struct SideGameService {
  int32_t enabled = 0;
  float shares[2] = {0.0f, 0.0f};
};

// The program-wide side game.
SideGameService& side_game_service();
// Side 0 or 1; 0.0 for any other side.
float side_share_get(const SideGameService& service, int32_t side);
// Once per play step: on while a single-record play of game mode 4 runs its
// sides' stages, each share the side's progress through them; off and
// empty otherwise.
void side_game_step(const PlaySessionObject* session);
// Off and empty: a play's start and end.
void side_game_reset();

}  // namespace vantor
