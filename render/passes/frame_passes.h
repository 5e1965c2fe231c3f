// The order of one frame's drawing passes and its clear colours.
#pragma once

namespace vantor {

// A whole frame: the world batches filled, the scene, the world batches drawn,
// then the two UI layer draws.
void frame_render_all();
// Clears the targets with the colour of the play phase and draws the scene
// passes.
void frame_render_scene();
// The stages of the scene after its target clear.
void frame_scene_stages();
// The world's effect quads, then the front end's fade quad over them.
void world_overlay_stage();
// The world's draw-command frame into the bound target, without a clear:
// the render passes draw it inside their scene target.
void frame_render_world();

}  // namespace vantor
