// The order of one frame's drawing passes and its clear colour.
#pragma once

namespace vantor {

// A whole frame's passes (the render-pass driver's frame routine).
void frame_render_all();
// Clears the frame's targets and draws the scene passes.
void frame_render_scene();

}  // namespace vantor
