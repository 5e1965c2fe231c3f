// The fixed perspective camera of screen-space drawing: the plane z = 0 of
// screen space fills the view, so screen items with a depth get real
// perspective.
#pragma once

#include "platform/maths/vector_math.h"

namespace vantor {

// Builds the camera, publishes it in the camera block, loads it on the
// device and writes the transposed screen-to-clip matrix into out.
void screen_camera_build(Mat44* out);

}  // namespace vantor
