// The argument shapes of the world objects' remote member methods beyond the
// single word and the single float: each is a family of the one remote member
// method template, with its own registry, descriptor and call message. The
// payload is the arguments in order, every word little-endian, a float as its
// bits, a vector as x, y, z, w. A payload shorter than its family's size is
// refused whole before anything is decoded.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/shared/member_methods.h"
#include "core/shared/message_stream.h"
#include "core/session/session_constants.h"
#include "platform/maths/vector_math.h"

namespace vantor {

struct TwoWordsAndFloat {
  uint32_t first = 0;
  uint32_t second = 0;
  float value = 0.0f;
};
struct FourWords {
  uint32_t words[4] = {};
};
struct WordAndThreeVectors {
  uint32_t word = 0;
  Vec4 first{}, second{}, third{};
};
// The word, then a 52-byte record of the same shape.
struct WordAndRecord {
  uint32_t word = 0;
  WordAndThreeVectors record;
};

struct Vec4AndWord {
  Vec4 vector;
  uint32_t word = 0;
};
struct TwoWords {
  uint32_t first = 0;
  uint32_t second = 0;
};
// A count and up to twenty object ids.
struct IdList20 {
  uint32_t count = 0;
  uint32_t ids[20] = {};
};
struct WordIdListWord {
  uint32_t first = 0;
  IdList20 list;
  uint32_t last = 0;
};

void vec4_write_le(MessageStream* writer, const Vec4& v);
Vec4 vec4_read_le(MessageStream* reader);

// (u32, u32, f32): 12 bytes.
struct WordsFloatFamily {
  using Argument = TwoWordsAndFloat;
  using Function = void (*)(Destructible* self, const Argument& argument);
  static constexpr size_t kPayloadSize = 12;
  static void write(MessageStream* writer, const Argument& argument);
  static bool read(MessageStream* reader, Argument* argument);
};
// (const u32&): 4 bytes; the handler gets a reference to the decoded word.
struct WordRefFamily {
  using Argument = uint32_t;
  using Function = void (*)(Destructible* self, const uint32_t& argument);
  static constexpr size_t kPayloadSize = 4;
  static void write(MessageStream* writer, const Argument& argument);
  static bool read(MessageStream* reader, Argument* argument);
};
// (u32 x 4): 16 bytes.
struct Words4Family {
  using Argument = FourWords;
  using Function = void (*)(Destructible* self, const Argument& argument);
  static constexpr size_t kPayloadSize = 16;
  static void write(MessageStream* writer, const Argument& argument);
  static bool read(MessageStream* reader, Argument* argument);
};
// (u32, Vec4 x 3): 52 bytes.
struct WordVectorsFamily {
  using Argument = WordAndThreeVectors;
  using Function = void (*)(Destructible* self, const Argument& argument);
  static constexpr size_t kPayloadSize = 52;
  static void write(MessageStream* writer, const Argument& argument);
  static bool read(MessageStream* reader, Argument* argument);
};
// (u32, record): 56 bytes.
struct WordRecordFamily {
  using Argument = WordAndRecord;
  using Function = void (*)(Destructible* self, const Argument& argument);
  static constexpr size_t kPayloadSize = 56;
  static void write(MessageStream* writer, const Argument& argument);
  static bool read(MessageStream* reader, Argument* argument);
};
// (Vec4, u32): 20 bytes.
struct Vec4WordFamily {
  using Argument = Vec4AndWord;
  using Function = void (*)(Destructible* self, const Argument& argument);
  static constexpr size_t kPayloadSize = 20;
  static void write(MessageStream* writer, const Argument& argument);
  static bool read(MessageStream* reader, Argument* argument);
};
// (u32, u32): 8 bytes.
struct Words2Family {
  using Argument = TwoWords;
  using Function = void (*)(Destructible* self, const Argument& argument);
  static constexpr size_t kPayloadSize = 8;
  static void write(MessageStream* writer, const Argument& argument);
  static bool read(MessageStream* reader, Argument* argument);
};
// (u32, 21-word id list, u32): 92 bytes. The count travels as it is; its
// reader bounds it.
struct WordIdListWordFamily {
  using Argument = WordIdListWord;
  using Function = void (*)(Destructible* self, const Argument& argument);
  static constexpr size_t kPayloadSize = 92;
  static void write(MessageStream* writer, const Argument& argument);
  static bool read(MessageStream* reader, Argument* argument);
};

// The reference of a plain handler of a family: one word, no adjustment.
template <typename Family>
MethodReference plain_method_reference(typename Family::Function function) {
  return MethodReference{reinterpret_cast<MethodFunction>(function), 0};
}

// The one sender of these families: the payload in a 1,280-byte stack buffer,
// transmitted, then applied here. A null message does nothing.
template <typename Family>
bool member_call_send(ObjectMessage* message, const typename Family::Argument& argument) {
  uint8_t buffer[session_constants::kMessageBufferSize];
  MessageStream writer = MessageStream::writer(buffer, sizeof(buffer));
  Family::write(&writer, argument);
  return object_message_send(message, &writer);
}

}  // namespace vantor
