// The game state in which play runs. It holds the play session: opening the
// state constructs and starts it and registers it in play_rules_slot,
// starting the session enters play, each fixed update steps the play, and
// the state's exit (when the manager releases it) tears the play down,
// deletes the session and empties the slot.
#pragma once

#include "game/flow/state_manager.h"

namespace vantor {

class PlaySessionObject;
class UiHudLayer;

class PlaySessionState : public GameState {
 public:
  PlaySessionState() = default;
  // The exit.
  ~PlaySessionState() override;
  // Open: the session is made from the state's play request.
  void initialise() override;
  // The session start: enter play.
  void enter() override;
  void fixed_update(float dt) override;
  // The frame's world update.
  void variable_update(float t) override;

  PlaySessionObject* session = nullptr;
  // The HUD layer under the screen parent; null until the session starts.
  UiHudLayer* hud = nullptr;
  // The scene mode the front end drew in, back at the exit.
  int32_t front_render_mode = 0;
};

inline constexpr int32_t kPlayRenderMode = 2;

// The state the game-state factory makes for a play request.
GameState* play_session_state_create();

// The state a block launch ends; null while none has claimed it. A play
// state claims it, and so does the front end's state when its block menu
// launches a block.
extern GameState* launch_owner_state;
// Claiming shows the plain stage layer; both answer 1.
int32_t play_state_claim_launch(GameState* state);
int32_t play_state_drop_launch(GameState* state);
// Marks the owner leaving and queues play of the data block; nothing
// without an owner.
void launch_owner_start_block(uint32_t id);

}  // namespace vantor
