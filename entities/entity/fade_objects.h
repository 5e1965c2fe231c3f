// The fade objects a kill leaves: a plain world object (type 7) that takes
// the victim's place, heading, look and size and then fades and pulses for
// a short time. kill_fade_objects makes them for the victim and for those
// that die with it (a family head's followers, a pair's partner with the
// link between them) and queues the victims. Also the exit-time clears of
// the fade objects, the kind-14 followers and the entities.
#pragma once

#include <cstdint>

#include "entities/entity/entity.h"

namespace vantor {

class FadeObject : public WorldObject {
 public:
  // fade_object_init: a victim's.
  FadeObject(WorldObject* victim, const float tint[4]);
  // The same for a victim with a look (kObjectTouchB): the look's parts are
  // built with the fade's own, the arrays sized once.
  struct LookLater {};
  FadeObject(WorldObject* victim, const float tint[4], LookLater);
  // fade_object_link_init: a link between two points.
  FadeObject(const Vec4* a, const Vec4* b, const float colour[4]);
  // fade_object_destroy.
  ~FadeObject() override;

  // fade_object_update.
  void update() override;
  // The victim's look, as an entity draws it.
  void submit_shapes() override;

  float base_colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  float base_colour_c[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  float base_colour_d[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  float tint[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  float remaining_time = 0.0f;
  uint32_t fade_word = 0;
  int32_t source_type = 0;
  float base_scale[3] = {};
  ObjectListNode fade_node{this};
  // The object's place in fade_walk_order.
  uint32_t fade_slot = 0;
};

OwningObjectList& fade_object_list();
// The same members in the same order, for the per-frame walks.
using FadeWalkOrder = WalkOrder<FadeObject, &FadeObject::fade_slot>;
FadeWalkOrder& fade_walk_order();
// The kind-14 followers of the type-13 heads.
OwningObjectList& type14_list();

FadeObject* fade_object_init(void* storage, WorldObject* victim, const float tint[4]);
FadeObject* fade_object_link_init(void* storage, const Vec4* a, const Vec4* b, const float colour[4]);
void fade_object_update(FadeObject* object);
// The fade objects of a kill; the victims are queued. Nothing for null.
void kill_fade_objects(WorldObject* victim);

void fade_object_list_clear();
void type14_list_clear();
void entity_list_clear();

}  // namespace vantor
