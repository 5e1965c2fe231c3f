// The per-frame update of one element of a simulated mesh: its two
// rotations advance, every node pulses, wanders and is placed in element
// space, and the element's geometry goes into the mesh's locked streams.
#pragma once

#include <cstdint>

#include "render/sim/sim_mesh.h"
#include "render/sim/sim_worker.h"

namespace vantor {

// On the worker or inline (never both for one mesh at a time), with the
// mesh's streams locked; layout is the mesh's and dt the frame delta in
// seconds. Every draw takes inputs.random.
void sim_element_update(SimElement* element, SimMesh* mesh, uint8_t layout, float dt, const SimFrameInputs& inputs);

}  // namespace vantor
