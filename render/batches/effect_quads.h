// The quads of the effect requests.
#pragma once

namespace vantor {

// Draws the current frame slot's effect quads while the effect-request
// object exists.
void effect_quads_draw();

}  // namespace vantor
