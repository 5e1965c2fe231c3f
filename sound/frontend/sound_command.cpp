/*
 * Walks buffers of back-to-back sound command records, whose kinds differ in size. Each step reads
 * the code at the current offset, lets sound_command_visit pick the matching type, and moves on by
 * that type's size. Copied records are separate objects, so source and destination each need their
 * own sound_commands_destroy.
 */
#include "sound/frontend/sound_command.h"

#include <cstring>
#include <new>

namespace vantor {

namespace {

// With an alignment of 8, a record of a code and a handle has 12 bytes of data but takes 16, so
// the next one starts aligned.
template <uint32_t N>
constexpr bool aligned_kind() {
  return sizeof(SoundCommandOf<N>) % kSoundCommandAlign == 0 && alignof(SoundCommandOf<N>) <= kSoundCommandAlign;
}
static_assert(aligned_kind<1>() && aligned_kind<3>() && aligned_kind<4>() && aligned_kind<5>() &&
              aligned_kind<11>() && aligned_kind<12>() && aligned_kind<23>() && aligned_kind<27>());

}  // namespace

size_t sound_command_size(uint32_t code) {
  size_t size = 0;
  sound_command_visit(code, [&]<uint32_t N>() { size = sizeof(SoundCommandOf<N>); });
  return size;
}

uint32_t sound_command_code(const void* record) {
  uint32_t code = 0;
  std::memcpy(&code, record, sizeof code);
  return code;
}

void sound_commands_copy(SoundLayerBase*, uint8_t* destination, const uint8_t* source, uint64_t count) {
  uint64_t walked = 0;
  while (walked < count) {
    const uint8_t* from = source + walked;
    uint8_t* to = destination + walked;
    size_t size = 0;
    const bool known = sound_command_visit(sound_command_code(from), [&]<uint32_t N>() {
      using Record = SoundCommandOf<N>;
      // Copy-constructed because some kinds hold a std::string, which a byte copy would leave
      // sharing storage. Nothing already at the destination is destroyed first.
      new (to) Record(*std::launder(reinterpret_cast<const Record*>(from)));
      size = sizeof(Record);
    });
    // Only a damaged buffer holds an unknown code: nothing past it is a record.
    if (!known) break;
    walked += size;
  }
}

void sound_commands_destroy(SoundLayerBase*, uint8_t* block, uint64_t& used) {
  uint64_t walked = 0;
  while (walked < used) {
    uint8_t* at = block + walked;
    size_t size = 0;
    const bool known = sound_command_visit(sound_command_code(at), [&]<uint32_t N>() {
      using Record = SoundCommandOf<N>;
      std::launder(reinterpret_cast<Record*>(at))->~Record();
      size = sizeof(Record);
    });
    if (!known) break;
    walked += size;
  }
  // Keeps a second call from destroying the same records again.
  used = 0;
}

}  // namespace vantor
