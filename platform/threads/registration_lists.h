// The platform layer's two registration lists. Entries are owned by whoever
// registered them; a flush marks them dropped and may take them out.
#pragma once

#include <cstdint>
#include <vector>

namespace vantor {

struct RegistrationEntry {
  uint8_t dropped = 0;
};

inline constexpr int kRegistrationListCount = 2;

struct RegistrationList {
  std::vector<RegistrationEntry*> entries;
};

extern RegistrationList registration_lists[kRegistrationListCount];

// Appends to list 0 or 1; other numbers and null entries are ignored.
void registration_list_add(int list, RegistrationEntry* entry);
// remove 0: every entry of both lists is marked dropped and stays listed.
// Otherwise each list is emptied from its last entry on, each entry marked
// dropped as it goes.
void registration_lists_flush(uint8_t remove);

}  // namespace vantor
