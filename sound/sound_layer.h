// What game code calls of the sound front end: the one-shot triggers, the
// per-step sound step, and the track, pause and suspend operations.
#pragma once

#include "sound/frontend/sound_track.h"
#include "sound/frontend/sound_triggers.h"
