/*
 * Keeps a set of elements it does not own, with a count beside it that changes only when the set
 * does. The blocking query walks the set itself, while the hide pass walks a copy.
 */
#include "core/element_registry.h"

#include <set>
#include <vector>

namespace vantor {

namespace {

struct Registry {
  std::set<RegisteredElement*> members;
  int32_t member_count = 0;
};

Registry& registry() {
  static Registry r;
  return r;
}

}  // namespace

void element_registry_add(RegisteredElement* element) {
  if (element == nullptr) return;
  Registry& r = registry();
  // insert tells whether the pointer was new, so adding one element twice counts 1.
  if (r.members.insert(element).second) ++r.member_count;
}

void element_registry_remove(RegisteredElement* element) {
  Registry& r = registry();
  if (r.members.erase(element) != 0) --r.member_count;
}

bool element_registry_contains(const RegisteredElement* element) {
  return registry().members.count(const_cast<RegisteredElement*>(element)) != 0;
}

int32_t element_registry_member_count() { return registry().member_count; }

uint8_t element_registry_any_blocking() {
  // registry_blocking must not take its own element out: the erase would invalidate this loop's
  // iterator.
  for (RegisteredElement* e : registry().members)
    if (e->registry_blocking()) return 1;
  return 0;
}

void element_registry_visit_all() {
  // Hiding may take a member out of the set, so the walk runs over a copy.
  const std::vector<RegisteredElement*> copy(registry().members.begin(), registry().members.end());
  for (RegisteredElement* e : copy) e->registry_hide();
}

}  // namespace vantor
