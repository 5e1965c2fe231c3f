#include "entities/world/world_object.h"

#include <cmath>
#include <cstring>
#include <new>

#include "core/objects/hashes.h"
#include "core/bases/object_definition.h"
#include "core/bases/shaped_kind.h"
#include "entities/world/constants.h"
#include "entities/world/definition_binding.h"
#include "entities/world/field_settle.h"
#include "entities/world/world_helpers.h"
#include "entities/world/world_matrix.h"
#include "platform/maths/orientation_frame.h"
#include "entities/world_services.h"
#include "render/api/render_objects.h"
#include "render/api/scene_view.h"
#include "render/resources/shape_instance.h"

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

WorldWalkOrder& world_walk_order() {
  // Never destroyed: objects may still leave during the exit-time clears.
  static WorldWalkOrder& order = *new WorldWalkOrder;
  return order;
}

void world_object_list_clear() { owning_list_clear(&world_object_list()); }

bool world_object_listed(const WorldObject* object) {
  if (!object) return false;
  for (ObjectListNode* n = world_object_list().next; n->owner; n = n->next)
    if (n->owner == object) return true;
  return false;
}

void object_part_init(ObjectPart* part) {
  mat44_identity(&part->spin_matrix);
  part->piece_position = Vec4{};
  part->piece_start = Vec4{};
  part->spin_axis = Vec4{};
  part->piece_axis = Vec4{};
  part->spin_angle = 0.0f;
  part->piece_spin = 0.0f;
  part->spin_rate = 0.0f;
  part->part_float = 0.0f;
  part->definition_part = nullptr;
  part->part_words[0] = part->part_words[1] = 0;
  part->own_colour_c = 0;
  part->own_colour_d = 0;
  part->part_visible = 1;
  part->spinning = 0;
  for (int i = 0; i < 4; ++i) part->part_colour_c[i] = part->part_colour_d[i] = 1.0f;
  part->part_word = -1;
}

namespace {
// The kept answer when it is for this field, position and hint.
bool object_field_normal_kept(const WorldObject* object, const ShapedKind* field, Vec4* out) {
  if (!object_field_normal_holds(object, field)) return false;
  *out = object->field_normal;
  return true;
}
}  // namespace

[[gnu::noinline]] Mat44* object_world_matrix_asked(Mat44* result, WorldObject* object) {
  orientation_from_direction(result, &object->position, &object->direction, &object->surface_index);
  return result;
}

namespace {

// The body of both constructors: the plain one's, and one with the parts
// left for later and maybe the frame.
template <bool kPartsLater>
[[gnu::always_inline]] inline void world_object_start(WorldObject* o, const Vec4* start, bool frame_later) {
  // Position and the construction values; the transform comes last.
  o->position = Vec4{start->x, start->y, start->z, 1.0f};
  o->previous_position = o->position;
  // Newest member of the world-object list.
  object_list_append(&world_object_list(), &o->list_node);
  world_walk_order().add(o);
  // The name's hash is taken by the definition's lookup below (0 for none).
  // The start heading: perpendicular to the surface normal here.
  Vec4 n{};
  ShapedKind* field = world_services().play_field_shape();
  const Vec4 asked = o->position;
  if (field) {
    field->surface_normal_at(&n, &asked, &o->surface_index);
    o->field_normal_at = asked;
    o->field_normal = n;
    o->field_normal_hint = o->surface_index;
    o->field_normal_serial = field->shape_serial;
  }
  Vec4& direction = o->direction;
  if (std::fabs(n.z - n.y) > std::fabs(n.x - n.z)) direction = Vec4{0.0f, n.z, -n.y, 0.0f};
  else direction = Vec4{-n.z, 0.0f, n.x, 0.0f};
  const float len = std::sqrt(std::fma(direction.z, direction.z, std::fma(direction.y, direction.y,
                                                                          direction.x * direction.x)));
  if (len > wc::kNormalizeThreshold) {
    const float inv = 1.0f / len;
    direction.x *= inv;
    direction.y *= inv;
    direction.z *= inv;
  }
  if (kPartsLater) o->definition = definition_lookup(o);
  else object_bind_definition(o, o->definition_name);
  // A player keeps the identity until its first update; every other object's
  // frame is written whole here, and nothing above reads it. The frame of the
  // registered field asks it what was just asked, unless the binding moved
  // the object or its hint. The frame asked otherwise may move the hint, so
  // it is asked even when the frame is written again later.
  if (o->type_number != 1) {
    if (field != nullptr && static_cast<ShapeVectorSource*>(field) == play_field_shape_registered() &&
        object_field_normal_holds(o, field)) {
      if (!(kPartsLater && frame_later))
        orientation_from_normal(&o->local_matrix, &o->position, &direction, &o->field_normal);
    } else {
      orientation_from_direction(&o->local_matrix, &o->position, &direction, &o->surface_index);
    }
  } else {
    mat44_identity(&o->local_matrix);
  }
  // What the first definition leaves of the second list, its parts built
  // now or later.
  if (kPartsLater)
    o->no_secondary_parts = o->definition && !o->definition->tagged_parts.empty() ? 0 : 1;
  else
    o->no_secondary_parts = o->secondary_parts.empty() ? 1 : 0;
}

}  // namespace

