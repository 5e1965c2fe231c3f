#include "entities/world/world_object.h"

#include <cmath>

#include "core/shaped_kind.h"
#include "entities/world/constants.h"

namespace vantor {

namespace wc = world_constants;

void owning_list_clear(OwningObjectList* list) {
  ObjectListNode* node = list->next;
  while (node->owner) {
    ObjectListNode* next = node->next;  // the destructor unlinks node
    world_object_delete(node->owner, 1);
    node = next;
  }
  list->next = list;
  list->previous = list;
}

OwningObjectList& world_object_list() {
  static OwningObjectList list;
  return list;
}

void world_object_list_clear() { owning_list_clear(&world_object_list()); }

WorldObject::WorldObject(const Vec4* start, int32_t type, const char* name)
    : base_radius(wc::kDefaultBaseRadius), kind_value(wc::kDefaultKindValue), type_number(type), definition_name(name) {
  mat44_identity(&local_matrix);
  position = Vec4{start->x, start->y, start->z, 1.0f};
  previous_position = position;
  object_list_append(&world_object_list(), &list_node);
  // The start heading: perpendicular to the surface normal here.
  Vec4 n{};
  if (ShapedKind* field = play_field_shape.get()) field->normal_at(&n, &position, &surface_index);
  if (std::fabs(n.z - n.y) > std::fabs(n.x - n.z)) {
    direction = Vec4{0.0f, n.z, -n.y, 0.0f};
  } else {
    direction = Vec4{-n.z, 0.0f, n.x, 0.0f};
  }
  const float length =
      std::sqrt(std::fma(direction.z, direction.z, std::fma(direction.y, direction.y, direction.x * direction.x)));
  if (length > wc::kNormalizeThreshold) {
    const float inverse = 1.0f / length;
    direction.x *= inverse;
    direction.y *= inverse;
    direction.z *= inverse;
  }
  // A player keeps the identity until its first update.
  if (type_number != 1) orientation_from_direction(&local_matrix, &position, &direction, &surface_index);
}

WorldObject::~WorldObject() { object_list_unlink(&list_node); }

void world_object_delete(WorldObject* object, uint32_t flags) {
  if (flags & 1) {
    delete object;
    return;
  }
  object->~WorldObject();
}

Mat44* object_world_matrix_build(Mat44* result, WorldObject* object) {
  orientation_from_direction(result, &object->position, &object->direction, &object->surface_index);
  return result;
}

}  // namespace vantor
