/*
 * Converts text between the three Unicode encodings one character at a time. Each converter hands
 * transcode_each a step that reads a character, checks the room left, writes it and returns the
 * source units used. A stopping step returns 0 with the reason in result and leaves its target
 * pointer unmoved, which keeps both positions on a character boundary. UTF-8 input passes
 * utf8_is_legal before decoding, since the decoder relies on well-formed bytes. Only
 * utf8_to_utf32_scratch keeps state between calls.
 */
#include "core/text/transcode.h"

#include <cstddef>
#include <cstring>

#include "core/text/text_constants.h"

namespace vantor {

namespace {

bool is_high_surrogate(uint32_t c) { return c >= kHighSurrogateFirst && c <= kHighSurrogateLast; }
bool is_low_surrogate(uint32_t c) { return c >= kLowSurrogateFirst && c <= kLowSurrogateLast; }
bool is_surrogate(uint32_t c) { return c >= kHighSurrogateFirst && c <= kLowSurrogateLast; }

// Each half carries ten bits and pairs count from 0x10000: D83D DE00 gives (0x3D << 10) + 0x200 +
// 0x10000 = 0x1F600.
uint32_t surrogate_pair_value(uint32_t high, uint32_t low) {
  return ((high - kHighSurrogateFirst) << kSurrogateHalfShift) + (low - kLowSurrogateFirst) + kFirstSupplementary;
}

int utf8_byte_count(uint32_t c) {
  if (c < 0x80) return 1;
  if (c < 0x800) return 2;
  if (c < 0x10000) return 3;
  return 4;
}

// The bytes from last to first, the lead byte with its mark.
void utf8_write(uint32_t c, int count, uint8_t*& target) {
  // The target moves past the whole character first and the bytes are filled in backwards, because
  // the low six bits belong to the last byte. U+20AC with count 3 yields AC, then 82, then 2 |
  // 0xE0 = E2. The caller must have checked the room.
  target += count;
  uint8_t* p = target;
  for (int i = count; i > 1; --i) {
    *--p = uint8_t((c | 0x80) & 0xBF);
    c >>= 6;
  }
  *--p = uint8_t(c | utf8_first_byte_mark[count]);
}

// The code point of a sequence already found legal.
uint32_t utf8_decode(const uint8_t* p, int trailing) {
  // Marker bits are summed in with the data and taken off once at the end: E2 82 AC accumulates to
  // 0xE412C, and subtracting 0xE2080, the entry for two trailing bytes, leaves 0x20AC.
  uint32_t c = 0;
  for (int i = 0; i < trailing; ++i) {
    c += p[i];
    c <<= 6;
  }
  c += p[trailing];
  return c - utf8_offsets[trailing];
}

// One UTF-16 character at source: the value and how many units it takes,
// or the stop it gives.
TranscodeResult utf16_take(const uint16_t* source, const uint16_t* source_end, TranscodeMode mode,
                           uint32_t* value, int* units) {
  uint32_t c = source[0];
  *units = 1;
  if (is_high_surrogate(c)) {
    // The other half may come with the next piece of input, so both modes stop here.
    if (source + 1 >= source_end) return transcode_source_exhausted;
    const uint32_t next = source[1];
    // In lenient mode a high surrogate with no low one after it passes as a value of its own, and
    // the next unit is read afresh.
    if (is_low_surrogate(next)) {
      c = surrogate_pair_value(c, next);
      *units = 2;
    } else if (mode == transcode_strict) {
      return transcode_source_illegal;
    }
  } else if (mode == transcode_strict && is_low_surrogate(c)) {
    return transcode_source_illegal;
  }
  *value = c;
  return transcode_ok;
}

// Reads the sequence at s (not moving it): its trailing count and code point,
// or why it cannot be read.
TranscodeResult utf8_read_one(const uint8_t* s, const uint8_t* source_end, int& trailing, uint32_t& c) {
  trailing = utf8_trailing_bytes[*s];
  // Tested before any trailing byte is read; a sequence cut by the end counts as exhausted even if
  // its present bytes are malformed.
  if (trailing >= source_end - s) return transcode_source_exhausted;
  if (!utf8_is_legal(s, trailing + 1)) return transcode_source_illegal;
  c = utf8_decode(s, trailing);
  return transcode_ok;
}

// A supplementary code point as its two surrogates, or false when the target
// has no room for both.
bool utf16_write_pair(uint32_t c, uint16_t*& t, const uint16_t* target_end) {
  if (target_end - t < 2) return false;
  const uint32_t v = c - kFirstSupplementary;
  *t++ = uint16_t(kHighSurrogateFirst + (v >> kSurrogateHalfShift));
  *t++ = uint16_t(kLowSurrogateFirst + (v & kSurrogateHalfMask));
  return true;
}

// The loop every conversion shares: step converts the character at s into t
// and gives how many source units it took, or 0 to stop with result set.
template <typename From, typename To, typename Step>
TranscodeResult transcode_each(const From*& source, const From* source_end, To*& target, Step step) {
  // An empty source ends as ok. A step may set an error and still return a nonzero count; the loop
  // then goes on, and the error lasts only while later steps leave result alone.
  TranscodeResult result = transcode_ok;
  const From* s = source;
  To* t = target;
  while (s < source_end) {
    const int units = step(s, t, result);
    if (units == 0) break;
    s += units;
  }
  source = s;
  target = t;
  return result;
}

}  // namespace

// The second byte is held to its whole range after every lead byte: after
// 0xED and 0xF4 too, where a lower bound alone would let a byte below 0x80
// pass as a continuation.
bool utf8_is_legal(const uint8_t* bytes, int length) {
  uint8_t a;
  // The length must be the one the lead byte announces, as the two are not compared here. Cases
  // fall through from the last byte to the lead.
  switch (length) {
    default:
      return false;
    case 4:
      if ((a = bytes[3]) < 0x80 || a > 0xBF) return false;
      [[fallthrough]];
    case 3:
      if ((a = bytes[2]) < 0x80 || a > 0xBF) return false;
      [[fallthrough]];
    case 2:
      if ((a = bytes[1]) > 0xBF) return false;
      switch (bytes[0]) {
        case 0xE0:
          // A lower second byte would spell a value under 0x800, which has a shorter form.
          if (a < 0xA0) return false;
          break;
        case 0xED:
          // ED A0 80 would be U+D800, so surrogates are shut out here.
          if (a < 0x80 || a > 0x9F) return false;
          break;
        case 0xF0:
          if (a < 0x90) return false;
          break;
        case 0xF4:
          // F4 90 80 80 would be 0x110000, one past the highest code point.
          if (a < 0x80 || a > 0x8F) return false;
          break;
        default:
          if (a < 0x80) return false;
      }
      [[fallthrough]];
    case 1:
      // 80 to BF are continuation bytes; C0 and C1 could only spell values below 0x80 in two
      // bytes.
      if (bytes[0] >= 0x80 && bytes[0] < 0xC2) return false;
  }
  return bytes[0] <= 0xF4;
}

bool utf8_sequence_is_legal(const uint8_t* position, const uint8_t* end) {
  if (position >= end) return false;
  const int length = utf8_trailing_bytes[*position] + 1;
  if (length > end - position) return false;
  return utf8_is_legal(position, length);
}

TranscodeResult utf16_to_utf32(const uint16_t*& source, const uint16_t* source_end, uint32_t*& target,
                               uint32_t* target_end, TranscodeMode mode) {
  return transcode_each(source, source_end, target, [&](const uint16_t* s, uint32_t*& t, TranscodeResult& result) {
    uint32_t c = 0;
    int units = 1;
    result = utf16_take(s, source_end, mode, &c, &units);
    if (result != transcode_ok) return 0;
    // Tested after the read, so a bad or cut character is reported even when the target is full
    // too.
    if (t >= target_end) {
      result = transcode_target_exhausted;
      return 0;
    }
    *t++ = c;
    return units;
  });
}

TranscodeResult utf16_to_utf8(const uint16_t*& source, const uint16_t* source_end, uint8_t*& target,
                              uint8_t* target_end, TranscodeMode mode) {
  return transcode_each(source, source_end, target, [&](const uint16_t* s, uint8_t*& t, TranscodeResult& result) {
    uint32_t c = 0;
    int units = 1;
    result = utf16_take(s, source_end, mode, &c, &units);
    if (result != transcode_ok) return 0;
    // A lone surrogate let through by lenient mode takes three bytes: D800 becomes ED A0 80, which
    // utf8_is_legal refuses on the way back.
    const int count = utf8_byte_count(c);
    if (target_end - t < count) {
      result = transcode_target_exhausted;
      return 0;
    }
    utf8_write(c, count, t);
    return units;
  });
}

TranscodeResult utf32_to_utf8(const uint32_t*& source, const uint32_t* source_end, uint8_t*& target,
                              uint8_t* target_end, TranscodeMode mode) {
  return transcode_each(source, source_end, target, [&](const uint32_t* s, uint8_t*& t, TranscodeResult& result) {
    uint32_t c = *s;
    if (mode == transcode_strict && is_surrogate(c)) {
      result = transcode_source_illegal;
      return 0;
    }
    int count;
    if (c <= kHighestCodePoint) {
      count = utf8_byte_count(c);
    } else {
      // Neither mode stops here. Later good characters do not clear the error, but running out of
      // room replaces it.
      c = kReplacementCharacter;
      count = 3;
      result = transcode_source_illegal;
    }
    if (target_end - t < count) {
      result = transcode_target_exhausted;
      return 0;
    }
    utf8_write(c, count, t);
    return 1;
  });
}

TranscodeResult utf32_to_utf16(const uint32_t*& source, const uint32_t* source_end, uint16_t*& target,
                               uint16_t* target_end, TranscodeMode mode) {
  return transcode_each(source, source_end, target, [&](const uint32_t* s, uint16_t*& t, TranscodeResult& result) {
    // Room is tested before the value is looked at, so a full target is reported ahead of an
    // illegal value.
    if (t >= target_end) {
      result = transcode_target_exhausted;
      return 0;
    }
    const uint32_t c = *s;
    if (c <= 0xFFFF) {
      if (is_surrogate(c)) {
        if (mode == transcode_strict) {
          result = transcode_source_illegal;
          return 0;
        }
        *t++ = uint16_t(kReplacementCharacter);
      } else {
        *t++ = uint16_t(c);
      }
    } else if (c > kHighestCodePoint) {
      // Strict mode skips the value and reports it; lenient replaces it.
      if (mode == transcode_strict) {
        result = transcode_source_illegal;
      } else {
        *t++ = uint16_t(kReplacementCharacter);
      }
    } else if (!utf16_write_pair(c, t, target_end)) {
      // Reached when one unit is free but the pair needs two.
      result = transcode_target_exhausted;
      return 0;
    }
    return 1;
  });
}

TranscodeResult utf8_to_utf16(const uint8_t*& source, const uint8_t* source_end, uint16_t*& target,
                              uint16_t* target_end, TranscodeMode mode) {
  return transcode_each(source, source_end, target, [&](const uint8_t* s, uint16_t*& t, TranscodeResult& result) {
    int trailing = 0;
    uint32_t c = 0;
    result = utf8_read_one(s, source_end, trailing, c);
    if (result != transcode_ok) return 0;
    if (t >= target_end) {
      result = transcode_target_exhausted;
      return 0;
    }
    if (c <= 0xFFFF || c > kHighestCodePoint) {
      if (is_surrogate(c) || c > kHighestCodePoint) {
        if (mode == transcode_strict) {
          result = transcode_source_illegal;
          return 0;
        }
        *t++ = uint16_t(kReplacementCharacter);
      } else {
        *t++ = uint16_t(c);
      }
    } else if (!utf16_write_pair(c, t, target_end)) {
      result = transcode_target_exhausted;
      return 0;
    }
    // Counts source bytes, not units written: F0 9F 98 80 returns 4 after writing two units.
    return trailing + 1;
  });
}

TranscodeResult utf8_to_utf32(const uint8_t*& source, const uint8_t* source_end, uint32_t*& target,
                              uint32_t* target_end, TranscodeMode mode) {
  return transcode_each(source, source_end, target, [&](const uint8_t* s, uint32_t*& t, TranscodeResult& result) {
    int trailing = 0;
    uint32_t c = 0;
    result = utf8_read_one(s, source_end, trailing, c);
    if (result != transcode_ok) return 0;
    if (t >= target_end) {
      result = transcode_target_exhausted;
      return 0;
    }
    if (c <= kHighestCodePoint) {
      if (is_surrogate(c)) {
        if (mode == transcode_strict) {
          result = transcode_source_illegal;
          return 0;
        }
        *t++ = kReplacementCharacter;
      } else {
        *t++ = c;
      }
    } else {
      // Reported in both modes; the conversion goes on.
      result = transcode_source_illegal;
      *t++ = kReplacementCharacter;
    }
    return trailing + 1;
  });
}

const uint32_t* utf8_to_utf32_scratch(const char* text) {
  static uint32_t* buffer = nullptr;
  static size_t capacity = 0;  // in bytes
  if (text == nullptr) text = "";
  const size_t length = std::strlen(text);
  // Each code point takes at least one byte, so length + 1 entries hold the result and its zero;
  // three bytes of text need 16.
  const size_t needed = (length + 1) * sizeof(uint32_t);
  if (needed > capacity) {
    // Old contents need no copying, since each call converts from the start.
    delete[] buffer;
    buffer = new uint32_t[length + 1];
    capacity = needed;
  }
  // The source range includes the text's own zero, which on success is converted like any
  // character and ends the result.
  const auto* s = reinterpret_cast<const uint8_t*>(text);
  uint32_t* t = buffer;
  uint32_t* const end = buffer + length + 1;
  // A stop before the text's zero leaves room for one.
  if (utf8_to_utf32(s, s + length + 1, t, end, transcode_strict) != transcode_ok && t < end) *t = 0;
  return buffer;
}

}  // namespace vantor
