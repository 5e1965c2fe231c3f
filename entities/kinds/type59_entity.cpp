/*
 * Constructing a Type59Entity appends its own link node to one shared list, and destroying it
 * unlinks that node.
 */
#include "entities/kinds/type59_entity.h"

namespace vantor {

OwningObjectList& type59_list() {
  static OwningObjectList list;
  return list;
}

Type59Entity::Type59Entity(const Vec4* position, const char* data_name) : Entity(position, 59, data_name) {
  object_list_append(&type59_list(), &type59_link);
}

Type59Entity::~Type59Entity() { object_list_unlink(&type59_link); }

}  // namespace vantor
