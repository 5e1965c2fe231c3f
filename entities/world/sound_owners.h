// The three owning lists (besides the target list of the players) whose
// members each carry their own sound instance. List 2 holds the gravity
// rings (entities/kinds/gravity_ring.h, `kind5_list`, their `sound`); the
// kinds that file objects in lists 3 and 4 derive them from
// SoundOwningObject. The sound front end pauses and resumes those instances
// with play; the lists are cleared at exit.
#pragma once

#include "entities/world/object_list.h"
#include "entities/world/world_object.h"
#include "sound/frontend/sound_command.h"

namespace vantor {

class SoundOwningObject : public WorldObject {
 public:
  using WorldObject::WorldObject;
  SoundHandle sound_handle = kNullSoundHandle;
};

OwningObjectList& owning_list_2();
OwningObjectList& owning_list_3();
OwningObjectList& owning_list_4();

}  // namespace vantor
