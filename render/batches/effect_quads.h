// The quads of the effect requests: the spark streaks.
#pragma once

namespace vantor {

// Draws the streak quads the particle workers finished for the previous
// frame, while the particle system exists.
void effect_quads_draw();

}  // namespace vantor
