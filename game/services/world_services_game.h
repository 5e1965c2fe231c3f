// The game's side of the entity layer's services: the data store, the
// shared parameter block, the removal queue, the play field, the step,
// the game object's mode, the script flags, the props as obstacles, the
// statistics, the kill booking, the effect emitters and the factory.
#pragma once

#include "entities/world_services.h"

namespace vantor {

// The share of a definition's second part list that world objects keep (1.0
// keeps every part); a setting of the game.
extern float part_detail_factor;

WorldServices& game_world_services();

}  // namespace vantor
