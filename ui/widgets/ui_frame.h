// The toolkit's contact with the game loop: the UI update once per fixed
// step, the routing of draw layers to the three UI draw passes, and the draw
// callbacks the frame's drawing reaches through the render layer.
#pragma once

#include <cstdint>

namespace vantor {

// Counter, text panel, panel host, notices, the manager's first pass, the
// stages, the manager's flushing pass; every callee gets dt.
void ui_frame_update(float dt);
// Fills the pass layer sets and the drawing hub's composition request.
void ui_route_layers();
// Draws one layer and the pending deferred mesh.
void ui_layer_draw_callback(int32_t layer);
// Draws the floating messages inside a capture; returns 1.
int32_t ui_floating_messages_draw_callback();

}  // namespace vantor
