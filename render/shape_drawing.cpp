#include "render/shape_drawing.h"

namespace vantor {

float shape_emit_stored_value = 0.0f;
float frame_step_value = 0.0f;

float frame_step_get() { return frame_step_value; }

}  // namespace vantor
