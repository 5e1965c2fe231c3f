// The objects a play owns besides the world objects (the view objects the
// play's scripts and entities make): one global owning list, oldest first.
// An object leaves the list when it is destroyed, so a walk never meets a
// destroyed object and the end of play leaves the list empty.
#pragma once

#include <cstdint>

#include "core/bases/kind_object.h"

namespace vantor {

class PlayOwnedObject : public Destructible {
 public:
  // Appends the object to play_owned_objects.
  PlayOwnedObject();
  // Unlinks it.
  ~PlayOwnedObject() override;

  // Its per-step update (the view object's step).
  virtual void step(float dt) {}

  // The end sequence keeps the objects whose state word is 1.
  int32_t state_word = 0;
  PlayOwnedObject* next = nullptr;
  PlayOwnedObject* prev = nullptr;
};

struct PlayOwnedList {
  PlayOwnedObject* first = nullptr;
  PlayOwnedObject* last = nullptr;
};

extern PlayOwnedList play_owned_objects;

inline bool play_owned_objects_empty() { return play_owned_objects.first == nullptr; }
// Destroys every object, oldest first (each unlinks itself); the list is
// empty afterwards, also for objects made by a destructor on the way.
void play_owned_objects_clear();

}  // namespace vantor
