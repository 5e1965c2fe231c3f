// Drawing the field mesh's three buffers: surface quads and triangles, then
// the thin link quads, or the wide link quads and the point quads. The mesh
// spins about x while no game is in play and is tilted about y during play.
#pragma once

#include <cstdint>

namespace vantor {

struct FieldMeshOwner;

// The front end's spin; advanced only while no game is in play.
extern float field_mesh_spin_angle;

// Nothing (and no spin) without a style.
void field_mesh_draw(FieldMeshOwner* owner);
// The draw-handler record's callback: field_mesh_draw(&field_mesh_owner); 1.
uint32_t field_mesh_draw_handler(uint32_t argument);

}  // namespace vantor
