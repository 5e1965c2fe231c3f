// Drawing one world object for the frame: its visible parts as instances of
// their parts' models, then its outline as segment pairs.
// Main thread, in the draw; keeps no state between frames.
#pragma once

#include <cstdint>

#include "entities/world/kind_params.h"
#include "entities/world/world_object.h"

namespace vantor {

struct InstanceRecord;

// Nothing while draw_disabled is set, while the kind parameters do not
// resolve, or while a spawning object has secondary parts (the spawn pieces
// show it then), or when no PieceDrawParams record is found.
void entity_submit_shapes(WorldObject* object);
// While one stands, entity_submit_shapes takes each kind's record and its
// PieceDrawParams as they resolved for the kind's first object, instead of
// finding them for every object: for a draw walk, in which no data loads or
// goes. Main thread; nests.
class EntityDrawWalk {
 public:
  EntityDrawWalk();
  ~EntityDrawWalk();
  EntityDrawWalk(const EntityDrawWalk&) = delete;
  EntityDrawWalk& operator=(const EntityDrawWalk&) = delete;

 private:
  bool outer_active_;
};
// The kind record's PieceDrawParams, else the entity defaults' one; null
// when neither resolves.
const PieceDrawParams* piece_draw_params_find(const KindParamRecord* kind_record);
// The entity defaults' PieceDrawParams; null when the defaults or the record
// do not resolve.
const PieceDrawParams* piece_draw_params_default();
// The instance record of one of the object's parts as the plain drawing
// makes it: its colours (faded while the object spawns) and its matrix.
void entity_part_record(const WorldObject* object, const ObjectPart& part, const PieceDrawParams* draw,
                        InstanceRecord* out);
// One part of an object's model into its part's instance set, the record
// tagged with the kind record; a part whose model is not registered is not
// drawn.
void model_instance_submit(const KindParamRecord* kind_record, const ObjectPart& part, InstanceRecord* record);

// A six-field record of the drawing's operation tables.
struct SmallRecord {
  uint32_t word_a;
  uint8_t byte_a;
  float value;
  uint32_t words[3];
};
// u32 0, byte 0, 0.0 and three u32 0.
void small_record_reset(SmallRecord* record);

}  // namespace vantor
