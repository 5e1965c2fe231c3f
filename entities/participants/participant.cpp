#include "entities/participants/participant.h"

#include "core/object_flags.h"

namespace vantor {

float world_time_scale = 1.0f;

void participant_hazard_contact(WorldObject* participant, const Vec4*, ScriptProp*) {
  const HitRecord record{nullptr, nullptr, 2, 0};
  participant->kill(&record);
}

OwningObjectList& target_list() {
  static OwningObjectList list;
  return list;
}

Participant::Participant(const Vec4* position, const char* data_name) : Entity(position, 1, data_name) {
  object_list_append(&target_list(), &target_link);
}

Participant::~Participant() { object_list_unlink(&target_link); }

WorldObject* target_find_nearest(const WorldObject* seeker, bool require_local) {
  WorldObject* best = nullptr;
  float best_distance = 0.0f;
  const OwningObjectList& list = target_list();
  for (const ObjectListNode* node = list.next; node->owner; node = node->next) {
    auto* p = static_cast<Participant*>(node->owner);
    if (p->flags & kObjectQueued) continue;
    if (require_local && !object_flag_bit11(&p->shared)) continue;
    if (p->timers.slots[kFreezeTimerSlot] > 0.0f) continue;
    if (p == seeker) continue;
    const float dx = p->position.x - seeker->position.x, dy = p->position.y - seeker->position.y,
                dz = p->position.z - seeker->position.z, dw = p->position.w - seeker->position.w;
    const float distance = dx * dx + dy * dy + dz * dz + dw * dw;
    if (!best || best_distance > distance) {
      best = p;
      best_distance = distance;
    }
  }
  return best;
}

}  // namespace vantor
