/*
 * Maps sound ids to their group, event name and repeat interval through fixed id ranges and a
 * table of names built once.
 */
#include "sound/frontend/sound_content.h"

#include <array>
#include <cstdio>

namespace vantor {
namespace {

struct EventNames {
  // Eight chars fit exactly: id 7 gives "sfx_007", seven characters and the terminator.
  std::array<std::array<char, 8>, kSoundIdCount> names{};
  EventNames() {
    for (int32_t id = 0; id < kSoundIdCount; ++id) std::snprintf(names[id].data(), names[id].size(), "sfx_%03d", int(id));
  }
};

const EventNames& event_names() {
  // Built on the first call and never changed, so the returned name pointers stay valid between
  // calls.
  static const EventNames names;
  return names;
}

bool in(int32_t id, int32_t lo, int32_t hi) { return id >= lo && id <= hi; }

}  // namespace

const char* sound_group_for_id(int32_t id) {
  if (in(id, 133, 139) || id == 167 || in(id, 173, 182) || in(id, 189, 196) || id == 199) return kSoundGroupA;
  if (in(id, 25, 53)) return kSoundGroupB;
  return kSoundGroupC;
}

const char* sound_event_name(int32_t id) {
  if (id < 0 || id >= kSoundIdCount) return nullptr;
  return event_names().names[size_t(id)].data();
}

int32_t sound_repeat_interval(int32_t id) {
  // Both ends of a range count: 30 and 32 give 1, while 31 between them gives 8.
  if (in(id, 7, 9) || id == 17 || in(id, 25, 30) || in(id, 32, 36) || in(id, 39, 40) || in(id, 42, 44) ||
      in(id, 48, 53) || id == 57 || in(id, 73, 74) || id == 88 || in(id, 113, 116) || id == 125 || id == 140 ||
      id == 168 || id == 183)
    return 1;
  return 8;
}

}  // namespace vantor
