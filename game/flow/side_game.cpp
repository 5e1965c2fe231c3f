#include "game/flow/side_game.h"

namespace vantor {

SideGameService& side_game_service() {
  static SideGameService service;
  return service;
}

float side_share_get(const SideGameService& service, int32_t side) {
  return side == 0 || side == 1 ? service.shares[side] : 0.0f;
}

}  // namespace vantor
