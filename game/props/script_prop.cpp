#include "game/props/script_prop.h"

namespace vantor {

PropListNode& prop_list() {
  static PropListNode list;
  return list;
}

void obstacle_list_delete_all(PropListNode* list) {
  PropListNode* node = list->next;
  while (node->owner) {
    PropListNode* next = node->next;
    delete node->owner;
    node = next;
  }
}

ScriptProp::ScriptProp() {
  PropListNode& list = prop_list();
  list_node.next = &list;
  list_node.previous = list.previous;
  list.previous->next = &list_node;
  list.previous = &list_node;
}

ScriptProp::~ScriptProp() {
  list_node.next->previous = list_node.previous;
  list_node.previous->next = list_node.next;
  list_node.next = &list_node;
  list_node.previous = &list_node;
}

bool prop_collide_sphere(ScriptProp* prop, Vec4* centre, Vec4* normal, float radius) {
  switch (prop->mode) {
    case 0: return prop->collide_sphere(centre, normal, radius);
    // A NaN timer counts as running.
    case 1: return prop->delay_timer == 0.0f ? false : prop->collide_sphere(centre, normal, radius);
    default: return false;
  }
}

void prop_set_override_state(ScriptProp* prop, int32_t value) { prop->override_state = value; }

void prop_draw(ScriptProp*) {}

}  // namespace vantor
