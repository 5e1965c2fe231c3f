// The length of one frame step. The device set-up stores the display's frame
// time (1 over its refresh rate) and the frame rewrites it with the fixed
// step every frame; render, shapes, entities and game flow all read it.
#pragma once

namespace vantor {

extern float step_length;

}  // namespace vantor
