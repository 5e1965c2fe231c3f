/*
 * Destroys a kind object together with the one object it owns.
 */
#include "core/bases/kind_object.h"

namespace vantor {

KindObject::~KindObject() {
  Destructible* o = owned;
  // Cleared before the delete, so the owned object's destructor finds no pointer to itself here.
  owned = nullptr;
  delete o;
}

}  // namespace vantor
