// The game's side of the entity layer's services: the data store, the
// removal queue, the step length and the statistics.
#pragma once

#include "entities/world_services.h"

namespace vantor {

WorldServices& game_world_services();

}  // namespace vantor
