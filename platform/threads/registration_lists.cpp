/*
 * Keeps two global lists of borrowed entry pointers; adding appends without a duplicate check, and
 * a flush writes through each stored pointer, so an entry must outlive its listing.
 */
#include "platform/threads/registration_lists.h"

namespace vantor {

RegistrationList registration_lists[kRegistrationListCount];

void registration_list_add(int list, RegistrationEntry* entry) {
  if (list < 0 || list >= kRegistrationListCount || entry == nullptr) return;
  registration_lists[list].entries.push_back(entry);
}

void registration_lists_flush(uint8_t remove) {
  for (RegistrationList& list : registration_lists) {
    if (remove == 0) {
      for (RegistrationEntry* e : list.entries) e->dropped = 1;
      continue;
    }
    while (!list.entries.empty()) {
      // Marked first, since pop_back discards the pointer.
      list.entries.back()->dropped = 1;
      list.entries.pop_back();
    }
  }
}

}  // namespace vantor
