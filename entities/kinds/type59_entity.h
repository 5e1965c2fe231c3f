// The script-made entities of type number 59 as the shots see them: their
// list, their contact radius and their deflection level. Their set-up and
// behaviour come with their own module; until then the list stays empty.
#pragma once

#include "entities/entity/entity.h"

namespace vantor {

class Type59Entity : public Entity {
 public:
  explicit Type59Entity(const Vec4* position, const char* data_name);
  ~Type59Entity() override;

  ObjectListNode type59_link{this};
  float contact_radius = 0.0f;
  float deflect_level = 0.0f;
  // A kill drops the type's reward only while it is set.
  uint8_t reward_flag = 0;
};

OwningObjectList& type59_list();

}  // namespace vantor
