// The records game code posts to the sound worker: 27 kinds, each a small
// structure whose first word is its code. Records lie back to back in the
// layer's command buffers; the walkers below copy and destroy them by kind.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

namespace vantor {

// Names an object of one of the layer's tables: the serial it was created
// with and its slot. Slot -1 names nothing.
struct SoundHandle {
  uint32_t serial = 0;
  int32_t slot = -1;
};
inline constexpr SoundHandle kNullSoundHandle{0, -1};
inline bool sound_handle_valid(const SoundHandle& h) { return h.slot >= 0; }
inline bool operator==(const SoundHandle& a, const SoundHandle& b) {
  return a.serial == b.serial && a.slot == b.slot;
}

// Every kind's size is a multiple of this, so each record starts aligned.
inline constexpr size_t kSoundCommandAlign = alignof(std::string) > 8 ? alignof(std::string) : 8;

template <uint32_t N>
struct alignas(kSoundCommandAlign) SoundTargetCommand {
  uint32_t code = N;
  SoundHandle target{};
};

template <uint32_t N>
struct alignas(kSoundCommandAlign) SoundTargetValueFlagCommand {
  uint32_t code = N;
  SoundHandle target{};
  float value = 0.0f;
  uint8_t flag = 0;
};

template <uint32_t N>
struct alignas(kSoundCommandAlign) SoundTargetNameValueCommand {
  uint32_t code = N;
  SoundHandle target{};
  std::string name;
  float value = 0.0f;
};

template <uint32_t N>
struct alignas(kSoundCommandAlign) SoundTargetVectorsCommand {
  uint32_t code = N;
  SoundHandle target{};
  float vec_a[4] = {};
  float vec_b[4] = {};
};

template <uint32_t N>
struct alignas(kSoundCommandAlign) SoundTargetValueCommand {
  uint32_t code = N;
  SoundHandle target{};
  float value = 0.0f;
};

template <uint32_t N>
struct alignas(kSoundCommandAlign) SoundTargetNameCommand {
  uint32_t code = N;
  SoundHandle target{};
  std::string name;
};

// Place a listener: row 1 up, row 2 forward, row 3 position.
struct alignas(kSoundCommandAlign) SoundCommand1 {
  uint32_t code = 1;
  SoundHandle target{};
  float transform[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  float velocity[4] = {};
};
using SoundCommand2 = SoundTargetCommand<2>;  // close a listener
// Set a category's volume; a non-zero flag also ends its fade.
struct alignas(kSoundCommandAlign) SoundCommand3 {
  uint32_t code = 3;
  std::string name;
  float value = 0.0f;
  uint8_t flag = 0;
};
// Fade a category: value the rate, value2 the target.
struct alignas(kSoundCommandAlign) SoundCommand4 {
  uint32_t code = 4;
  std::string name;
  float value = 0.0f;
  float value2 = 0.0f;
};
// Kinds 5 and 6 are never posted; the walkers still step over them.
struct alignas(kSoundCommandAlign) SoundCommand5 {
  uint32_t code = 5;
  uint32_t words[20] = {};
};
struct alignas(kSoundCommandAlign) SoundCommand6 {
  uint32_t code = 6;
  std::string name;
};
using SoundCommand7 = SoundTargetCommand<7>;             // release an instance
using SoundCommand8 = SoundTargetValueFlagCommand<8>;    // play: fade-in time, from silence
using SoundCommand9 = SoundTargetValueFlagCommand<9>;    // stop: fade-out time, release
struct alignas(kSoundCommandAlign) SoundCommand10 {      // pause or resume an instance
  uint32_t code = 10;
  SoundHandle target{};
  uint8_t flag = 0;
};
using SoundCommand11 = SoundTargetNameValueCommand<11>;  // instance parameter by name
using SoundCommand12 = SoundTargetVectorsCommand<12>;    // position an instance
using SoundCommand13 = SoundTargetValueCommand<13>;      // instance property
using SoundCommand14 = SoundTargetNameCommand<14>;       // trigger an instance parameter
using SoundCommand15 = SoundTargetCommand<15>;           // release an emitter
using SoundCommand16 = SoundTargetCommand<16>;           // play an emitter
using SoundCommand17 = SoundTargetNameValueCommand<17>;  // emitter parameter by name
using SoundCommand18 = SoundTargetVectorsCommand<18>;    // position an emitter
using SoundCommand19 = SoundTargetValueCommand<19>;      // emitter property
using SoundCommand20 = SoundTargetCommand<20>;           // close a project reference
using SoundCommand21 = SoundTargetNameCommand<21>;       // keep a group
using SoundCommand22 = SoundTargetNameCommand<22>;       // release a kept group
struct alignas(kSoundCommandAlign) SoundCommand23 {      // one-shot event of a kept group
  uint32_t code = 23;
  SoundHandle target{};
  std::string name;
  std::string name2;
};
using SoundCommand24 = SoundTargetCommand<24>;  // release a music cue
using SoundCommand25 = SoundTargetCommand<25>;  // start a music cue
using SoundCommand26 = SoundTargetCommand<26>;  // stop a music cue
struct alignas(kSoundCommandAlign) SoundCommand27 {  // music parameter by name
  uint32_t code = 27;
  std::string name;
  float value = 0.0f;
};

template <uint32_t N>
struct SoundCommandKind;
#define VANTOR_SOUND_COMMAND_KIND(N) \
  template <>                        \
  struct SoundCommandKind<N> {       \
    using type = SoundCommand##N;    \
  };
VANTOR_SOUND_COMMAND_KIND(1)
VANTOR_SOUND_COMMAND_KIND(2)
VANTOR_SOUND_COMMAND_KIND(3)
VANTOR_SOUND_COMMAND_KIND(4)
VANTOR_SOUND_COMMAND_KIND(5)
VANTOR_SOUND_COMMAND_KIND(6)
VANTOR_SOUND_COMMAND_KIND(7)
VANTOR_SOUND_COMMAND_KIND(8)
VANTOR_SOUND_COMMAND_KIND(9)
VANTOR_SOUND_COMMAND_KIND(10)
VANTOR_SOUND_COMMAND_KIND(11)
VANTOR_SOUND_COMMAND_KIND(12)
VANTOR_SOUND_COMMAND_KIND(13)
VANTOR_SOUND_COMMAND_KIND(14)
VANTOR_SOUND_COMMAND_KIND(15)
VANTOR_SOUND_COMMAND_KIND(16)
VANTOR_SOUND_COMMAND_KIND(17)
VANTOR_SOUND_COMMAND_KIND(18)
VANTOR_SOUND_COMMAND_KIND(19)
VANTOR_SOUND_COMMAND_KIND(20)
VANTOR_SOUND_COMMAND_KIND(21)
VANTOR_SOUND_COMMAND_KIND(22)
VANTOR_SOUND_COMMAND_KIND(23)
VANTOR_SOUND_COMMAND_KIND(24)
VANTOR_SOUND_COMMAND_KIND(25)
VANTOR_SOUND_COMMAND_KIND(26)
VANTOR_SOUND_COMMAND_KIND(27)
#undef VANTOR_SOUND_COMMAND_KIND

template <uint32_t N>
using SoundCommandOf = typename SoundCommandKind<N>::type;

constexpr uint32_t kSoundCommandFirst = 1;
constexpr uint32_t kSoundCommandLast = 27;

// Calls f.template operator()<N>() for the kind of `code`; false for a code
// outside 1..27.
template <typename F>
bool sound_command_visit(uint32_t code, F&& f) {
  switch (code) {
#define VANTOR_SOUND_COMMAND_CASE(N) \
  case N:                            \
    f.template operator()<N>();      \
    return true;
    VANTOR_SOUND_COMMAND_CASE(1)
    VANTOR_SOUND_COMMAND_CASE(2)
    VANTOR_SOUND_COMMAND_CASE(3)
    VANTOR_SOUND_COMMAND_CASE(4)
    VANTOR_SOUND_COMMAND_CASE(5)
    VANTOR_SOUND_COMMAND_CASE(6)
    VANTOR_SOUND_COMMAND_CASE(7)
    VANTOR_SOUND_COMMAND_CASE(8)
    VANTOR_SOUND_COMMAND_CASE(9)
    VANTOR_SOUND_COMMAND_CASE(10)
    VANTOR_SOUND_COMMAND_CASE(11)
    VANTOR_SOUND_COMMAND_CASE(12)
    VANTOR_SOUND_COMMAND_CASE(13)
    VANTOR_SOUND_COMMAND_CASE(14)
    VANTOR_SOUND_COMMAND_CASE(15)
    VANTOR_SOUND_COMMAND_CASE(16)
    VANTOR_SOUND_COMMAND_CASE(17)
    VANTOR_SOUND_COMMAND_CASE(18)
    VANTOR_SOUND_COMMAND_CASE(19)
    VANTOR_SOUND_COMMAND_CASE(20)
    VANTOR_SOUND_COMMAND_CASE(21)
    VANTOR_SOUND_COMMAND_CASE(22)
    VANTOR_SOUND_COMMAND_CASE(23)
    VANTOR_SOUND_COMMAND_CASE(24)
    VANTOR_SOUND_COMMAND_CASE(25)
    VANTOR_SOUND_COMMAND_CASE(26)
    VANTOR_SOUND_COMMAND_CASE(27)
#undef VANTOR_SOUND_COMMAND_CASE
    default:
      return false;
  }
}

// The size of a record of the code's kind; 0 outside 1..27.
size_t sound_command_size(uint32_t code);
// The code a record starts with.
uint32_t sound_command_code(const void* record);

class SoundLayerBase;

// Copy-constructs every record of the first `count` bytes of `source` at the
// same offsets of `destination`, which has room for them.
void sound_commands_copy(SoundLayerBase* layer, uint8_t* destination, const uint8_t* source, uint64_t count);
// Destroys every record of the first `used` bytes of `block`, then sets
// `used` to 0. The block itself stays.
void sound_commands_destroy(SoundLayerBase* layer, uint8_t* block, uint64_t& used);

}  // namespace vantor
