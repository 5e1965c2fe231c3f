// The teleporter pad (type number 60): scripts place pads one at a time and
// link one pad to another by their serials (one way). A participant that
// touches an active, linked pad is carried to its partner, its heading and
// motion turned by the pads' relative orientation; the partner then keeps
// it as its arrival and stays disarmed until the participant has moved
// clear for the re-arm delay. Every pad is on teleporter_list.
#pragma once

#include <cstdint>

#include "entities/entity/entity.h"

namespace vantor {

class Teleporter : public Entity {
 public:
  // teleporter_setup.
  explicit Teleporter(const Vec4* position);
  ~Teleporter() override;

  // teleporter_update.
  void update() override;
  // teleporter_draw.
  void prepare_draw(const Mat44* local) override;
  void submit_shapes() override;

  ObjectListNode kind_node{this};
  int32_t serial = 0;
  Teleporter* partner = nullptr;
  uint8_t active = 0;
  WorldObject* arrival = nullptr;
  float cooldown = 0.0f;
  float pulse_time = 1.0f;
};

OwningObjectList& teleporter_list();
extern int32_t teleporter_serial_counter;
// The pad with the serial; null when none has it.
Teleporter* teleporter_find_by_serial(int32_t serial);
// Links pad a to pad b (one way), or unlinks it when no pad has serial b;
// false when pad a is missing.
bool teleporter_link(int32_t a, int32_t b);
// Deletes every pad (exit time).
void teleporter_list_clear();
// Forgets a participant that goes: no pad keeps it as its arrival.
void teleporters_forget(const WorldObject* object);

}  // namespace vantor
