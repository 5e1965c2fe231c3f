// The game's side of the participant objects' services: the play state's
// entries and records and the script game variables.
#pragma once

#include "entities/participants/participant_services.h"

namespace vantor {

ParticipantServices& game_participant_services();

}  // namespace vantor
