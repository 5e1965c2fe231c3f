/*
 * Table tests for the converters between UTF-8, UTF-16 and UTF-32 and for the two UTF-8 legality
 * checks. Conversion rows go through run(), which gives a converter a target of limited room and
 * hands back the units written, the source units consumed and the result, so one row pins all
 * three. The converters move the source and target pointers themselves, and many checks rest on
 * where those stop, such as before a character that is cut off or does not fit. The last test
 * covers the form that returns a reused, zero-terminated buffer.
 */
#include "core/text/transcode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantor {
namespace {

// One conversion with a target of the given room: the units written, where
// the source stopped and the result.
template <typename S, typename T>
struct Run {
  std::vector<T> out;
  size_t consumed;
  TranscodeResult result;
};

// The converter takes s and t by reference and advances them: afterwards s marks the first source
// unit not consumed and t the end of the output. Callers must name S and T, since the result type
// depends on them; F is deduced.
template <typename S, typename T, typename F>
Run<S, T> run(F convert, const std::vector<S>& in, size_t room, TranscodeMode mode) {
  std::vector<T> target(room + 1, T(0xAA));  // one guard unit past the room
  const S* s = in.data();
  T* t = target.data();
  const TranscodeResult r = convert(s, in.data() + in.size(), t, target.data() + room, mode);
  EXPECT_EQ(target[room], T(0xAA)) << "written past the target end";
  return {std::vector<T>(target.data(), t), size_t(s - in.data()), r};
}

using U8 = std::vector<uint8_t>;
using U16 = std::vector<uint16_t>;
using U32 = std::vector<uint32_t>;

constexpr TranscodeMode S = transcode_strict;
constexpr TranscodeMode L = transcode_lenient;

TEST(Transcode, Utf8IsLegalTable) {
  // The multi-byte rows probe the narrowed ranges of the second byte: after 0xE0 it starts at
  // 0xA0, after 0xED it ends at 0x9F, after 0xF0 it starts at 0x90 and after 0xF4 it ends at 0x8F.
  const struct { U8 bytes; bool legal; } cases[] = {
      {{0x41}, true},
      {{0x80}, false},                    // a continuation byte as lead
      {{0xC0, 0x80}, false},              // overlong NUL
      {{0xC1, 0xBF}, false},
      {{0xC2, 0x80}, true},
      {{0xE0, 0x80, 0x80}, false},        // overlong
      {{0xE0, 0xA0, 0x80}, true},
      {{0xED, 0xA0, 0x80}, false},        // an encoded surrogate
      {{0xED, 0x9F, 0xBF}, true},
      {{0xED, 0x00, 0x80}, false},        // not a continuation byte after 0xED
      {{0xF4, 0x7F, 0x80, 0x80}, false},  // nor after 0xF4
      {{0xF0, 0x8F, 0xBF, 0xBF}, false},  // overlong
      {{0xF4, 0x8F, 0xBF, 0xBF}, true},   // U+10FFFF
      {{0xF4, 0x90, 0x80, 0x80}, false},  // above U+10FFFF
      {{0xF5, 0x80, 0x80, 0x80}, false},
      {{0xE2, 0x82, 0x41}, false},        // a bad third byte
      {{0xF8, 0x80, 0x80, 0x80, 0x80}, false},
      {{}, false},
  };
  for (const auto& c : cases) {
    // This check is told the length, so the empty row passes 0 and expects false.
    // utf8_sequence_is_legal takes the length from the lead byte instead, bounded by the end
    // pointer.
    EXPECT_EQ(utf8_is_legal(c.bytes.data(), int(c.bytes.size())), c.legal) << testing::PrintToString(c.bytes);
    // Each case up to four bytes is as long as its lead byte announces.
    if (!c.bytes.empty() && c.bytes.size() <= 4) {
      EXPECT_EQ(utf8_sequence_is_legal(c.bytes.data(), c.bytes.data() + c.bytes.size()), c.legal);
    }
  }
  // The announced length must fit before the end.
  const U8 cut = {0xE2, 0x82};
  EXPECT_FALSE(utf8_sequence_is_legal(cut.data(), cut.data() + cut.size()));
  // With an empty range there is not even a lead byte to take a length from.
  EXPECT_FALSE(utf8_sequence_is_legal(cut.data(), cut.data()));
}

TEST(Transcode, Utf8DecodersTable) {
  // Malformed UTF-8 is refused in lenient mode as well. The source stops at the start of the
  // character in question: 41 E2 82 consumes 1, so a caller can go on from E2 once more bytes
  // arrive. Missing bytes are found before bad ones: F8 80 80 counts as exhausted, while F8 with
  // all four followers is illegal.
  const struct {
    U8 in;
    TranscodeMode mode;
    size_t room;
    U32 points;  // what utf8_to_utf32 writes
    U16 units;   // what utf8_to_utf16 writes with the same room
    size_t consumed;
    TranscodeResult result;
  } cases[] = {
      {{0x61, 0xC3, 0xA9, 0xE2, 0x82, 0xAC}, S, 8, {0x61, 0xE9, 0x20AC}, {0x61, 0xE9, 0x20AC}, 6, transcode_ok},
      {{0x80}, S, 4, {}, {}, 0, transcode_source_illegal},
      {{0x41, 0xC0, 0x80}, L, 4, {0x41}, {0x41}, 1, transcode_source_illegal},
      {{0xE0, 0x80, 0x80}, L, 4, {}, {}, 0, transcode_source_illegal},
      {{0xED, 0xA0, 0x80}, L, 4, {}, {}, 0, transcode_source_illegal},
      {{0xF4, 0x90, 0x80, 0x80}, L, 4, {}, {}, 0, transcode_source_illegal},
      {{0xF8, 0x80, 0x80, 0x80, 0x80}, S, 4, {}, {}, 0, transcode_source_illegal},
      {{0xF8, 0x80, 0x80}, S, 4, {}, {}, 0, transcode_source_exhausted},  // fewer bytes than announced
      {{0x41, 0xE2, 0x82}, S, 4, {0x41}, {0x41}, 1, transcode_source_exhausted},
      {{0x41, 0x42}, S, 1, {0x41}, {0x41}, 1, transcode_target_exhausted},
      {{}, S, 0, {}, {}, 0, transcode_ok},
  };
  // One room, consumed count and result can serve both decoders because no row yields a code point
  // above U+FFFF, so each point is one unit in either form.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.in) + " room " + std::to_string(c.room));
    const auto a = run<uint8_t, uint32_t>(utf8_to_utf32, c.in, c.room, c.mode);
    EXPECT_EQ(a.out, c.points);
    EXPECT_EQ(a.consumed, c.consumed);
    EXPECT_EQ(a.result, c.result);
    const auto b = run<uint8_t, uint16_t>(utf8_to_utf16, c.in, c.room, c.mode);
    EXPECT_EQ(b.out, c.units);
    EXPECT_EQ(b.consumed, c.consumed);
    EXPECT_EQ(b.result, c.result);
  }
  // A supplementary code point: one UTF-32 unit or a surrogate pair, which
  // needs two units of room.
  const U8 smile = {0xF0, 0x9F, 0x98, 0x80};
  EXPECT_EQ((run<uint8_t, uint32_t>(utf8_to_utf32, smile, 1, S).out), (U32{0x1F600}));
  // The pair comes from 0x1F600 - 0x10000 = 0xF600: the upper ten bits, 0x3D, give 0xD83D and the
  // lower ten, 0x200, give 0xDE00.
  EXPECT_EQ((run<uint8_t, uint16_t>(utf8_to_utf16, smile, 2, S).out), (U16{0xD83D, 0xDE00}));
  // With room for one unit, neither half may be written and the source stays put, or a retry with
  // more room would lose part of the character.
  const auto tight = run<uint8_t, uint16_t>(utf8_to_utf16, smile, 1, S);
  EXPECT_TRUE(tight.out.empty());
  EXPECT_EQ(tight.consumed, 0u);
  EXPECT_EQ(tight.result, transcode_target_exhausted);
}

