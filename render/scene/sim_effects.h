// The scene's simulated effects: the listed simulated meshes redrawn from
// their descriptions' ranges, advanced every frame and drawn by a handler
// of the scene; and the handler that draws the simulation's job mesh.
#pragma once

#include <cstdint>

namespace vantor {

struct SceneView;

// Non-zero: the update redraws five ranges of every active mesh each frame.
extern uint8_t sim_reroll_enabled;
// Zero: the effects' draw handler draws nothing.
extern uint8_t sim_draw_enabled;
extern uint8_t sim_pass_enabled;
// Settings of the title that some of the set-up's ranges come from.
extern float sim_tuning[12];

// Every element of the job mesh gets new ranges, then its nodes and links
// new values from them.
void sim_effects_setup();
// Per frame with the frame step (0.0 while play is suspended): the listed
// meshes, a pause-with-play mesh held while play is suspended.
void sim_effects_update(SceneView* scene, float step);
// The listed meshes drawn while sim_draw_enabled is set: 1, else 0.
uint32_t sim_effects_draw_handler(uint32_t argument);
// While sim_pass_enabled is set, the job mesh drawn with the near plane at
// 1.0 (camera_near is put back after); 1 either way.
uint32_t sim_job_block_draw_handler(uint32_t argument);

// The start-up table's row: the switches and the tuning at their start.
void sim_effects_globals_init();

}  // namespace vantor
