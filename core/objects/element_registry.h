// The program-wide registry of open notices: a set ordered by address
// that the game asks whether any member holds play, and that hides every
// member before a pop-up replaces them. Members add and remove themselves;
// the registry never owns them. Main thread only.
#pragma once

#include <cstdint>

namespace vantor {

// What the registry asks of a member.
class RegisteredElement {
 public:
  virtual ~RegisteredElement() = default;
  // Whether the member holds play and input now.
  virtual bool registry_blocking() = 0;
  // Marks the member's state and hides it. A member may leave the registry here.
  virtual void registry_hide() = 0;
};

// Nothing for a member or null; member_count follows.
// Start-up: the empty set and its exit thunk.
void element_registry_init();
void element_registry_add(RegisteredElement* element);
// Nothing for a non-member.
void element_registry_remove(RegisteredElement* element);
bool element_registry_contains(const RegisteredElement* element);
int32_t element_registry_member_count();
// Asks the members in set order; the first that blocks ends the walk with 1.
uint8_t element_registry_any_blocking();
// Hides every member registered when the walk starts, also those that leave
// on the way.
void element_registry_visit_all();

}  // namespace vantor
