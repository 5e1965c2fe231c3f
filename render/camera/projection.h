// The camera block.
#pragma once

#include "platform/vector_math.h"

namespace vantor {

// The camera block's first matrix (rows right, up, forward, position);
// identity until the camera writes it.
extern Mat44 free_camera_matrix;

}  // namespace vantor