TEST(Transcode, Utf16DecodersTable) {
  // Lenient mode passes an unpaired surrogate through as a code point, so 0xD83D before 0x41
  // becomes ED A0 BD in UTF-8. A high half at the very end is exhausted in both modes, since its
  // low half may still come.
  const struct {
    U16 in;
    TranscodeMode mode;
    size_t room;
    U32 points;
    U8 bytes;  // what utf16_to_utf8 writes with room * 4 bytes
    size_t consumed;
    TranscodeResult result;
  } cases[] = {
      {{0x41, 0xD83D, 0xDE00}, S, 4, {0x41, 0x1F600}, {0x41, 0xF0, 0x9F, 0x98, 0x80}, 3, transcode_ok},
      {{0x41, 0xD83D}, L, 4, {0x41}, {0x41}, 1, transcode_source_exhausted},  // resumable on the high half
      {{0xD83D, 0x41}, S, 4, {}, {}, 0, transcode_source_illegal},
      {{0xD83D, 0x41}, L, 4, {0xD83D, 0x41}, {0xED, 0xA0, 0xBD, 0x41}, 2, transcode_ok},
      {{0x42, 0xDC00}, S, 4, {0x42}, {0x42}, 1, transcode_source_illegal},
      {{0xDC00}, L, 4, {0xDC00}, {0xED, 0xB0, 0x80}, 1, transcode_ok},
      {{0xE9, 0x20AC}, S, 1, {0xE9}, {0xC3, 0xA9}, 1, transcode_target_exhausted},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.in) + " room " + std::to_string(c.room));
    const auto a = run<uint16_t, uint32_t>(utf16_to_utf32, c.in, c.room, c.mode);
    EXPECT_EQ(a.out, c.points);
    EXPECT_EQ(a.consumed, c.consumed);
    EXPECT_EQ(a.result, c.result);
    // Four bytes per point is the most UTF-8 needs. The exhausted row gets 3 bytes instead: 0xE9
    // takes two, and the one left cannot hold the three of 0x20AC.
    const size_t bytes_room = c.result == transcode_target_exhausted ? c.bytes.size() + 1 : c.room * 4;
    const auto b = run<uint16_t, uint8_t>(utf16_to_utf8, c.in, bytes_room, c.mode);
    EXPECT_EQ(b.out, c.bytes);
    EXPECT_EQ(b.consumed, c.consumed);
    EXPECT_EQ(b.result, c.result);
  }
  // A call given more of the source resumes on the high half.
  const U16 text = {0x41, 0xD83D, 0xDE00};
  U32 out(4);
  const uint16_t* s = text.data();
  uint32_t* t = out.data();
  EXPECT_EQ(utf16_to_utf32(s, text.data() + 2, t, out.data() + 4, S), transcode_source_exhausted);
  EXPECT_EQ(s, text.data() + 1);
  // Both s and t carry over from the first call, so the new point lands behind the 0x41 already
  // written.
  EXPECT_EQ(utf16_to_utf32(s, text.data() + 3, t, out.data() + 4, S), transcode_ok);
  EXPECT_EQ(U32(out.data(), t), (U32{0x41, 0x1F600}));
}

