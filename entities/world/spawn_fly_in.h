// The spawn piece effect: while a world object with secondary parts spawns,
// those parts fly in as loose pieces from random places around it, turning
// back to rest and taking on its colours as the spawn fade proceeds. Once a
// frame the world update takes the objects the submission queued and hands
// one draw record per piece to the piece draw list. Main thread only.
#pragma once

#include <vector>

#include "entities/world/kind_params.h"
#include "entities/world/world_submit.h"

namespace vantor {

// The entity defaults' piece tuning; null while it does not resolve.
const PieceTuning* params_piece_tuning_get();
// Appends a copy of the record (which may lie in the list itself).
void piece_draw_list_push(std::vector<PieceDrawRecord>* list, const PieceDrawRecord* record);
// Queues the object for this frame's pieces.
void queue_spawn_pieces(WorldObject* object);
// Every queued entry in order (an object queued twice is processed twice;
// its pieces get their random start once), then the queue emptied.
void spawn_piece_update();
// The world update's entry.
void spawn_piece_step();

}  // namespace vantor
