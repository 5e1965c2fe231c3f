#include "render/passes/mesh_geometry_pass.h"

namespace vantor {

void mesh_geometry_pass(MeshPassParams*, int32_t) {}

}  // namespace vantor
