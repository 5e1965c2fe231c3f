#include "render/passes/play_field_mesh.h"

namespace vantor {

uint32_t play_field_mesh_draw(uint32_t) { return 0; }

}  // namespace vantor
