// The props that level scripts place in the play field: solid scenery that
// world objects bump into, each on the program-wide prop_list. So far only
// what the per-object update's obstacle step reads: the collision mode, the
// delay timer that keeps a blinking prop solid, the armed byte that makes a
// participant's contact deadly, the override state and the sphere test.
#pragma once

#include <cstdint>

#include "platform/maths/vector_math.h"

namespace vantor {

class ScriptProp;

// A node of prop_list; the list's head is a node whose owner is null.
struct PropListNode {
  ScriptProp* owner = nullptr;
  PropListNode* next = this;
  PropListNode* previous = this;

  PropListNode() = default;
  explicit PropListNode(ScriptProp* o) : owner(o) {}
  PropListNode(const PropListNode&) = delete;
  PropListNode& operator=(const PropListNode&) = delete;
};

class ScriptProp {
 public:
  // Linked at the tail of prop_list.
  ScriptProp();
  ScriptProp(const ScriptProp&) = delete;
  ScriptProp& operator=(const ScriptProp&) = delete;
  // Unlinks the prop.
  virtual ~ScriptProp();

  // Pushes a touching sphere out of the prop: true with the centre moved and
  // the surface normal written. A bare prop has no shape and touches nothing.
  virtual bool collide_sphere(Vec4* centre, Vec4* normal, float radius) { return false; }
  // True when the prop blocks the segment between the points (the scratch
  // vector takes the meeting point). A bare prop blocks nothing.
  virtual bool segment_test(const Vec4* from, const Vec4* to, Vec4* scratch) { return false; }

  // 0 shown and solid; 1 blinking, solid only while delay_timer is not 0.0;
  // 2 hidden and not solid.
  int32_t mode = 0;
  // 1 kept through a purge and drawn lit; 2 hidden. Participants' defeats
  // set it on every prop.
  int32_t override_state = 0;
  float delay_timer = 0.0f;
  // While set, a participant's contact is a hazard contact.
  uint8_t contact_armed = 0;
  PropListNode list_node{this};
};

// Every live prop in creation order.
PropListNode& prop_list();
// Deletes every prop of the list, reading each next node first (members
// unlink themselves); a node without a prop ends the walk. The caller
// resets the head afterwards.
void obstacle_list_delete_all(PropListNode* list);

// The mode gate of the sphere test: mode 0 tests, mode 1 tests only while
// the delay timer is not 0.0, other modes never touch. Without a test the
// centre and normal are left as they are.
bool prop_collide_sphere(ScriptProp* prop, Vec4* centre, Vec4* normal, float radius);
void prop_set_override_state(ScriptProp* prop, int32_t value);
// Writes the prop's shapes into the world's open batches (the world batch
// fill calls it for every prop). A bare prop has no shape: nothing.
void prop_draw(ScriptProp* prop);

}  // namespace vantor
