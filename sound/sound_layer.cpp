#include "sound/sound_layer.h"

namespace vantor {

void sound_layer_step() {}

}  // namespace vantor
