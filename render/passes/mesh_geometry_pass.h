// The mesh geometry pass: tasks 3, 4 and 5 of the render-pass workers turn
// the stepped play-field mesh into its link, anchor and face vertices.
#pragma once

#include <cstdint>

namespace vantor {

struct MeshPassParams;

// pending: the ribbons, anchor sprites and face quads arrive with their
// vertex formats; until then every task writes nothing.
void mesh_geometry_pass(MeshPassParams* params, int32_t task);

}  // namespace vantor
