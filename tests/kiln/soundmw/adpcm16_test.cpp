// 16-byte ADPCM frames, one at a time: each sample is its 4-bit step, put
// in the top of a 16-bit word and shifted down by the frame's shift, plus
// the prediction of its predictor from the last two samples (in 64ths,
// rounded down after adding a half), held to 16 bits. The samples below are
// worked out by hand from that.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "kiln/soundmw/codec.h"
#include "kiln/soundmw/constants.h"

namespace kiln::soundmw {
namespace {

// A frame of the predictor and shift whose first steps are `steps` (4-bit
// values, low nibble first), the rest 0.
std::array<uint8_t, 16> frame(uint32_t predictor, uint32_t shift, std::vector<uint8_t> steps) {
  std::array<uint8_t, 16> f{};
  f[0] = uint8_t(predictor << 4 | shift);
  for (size_t i = 0; i < steps.size(); ++i) f[2 + i / 2] |= uint8_t((steps[i] & 0xF) << (i % 2 ? 4 : 0));
  return f;
}

TEST(Adpcm16Frames, EachFrameDecodesToTheSamplesItsStepsAndPredictorGive) {
  const struct {
    const char* what;
    std::array<uint8_t, 16> bytes;
    Adpcm16History before;
    std::vector<int16_t> first;  // the frame's first samples
    int result;
  } rows[] = {
      {"steps alone at the widest shift", frame(0, 12, {1, 2, 7, 0xF, 8}), {}, {1, 2, 7, -1, -8}, kOk},
      {"steps alone unshifted", frame(0, 0, {7, 8, 1}), {}, {28672, -32768, 4096}, kOk},
      {"the first predictor leans on the last sample", frame(1, 8, {4, 0, 0}), {}, {64, 60, 56}, kOk},
      {"the second leans on the last two", frame(2, 8, {4, 0, 0}), {}, {64, 115, 155}, kOk},
      {"the history of the frame before", frame(1, 12, {0}), {1000, 0}, {938}, kOk},
      {"a sum past 16 bits is held", frame(1, 0, {7, 7}), {}, {28672, 32767}, kOk},
      {"and below", frame(4, 0, {8, 8}), {}, {-32768, -32768}, kOk},
      {"a predictor past the fifth", frame(5, 0, {}), {}, {}, kErrFileBad},
      {"a shift past 12", frame(0, 13, {}), {}, {}, kErrFileBad},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    Adpcm16History h = row.before;
    std::array<int16_t, 2 * kAdpcm16FrameSamples> out{};
    ASSERT_EQ(adpcm16_frame_decode(row.bytes.data(), &h, out.data(), 2), row.result);
    for (size_t i = 0; i < row.first.size(); ++i) EXPECT_EQ(out[2 * i], row.first[i]) << i;
    // Every other slot is another channel's: untouched.
    for (size_t i = 0; i < kAdpcm16FrameSamples; ++i) EXPECT_EQ(out[2 * i + 1], 0);
    if (row.result == kOk) {
      EXPECT_EQ(h.last, out[2 * (kAdpcm16FrameSamples - 1)]);
      EXPECT_EQ(h.before, out[2 * (kAdpcm16FrameSamples - 2)]);
    }
  }
}

}  // namespace
}  // namespace kiln::soundmw
