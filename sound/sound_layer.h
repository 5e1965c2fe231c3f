// The sound front end's main-thread step.
#pragma once

namespace vantor {

void sound_layer_step();

}  // namespace vantor
