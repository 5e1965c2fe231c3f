// The UTF-8 decoders over arbitrary bytes, in both modes: positions stay in
// bounds, a conversion resumed after a full target gives what one call with
// room gives, a strict conversion that succeeds encodes back to the input,
// and the scratch form is always terminated.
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

template <typename Unit, typename Convert>
void whole_and_resumed(const uint8_t* data, size_t size, size_t step, TranscodeMode mode, Convert convert) {
  std::vector<Unit> whole(size * 2 + 2);
  const uint8_t* s = data;
  Unit* t = whole.data();
  const TranscodeResult r = convert(s, data + size, t, whole.data() + whole.size(), mode);
  check(s >= data && s <= data + size && t >= whole.data() && t <= whole.data() + whole.size());
  check(r != vantor::transcode_target_exhausted);
  whole.resize(size_t(t - whole.data()));

  std::vector<Unit> pieces;
  const uint8_t* p = data;
  for (;;) {
    std::vector<Unit> chunk(step);
    Unit* c = chunk.data();
    const TranscodeResult rr = convert(p, data + size, c, chunk.data() + chunk.size(), mode);
    pieces.insert(pieces.end(), chunk.data(), c);
    if (rr != vantor::transcode_target_exhausted) break;
    check(c != chunk.data() || step < 2);
    if (c == chunk.data()) return;  // a pair does not fit one unit
  }
  check(p == s && pieces == whole);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const size_t step = size > 0 ? 1 + data[0] % 5 : 1;
  for (TranscodeMode mode : {vantor::transcode_strict, vantor::transcode_lenient}) {
    whole_and_resumed<uint32_t>(data, size, step, mode, vantor::utf8_to_utf32);
    whole_and_resumed<uint16_t>(data, size, step, mode, vantor::utf8_to_utf16);
  }

  // A strict success encodes back to the same bytes.
  std::vector<uint32_t> points(size + 1);
  const uint8_t* s = data;
  uint32_t* t = points.data();
  if (vantor::utf8_to_utf32(s, data + size, t, points.data() + points.size(), vantor::transcode_strict) ==
      vantor::transcode_ok) {
    std::vector<uint8_t> back(size + 1);
    const uint32_t* ps = points.data();
    uint8_t* b = back.data();
    check(vantor::utf32_to_utf8(ps, t, b, back.data() + back.size(), vantor::transcode_strict) ==
          vantor::transcode_ok);
    check(size_t(b - back.data()) == size && std::memcmp(back.data(), data, size) == 0);
  }
  for (size_t i = 0; i < size; ++i) (void)vantor::utf8_sequence_is_legal(data + i, data + size);

  std::vector<char> text(data, data + size);
  text.push_back('\0');
  const uint32_t* scratch = vantor::utf8_to_utf32_scratch(text.data());
  size_t n = 0;
  while (scratch[n] != 0) ++n;
  check(n <= std::strlen(text.data()));
  return 0;
}
