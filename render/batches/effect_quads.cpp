#include "render/batches/effect_quads.h"

namespace vantor {

// pending: the effect-request object; there are no effect quads before it.
void effect_quads_draw() {}

}  // namespace vantor
