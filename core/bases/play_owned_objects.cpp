/*
 * Keeps the play's objects on an intrusive doubly linked list that construction appends to and
 * destruction unlinks from.
 */
#include "core/bases/play_owned_objects.h"

namespace vantor {

PlayOwnedList play_owned_objects;

PlayOwnedObject::PlayOwnedObject() {
  prev = play_owned_objects.last;
  if (prev) prev->next = this;
  else play_owned_objects.first = this;
  play_owned_objects.last = this;
}

PlayOwnedObject::~PlayOwnedObject() {
  // Where there is no neighbour, an end of the list moves only if it names this object.
  if (prev) prev->next = next;
  else if (play_owned_objects.first == this) play_owned_objects.first = next;
  if (next) next->prev = prev;
  else if (play_owned_objects.last == this) play_owned_objects.last = prev;
  next = prev = nullptr;
}

// The head is read afresh each round because a destructor may add or remove objects. The loop ends
// because each delete unlinks its object.
void play_owned_objects_clear() {
  while (PlayOwnedObject* object = play_owned_objects.first) delete object;
}

}  // namespace vantor
