#include "entities/large_world_object.h"

#include <new>

namespace vantor {

EntityGridCell* large_object_grid = nullptr;

OwningObjectList& large_object_list() {
  static OwningObjectList list;
  return list;
}

OwningObjectList& kind43_list() {
  static OwningObjectList list;
  return list;
}

LargeWorldObject::LargeWorldObject(const Vec4* position, const Vec4* base_velocity, const Vec4* launch,
                                   int32_t variant_number, int32_t colour_number, float launch_speed)
    : WorldObject(position, 5, "shot") {
  (void)base_velocity;
  (void)launch;
  (void)colour_number;
  variant = variant_number;
  speed = launch_speed;
  object_list_append(&large_object_list(), &object_link);
}

LargeWorldObject::~LargeWorldObject() {
  object_list_unlink(&cell_link);
  object_list_unlink(&object_link);
}

void LargeWorldObject::submit_shapes() {}
void LargeWorldObject::prepare_draw(const Mat44*) {}
void LargeWorldObject::update() {}
void LargeWorldObject::update_after_move() {}
void LargeWorldObject::on_contact(const Vec4*) {}
void LargeWorldObject::set_attachment(const AttachmentParams&) {}
void LargeWorldObject::trigger() {}
void LargeWorldObject::collide(WorldObject*) {}

LargeWorldObject* large_world_object_init(void* storage, const Vec4* position, const Vec4* base_velocity,
                                          const Vec4* launch, int32_t variant, int32_t colour_number,
                                          float speed) {
  return new (storage) LargeWorldObject(position, base_velocity, launch, variant, colour_number, speed);
}

void large_world_object_delete(LargeWorldObject* object, uint32_t flags) { world_object_delete(object, flags); }
void large_object_grid_prepare() {}
void large_objects_step() {}
void large_object_share(LargeWorldObject*, Participant*, uint32_t) {}
void large_object_send_touch(LargeWorldObject*, Participant*) {}
void large_object_proximity_step(LargeWorldObject*) {}
LargeWorldObject* large_object_find_best_near(const Vec4*, float) { return nullptr; }
void large_world_object_draw(LargeWorldObject*) {}
void large_object_set_colour(LargeWorldObject*, const float*) {}
void large_object_set_effect(LargeWorldObject*, const AttachmentParams&) {}
int32_t large_object_controlled_here(const LargeWorldObject*) { return 1; }
int32_t large_object_is_stopped(const LargeWorldObject* object) { return object->stopped; }
void projectile_list_clear() {}
void kind43_list_clear() {}

}  // namespace vantor