TEST(Transcode, Utf32EncodersTable) {
  // A value above 0x10FFFF does not stop a strict run: it writes nothing for it, converts the rest
  // and still returns illegal. A surrogate does stop it, unconsumed. Lenient mode writes 0xFFFD
  // for both and returns ok.
  const struct {
    U32 in;
    TranscodeMode mode;
    size_t room;
    U16 units;
    size_t consumed;
    TranscodeResult result;
  } to16[] = {
      {{0x110000, 0x41}, S, 4, {0x41}, 2, transcode_source_illegal},  // skipped, then on
      {{0x110000, 0x41}, L, 4, {0xFFFD, 0x41}, 2, transcode_ok},
      {{0x1F600}, S, 1, {}, 0, transcode_target_exhausted},
      {{0x1F600, 0x41}, S, 3, {0xD83D, 0xDE00, 0x41}, 2, transcode_ok},
      {{0x41, 0xD800}, S, 4, {0x41}, 1, transcode_source_illegal},
      {{0xD800}, L, 4, {0xFFFD}, 1, transcode_ok},
      {{0x41, 0x42}, S, 1, {0x41}, 1, transcode_target_exhausted},
  };
  for (const auto& c : to16) {
    SCOPED_TRACE(testing::PrintToString(c.in));
    const auto r = run<uint32_t, uint16_t>(utf32_to_utf16, c.in, c.room, c.mode);
    EXPECT_EQ(r.out, c.units);
    EXPECT_EQ(r.consumed, c.consumed);
    EXPECT_EQ(r.result, c.result);
  }
  // Unlike the UTF-16 encoder, this one writes U+FFFD (EF BF BD) for a value above 0x10FFFF even
  // in strict mode, and lenient mode encodes a surrogate as it stands. The last row takes the
  // values on either side of each length change: 1, 2, 2, 3, 3, 4 and 4 bytes, 19 in all.
  const struct {
    U32 in;
    TranscodeMode mode;
    size_t room;
    U8 bytes;
    size_t consumed;
    TranscodeResult result;
  } to8[] = {
      {{0x41, 0xE9, 0x20AC, 0x1F600}, S, 16, {0x41, 0xC3, 0xA9, 0xE2, 0x82, 0xAC, 0xF0, 0x9F, 0x98, 0x80}, 4,
       transcode_ok},
      {{0x110000, 0x42}, S, 8, {0xEF, 0xBF, 0xBD, 0x42}, 2, transcode_source_illegal},  // replaced, then on
      {{0xD800}, S, 8, {}, 0, transcode_source_illegal},
      {{0xD800}, L, 8, {0xED, 0xA0, 0x80}, 1, transcode_ok},
      {{0x41, 0x20AC}, S, 3, {0x41}, 1, transcode_target_exhausted},  // nothing of a character that does not fit
      {{0x7F, 0x80, 0x7FF, 0x800, 0xFFFF, 0x10000, 0x10FFFF}, S, 32,
       {0x7F, 0xC2, 0x80, 0xDF, 0xBF, 0xE0, 0xA0, 0x80, 0xEF, 0xBF, 0xBF, 0xF0, 0x90, 0x80, 0x80, 0xF4, 0x8F, 0xBF,
        0xBF},
       7, transcode_ok},
  };
  for (const auto& c : to8) {
    SCOPED_TRACE(testing::PrintToString(c.in));
    const auto r = run<uint32_t, uint8_t>(utf32_to_utf8, c.in, c.room, c.mode);
    EXPECT_EQ(r.out, c.bytes);
    EXPECT_EQ(r.consumed, c.consumed);
    EXPECT_EQ(r.result, c.result);
  }
}

