// The UTF-16 decoders over arbitrary units, in both modes: positions stay in
// bounds, a conversion resumed after a full target gives what one call with
// room gives, and a strict conversion that succeeds encodes back to the
// input.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/text/transcode.h"
#include "fuzz/fuzz_check.h"

namespace {

using vantor::TranscodeMode;
using vantor::TranscodeResult;
using vantor::fuzz::check;

// Converts the same units once with ample room and once in chunks of step elements, then compares
// output and final source position. The converters move the source and target pointers they are
// given, so p alone carries progress between chunks. The entry point runs this for UTF-32 and
// UTF-8 in both modes, then makes the strict round trip separately.
template <typename Unit, typename Convert>
void whole_and_resumed(const std::vector<uint16_t>& in, size_t step, TranscodeMode mode, Convert convert) {
  const uint16_t* begin = in.data();
  const uint16_t* end = in.data() + in.size();
  // One unit needs at most three UTF-8 bytes and a surrogate pair four, so a full target here is
  // an error.
  std::vector<Unit> whole(in.size() * 4 + 4);
  const uint16_t* s = begin;
  Unit* t = whole.data();
  const TranscodeResult r = convert(s, end, t, whole.data() + whole.size(), mode);
  check(s >= begin && s <= end && t >= whole.data() && t <= whole.data() + whole.size());
  check(r != vantor::transcode_target_exhausted);
  whole.resize(size_t(t - whole.data()));

  std::vector<Unit> pieces;
  const uint16_t* p = begin;
  for (;;) {
    std::vector<Unit> chunk(step);
    Unit* c = chunk.data();
    const TranscodeResult rr = convert(p, end, c, chunk.data() + chunk.size(), mode);
    pieces.insert(pieces.end(), chunk.data(), c);
    if (rr != vantor::transcode_target_exhausted) break;
    // With step 1, U+00E9 needs two UTF-8 bytes and nothing advances; retrying would loop forever.
    if (c == chunk.data()) return;  // the character does not fit this step
  }
  // Also holds for malformed input: both ways must stop at the same unit.
  check(p == s && pieces == whole);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint16_t> units(size / 2);
  // Copying avoids misaligned reads; an odd last byte is left out of the units.
  if (!units.empty()) std::memcpy(units.data(), data, units.size() * 2);
  // Gives 1 to 5: a last byte of 7 makes 3.
  const size_t step = size > 0 ? 1 + data[size - 1] % 5 : 1;
  for (TranscodeMode mode : {vantor::transcode_strict, vantor::transcode_lenient}) {
    whole_and_resumed<uint32_t>(units, step, mode, vantor::utf16_to_utf32);
    whole_and_resumed<uint8_t>(units, step, mode, vantor::utf16_to_utf8);
  }

  // The spare element keeps the buffer non-empty for empty input.
  std::vector<uint32_t> points(units.size() + 1);
  const uint16_t* s = units.data();
  uint32_t* t = points.data();
  if (vantor::utf16_to_utf32(s, units.data() + units.size(), t, points.data() + points.size(),
                             vantor::transcode_strict) == vantor::transcode_ok) {
    std::vector<uint16_t> back(units.size() + 1);
    const uint32_t* ps = points.data();
    uint16_t* b = back.data();
    // t now marks the end of the decoded points: D83D DE00 became the single point 1F600 and must
    // return as two units.
    check(vantor::utf32_to_utf16(ps, t, b, back.data() + back.size(), vantor::transcode_strict) ==
          vantor::transcode_ok);
    back.resize(size_t(b - back.data()));
    check(back == units);
  }
  return 0;
}
