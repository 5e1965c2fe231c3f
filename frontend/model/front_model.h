// The front end's model objects together: the grid, the menu camera, the
// scene and the plate record, which the front end's opening makes and its
// action table steps; drawn while an action is current and given back at
// shutdown.
#pragma once

namespace vantor {

struct ActionTable;

// The action system's hook in the frame's world stage: while an action is
// current and the front end has the frame, the scene's mode and the plate
// drawn through the menu camera, which it leaves as the pass view (the
// stage places the fade by it and then restores the pass view).
void action_world_hook(const ActionTable* state);
void front_model_close();

}  // namespace vantor
