#include "game/camera_framing.h"

namespace vantor {

CameraFraming camera_framing;

}  // namespace vantor
