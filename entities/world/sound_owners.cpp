/*
 * Each list is a function-local static, built on its first call and shared by every caller.
 */
#include "entities/world/sound_owners.h"

namespace vantor {

OwningObjectList& owning_list_2() {
  static OwningObjectList list;
  return list;
}

OwningObjectList& owning_list_3() {
  static OwningObjectList list;
  return list;
}

OwningObjectList& owning_list_4() {
  static OwningObjectList list;
  return list;
}

}  // namespace vantor
