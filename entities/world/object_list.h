// The intrusive lists of world objects: every member carries a node {owner,
// next, previous}; a list's head is a node whose owner is 0. New nodes go in
// before the head, so walks from the head's next node visit the oldest member
// first and end at the head. A node in no list points to itself.
#pragma once

namespace vantor {

class WorldObject;

struct ObjectListNode {
  WorldObject* owner = nullptr;
  ObjectListNode* next = this;
  ObjectListNode* previous = this;

  ObjectListNode() = default;
  explicit ObjectListNode(WorldObject* o) : owner(o) {}
  ObjectListNode(const ObjectListNode&) = delete;
  ObjectListNode& operator=(const ObjectListNode&) = delete;
};

// The head of a global list; its owner stays 0.
using OwningObjectList = ObjectListNode;

inline bool object_list_empty(const OwningObjectList& list) { return list.next == &list; }

// Appends the node as the newest member of the list.
inline void object_list_append(OwningObjectList* list, ObjectListNode* node) {
  node->next = list;
  node->previous = list->previous;
  list->previous->next = node;
  list->previous = node;
}

// Joins the node's neighbours and makes it point to itself.
inline void object_list_unlink(ObjectListNode* node) {
  node->next->previous = node->previous;
  node->previous->next = node->next;
  node->next = node;
  node->previous = node;
}

// The exit-time clear of a global owning list: every member's deleting
// destructor runs with flag 1, the next node read before each call; then the
// head points to itself.
void owning_list_clear(OwningObjectList* list);

}  // namespace vantor
