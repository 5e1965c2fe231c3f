// The play-field node mesh's draw, the pass-3 handler of the hub's table.
#pragma once

#include <cstdint>

namespace vantor {

// pending: the play-field mesh arrives with its set-up and worker passes;
// until then there is nothing to draw and it answers 0.
uint32_t play_field_mesh_draw(uint32_t argument);

}  // namespace vantor
