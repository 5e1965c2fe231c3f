// Neutral services of the sound front end's game side, for fixtures to
// derive from: a game without a camera, scripts, players or play session.
#pragma once

#include "sound/frontend/sound_game_services_absent.h"

namespace vantor::test {

using NullSoundGameServices = AbsentSoundGameServices;

}  // namespace vantor::test
