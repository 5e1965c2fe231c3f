// The game's side of the participants' firing: record 0's shot count, the
// play records' carried items and pools, the round's firing rules.
#pragma once

#include "entities/participants/participant_fire_services.h"

namespace vantor {

ParticipantFireServices& game_participant_fire_services();

}  // namespace vantor
