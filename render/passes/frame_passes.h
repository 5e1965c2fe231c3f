// The order of one frame's drawing passes and its clear colours.
#pragma once

namespace vantor {

// A whole frame: the hub's batches prepared, the scene, the scene's blended
// shapes, the hub's batches drawn, then the two UI layer draws.
void frame_render_all();
// The layers above the scene: the blended shapes, the hub's batches and the
// UI layers, without a clear.
void frame_render_overlays();
// Clears the targets with the colour of the play phase (drawing the scene's
// shapes while a play runs), then the render passes and the world, camera
// and screen stages.
void frame_render_scene();
// The world view, then the front end's fade quad placed by the camera.
void world_overlay_stage();
// Camera update and closing of the hub's primitive batches before they draw.
void hub_batches_prepare();
// The hub's batch pass: the filled batches and the instanced sets.
void hub_batches_draw();
// The hub's camera pass: the game camera built and loaded, then the effect
// requests' quads (the world effects stage), drawn over the fade.
void hub_camera_pass_draw();
// The hub's screen-space batch pass.
void hub_screen_batches_draw();
// The render-pass driver's passes for the frame.
void render_passes_draw();
// The world's draw-command frame into the bound target, without a clear:
// the render passes draw it inside their scene target.
void frame_render_world();

}  // namespace vantor
