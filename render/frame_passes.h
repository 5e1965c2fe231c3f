// The order of one frame's drawing passes and its clear colours.
#pragma once

namespace vantor {

// A whole frame: the world batches filled, the scene, the world batches drawn,
// then the two UI layer draws.
void frame_render_all();
// Clears the targets with the colour of the play phase and draws the scene
// passes.
void frame_render_scene();

}  // namespace vantor
