// The front end's game state: it registers itself, restarts the front-end
// music, steps the action table every frame and draws through it.
#pragma once

#include <cstdint>

#include "game/flow/state_manager.h"

namespace vantor {

class FrontEndState : public GameState {
 public:
  ~FrontEndState() override;
  void initialise() override;             // front_menu_register
  void enter() override;                  // front_music_restart
  bool release_query() override;          // front_menu_release
  void variable_update(float t) override;  // front_menu_update
  void draw() override;                   // action_table_draw
};

extern FrontEndState* front_menu_current;
// Selects the first track at the first music restart.
extern uint8_t front_music_first;

int32_t front_music_restart();
int32_t front_menu_release();
void front_menu_update(float dt);
void front_noop();
// The shared fade moved on by the frame time.
void front_fade_update(float dt);
// The shared fade made ready, fully covering in white and clearing at the
// speed (per second).
void front_fade_white(float speed);

GameState* front_end_state_make(const StateDescriptor& descriptor);

}  // namespace vantor
