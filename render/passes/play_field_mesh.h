// The play-field mesh's draw, the pass-3 handler of the hub's table: the
// face quads, link ribbons and anchor sprites the workers wrote last frame,
// faded in while play runs and out when it stops.
#pragma once

#include <cstdint>

namespace vantor {

// The colour uploaded as the faces' rim colour, kept for other readers.
extern float field_style_colour[4];

// 0 while nothing can be prepared (the mesh not shown yet, a style block
// missing), else 1 (also while the fade is too low to draw). The first
// start of the field's wave lets the next call switch the simulated meshes'
// update on; the call after that draws.
uint32_t play_field_mesh_draw(uint32_t argument);

}  // namespace vantor
