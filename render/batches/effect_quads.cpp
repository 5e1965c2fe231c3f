/*
 * Passes the effect layer's draw on to the particle system's vertex runs.
 */
#include "render/batches/effect_quads.h"

#include "render/batches/particles.h"

namespace vantor {

void effect_quads_draw() { particle_system_draw(); }

}  // namespace vantor
