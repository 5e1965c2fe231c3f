// The per-step life of a world object: part spin, the spawn fade, colour
// modes, the kind's own steps and the motion, the play-field surface and
// its boundary, obstacles, target touches, the matrix and everything that
// hangs on it. Main thread only.
#pragma once

#include <cstdint>

#include "entities/world/world_object.h"
#include "entities/world_services.h"

namespace vantor {

class WorldServices;

// What every object of one walk over the world asks the services for: the
// services, the play field and the game mode stay as they are while the
// world's objects step, so a walk asks for each once, when first needed.
struct WorldWalkAnswers {
  WorldServices* services = nullptr;
  ShapedKind* field = nullptr;
  uint32_t mode = 0;
  // Whether the field has a boundary that may keep a circle in (asked with it).
  bool field_bounded = false;
  bool field_known = false;
  bool mode_known = false;
  // Whether the field the frame reads is the one asked here (the walk's own).
  bool frame_field_settled = false;
  // The services' obstacle ring, taken by a walk that asks every answer
  // before its first object.
  ObstacleRing obstacles;
};

// What world_objects_update asks the services once, as it starts: the
// services, the step length and the play field stay as they are while the
// world's objects step, so a kind's own step in the walk reads them here
// rather than asking for each object.
uint64_t world_walk_serial_next();
struct WorldWalkSteady {
  WorldServices* services = nullptr;
  float step = 0.0f;
  ShapedKind* field = nullptr;
  // Which answers these are, told apart from every other set made (none is
  // changed once made): a kind may keep answers of its own worked out from
  // these for as long as the serial is the walk's.
  uint64_t serial = world_walk_serial_next();
};
// The walk's answers while world_objects_update runs; null otherwise.
extern const WorldWalkSteady* world_walk_steady;

// One step of dt seconds.
void world_object_update(WorldObject* object, float dt);
// The same step for one object of a walk, with the walk's answers.
void world_object_update(WorldObject* object, float dt, WorldWalkAnswers& answers);
// The same step for every object of world_walk_order that is neither queued
// nor participant-style, in the order's walk, with one walk's answers.
void world_objects_update(float dt);
// The drawable parts' frames at the object's heading and surface normal:
// with switch 0 each part sits at its part's anchor offset; otherwise at the
// anchor constant along the heading, and is resized from the object's scale.
void object_place_drawables(WorldObject* object, uint8_t anchor_switch);

}  // namespace vantor
