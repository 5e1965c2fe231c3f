// Converters between UTF-8, UTF-16 and UTF-32 in the machine's byte order.
// Each takes the source position, source end, target position and target
// end, writes both positions back (on a stop the source position stays at
// the character that stopped it, so the caller can resume) and reports how
// it ended.
#pragma once

#include <cstdint>

namespace vantor {

enum TranscodeResult : uint32_t {
  transcode_ok = 0,
  transcode_source_exhausted = 1,  // the source ends inside a character
  transcode_target_exhausted = 2,  // no room for the next character
  transcode_source_illegal = 3,
};

// Any value other than strict is lenient: surrogate values and code points
// above U+10FFFF pass (or become U+FFFD) where strict mode stops.
enum TranscodeMode : uint32_t {
  transcode_strict = 0,
  transcode_lenient = 1,
};

TranscodeResult utf16_to_utf32(const uint16_t*& source, const uint16_t* source_end, uint32_t*& target,
                               uint32_t* target_end, TranscodeMode mode);
TranscodeResult utf32_to_utf16(const uint32_t*& source, const uint32_t* source_end, uint16_t*& target,
                               uint16_t* target_end, TranscodeMode mode);
TranscodeResult utf16_to_utf8(const uint16_t*& source, const uint16_t* source_end, uint8_t*& target,
                              uint8_t* target_end, TranscodeMode mode);
TranscodeResult utf32_to_utf8(const uint32_t*& source, const uint32_t* source_end, uint8_t*& target,
                              uint8_t* target_end, TranscodeMode mode);
TranscodeResult utf8_to_utf16(const uint8_t*& source, const uint8_t* source_end, uint16_t*& target,
                              uint16_t* target_end, TranscodeMode mode);
TranscodeResult utf8_to_utf32(const uint8_t*& source, const uint8_t* source_end, uint32_t*& target,
                              uint32_t* target_end, TranscodeMode mode);

// Whether the length bytes form one legal UTF-8 sequence (lengths 1..4).
bool utf8_is_legal(const uint8_t* bytes, int length);
// Whether the sequence its lead byte announces at position is legal and ends
// before end.
bool utf8_sequence_is_legal(const uint8_t* position, const uint8_t* end);

// The zero-terminated UTF-8 text as zero-terminated code points, cut before
// the first malformed sequence. The result lives in one shared buffer that
// only grows: valid until the next call, for one thread at a time.
const uint32_t* utf8_to_utf32_scratch(const char* text);

}  // namespace vantor
