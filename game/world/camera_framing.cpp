#include "game/world/camera_framing.h"

namespace vantor {

CameraFraming camera_framing;

void camera_framing_update(PlaySessionObject*, float) {}
void camera_sway_update(PlaySessionObject*, float) {}

}  // namespace vantor
