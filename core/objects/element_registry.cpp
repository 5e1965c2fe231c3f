#include "core/objects/element_registry.h"

#include <set>
#include <vector>

#include "platform/system/exit_table.h"

namespace vantor {

namespace {

struct Registry {
  std::set<RegisteredElement*> members;
  int32_t member_count = 0;
};

// The start-up entry builds it; its exit thunk erases every member and
// frees the set.
constinit FirstUseObject<Registry> g_registry("element_registry");

Registry& registry() { return g_registry.get(); }

}  // namespace

void element_registry_add(RegisteredElement* element) {
  if (element == nullptr) return;
  Registry& r = registry();
  if (r.members.insert(element).second) ++r.member_count;
}

void element_registry_init() { (void)registry(); }

// An element destroyed after the registry's release has nothing to leave.
void element_registry_remove(RegisteredElement* element) {
  Registry* r = g_registry.peek();
  if (r != nullptr && r->members.erase(element) != 0) --r->member_count;
}

bool element_registry_contains(const RegisteredElement* element) {
  const Registry* r = g_registry.peek();
  return r != nullptr && r->members.count(const_cast<RegisteredElement*>(element)) != 0;
}

int32_t element_registry_member_count() {
  const Registry* r = g_registry.peek();
  return r != nullptr ? r->member_count : 0;
}

uint8_t element_registry_any_blocking() {
  const Registry* r = g_registry.peek();
  if (r == nullptr) return 0;
  for (RegisteredElement* e : r->members)
    if (e->registry_blocking()) return 1;
  return 0;
}

void element_registry_visit_all() {
  const Registry* r = g_registry.peek();
  if (r == nullptr) return;
  // Hiding may take a member out of the set, so the walk runs over a copy.
  const std::vector<RegisteredElement*> copy(r->members.begin(), r->members.end());
  for (RegisteredElement* e : copy) e->registry_hide();
}

}  // namespace vantor
