/*
 * Rebuilds the side game's state on each step in one shared object, so readers see either fresh
 * shares or the defaults, with no leftovers from an earlier play.
 */
#include "game/flow/side_game.h"

#include "game/flow/constants.h"
#include "game/play/play_session.h"
#include "game/play/play_state.h"
#include "script/script_game_vars.h"

namespace vantor {

SideGameService& side_game_service() {
  static SideGameService service;
  return service;
}

float side_share_get(const SideGameService& service, int32_t side) {
  return side == 0 || side == 1 ? service.shares[side] : 0.0f;
}

void side_game_reset() { side_game_service() = SideGameService{}; }

void side_game_step(const PlaySessionObject* session) {
  SideGameService& g = side_game_service();
  // The null test comes first because the stage counts are read through session. One side with
  // stages is enough: counts of 0 and 3 still run.
  const bool runs = session && script_game_vars.game_mode == flow_constants::kSideGameMode &&
                    play_single_record_test(play_state()) &&
                    (session->team_stage_count[0] > 0 || session->team_stage_count[1] > 0);
  if (!runs) {
    g = SideGameService{};
    return;
  }
  g.enabled = 1;
  for (int32_t side = 0; side < 2; ++side) g.shares[side] = team_progress_fraction(session, side);
}

}  // namespace vantor