TEST(Transcode, ScratchFormIsTerminatedAndCutBeforeMalformedBytes) {
  // Each points list ends with the terminator, so comparing it whole also proves where the text
  // was cut. The literal with 0xFF is split because B is a hex digit and would otherwise join the
  // escape.
  const struct { const char* text; U32 points; } cases[] = {
      {"abc", {0x61, 0x62, 0x63, 0}},
      {"", {0}},
      {"A\xFF" "B", {0x41, 0}},
      {"\xC3\xA9\xE2\x82", {0xE9, 0}},  // cut off inside a character
      {"x\xF0\x9F\x98\x80", {0x78, 0x1F600, 0}},
  };
  for (const auto& c : cases) {
    const uint32_t* out = utf8_to_utf32_scratch(c.text);
    EXPECT_EQ(U32(out, out + c.points.size()), c.points) << c.text;
  }
  // The buffer only grows: a shorter text reuses it.
  const std::string long_text(1000, 'z');
  const uint32_t* big = utf8_to_utf32_scratch(long_text.c_str());
  // These reads must come before the next call, which writes its own text into the same buffer.
  EXPECT_EQ(big[999], uint32_t('z'));
  EXPECT_EQ(big[1000], 0u);
  EXPECT_EQ(utf8_to_utf32_scratch("q"), big);
}

}  // namespace
}  // namespace vantor
