// The order of one frame's drawing passes and its clear colours.
#pragma once

#include <cstdint>

namespace vantor {

// A whole frame, the one the game's draw step runs (through
// pass_driver_hook): the hub's batches prepared, the scene with the render
// passes, the scene's blended shapes, the hub's batches drawn, then the two
// UI layer draws.
void frame_render_all();
// The layers above the scene: the blended shapes, the hub's batches and the
// UI layers, without a clear.
void frame_render_overlays();
// Clears the targets with the colour of the play phase (drawing the scene's
// shapes while a play runs), then the render passes and the world, camera
// and screen stages.
void frame_render_scene();
// The world view, the front end's world hook, then the fade quad placed by
// the pass view's world matrix (the camera's while there is none); the
// stage number is not used; 1.
int32_t world_overlay_stage(int32_t stage);
// What the front end draws of its world in the world stage, installed by
// the title (the action system's hook on its state); nothing before.
void action_world_hook_set(void (*hook)());
void action_world_hook();
// The hub's frame start, then the world's batches filled (camera update,
// the batches opened, filled and closed before they draw).
void hub_batches_prepare();
// The hub's batch pass: the filled batches and the instanced sets.
void hub_batches_draw();
// The hub's camera pass: the game camera built and loaded, then the effect
// requests' quads (the world effects stage), drawn over the fade.
void hub_camera_pass_draw();
// The hub's screen-space batch pass: the UI batch stage.
void hub_screen_batches_draw();
// The render-pass driver's passes for the frame.
void render_passes_draw();

}  // namespace vantor