WorldObject::WorldObject(const Vec4* start, int32_t type, const char* name)
    : type_number(type),
      base_radius(wc::kDefaultBaseRadius),
      kind_value(wc::kDefaultKindValue),
      definition_name(name) {
  world_object_start<false>(this, start, false);
}

WorldObject::WorldObject(const Vec4* start, int32_t type, const char* name, PartsLater later)
    : type_number(type),
      base_radius(wc::kDefaultBaseRadius),
      kind_value(wc::kDefaultKindValue),
      definition_name(name) {
  world_object_start<true>(this, start, later.frame);
}

WorldObject::~WorldObject() {
  for (RenderObject* part : drawable_parts) render_object_schedule_removal(part);
  strip_release(&attachment, false);
  for (ShapeInstance*& entry : render_entries) {
    scene_view_detach(scene_view(), entry);
    if (entry) {
      shape_instance_release(entry);
      delete entry;
      entry = nullptr;
    }
  }
  render_entries.clear();
  decltype(drawable_parts)().swap(drawable_parts);
  ObjectPartArray().swap(secondary_parts);
  ObjectPartArray().swap(primary_parts);
  decltype(render_entries)().swap(render_entries);
  object_list_unlink(&list_node);
  world_walk_order().remove(this);
}

WorldObject* world_object_init(void* storage, const Vec4* start, int32_t type, const char* name) {
  return new (storage) WorldObject(start, type, name);
}

void world_object_delete(WorldObject* object, uint32_t flags) {
  if (flags & 1) {
    delete object;
    return;
  }
  object->~WorldObject();
}

Vec4* object_field_normal(Vec4* out, WorldObject* object, ShapedKind* field) {
  if (object_field_normal_kept(object, field, out)) return out;
  const Vec4 at = object->position;
  field->surface_normal_at(out, &at, &object->surface_index);
  object->field_settle_still = 0;
  object->field_normal_at = at;
  object->field_normal = *out;
  object->field_normal_hint = object->surface_index;
  object->field_normal_serial = field->shape_serial;
  return out;
}

// A body at rest asks again what its last settle answered, at the same
// position (tested by the caller) and hint: the field said the answer would
// be the same.
[[gnu::noinline]] bool object_field_settle_unmoved(WorldObject* object, ShapedKind* field) {
  if (object->field_normal_serial != field->shape_serial || object->field_normal_hint != object->surface_index)
    return false;
  object->surface_normal = object->field_normal;
  return field->settle_unmoved(&object->direction, &object->velocity, &object->field_normal);
}

void object_field_settle(WorldObject* object, ShapedKind* field) { object_field_settle_in_line(object, field); }

Mat44* object_world_matrix_build(Mat44* result, WorldObject* object) {
  return object_world_matrix_build_in_line(result, object);
}

Mat44* WorldObject::compute_matrix(Mat44* result) { return object_world_matrix_build_in_line(result, this); }

void WorldObject::set_attachment(const AttachmentParams& params) { object_set_attachment(this, params); }

}  // namespace vantor
