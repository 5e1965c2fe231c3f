/*
 * Checks codec_pcm_fixup against a simple reference that works one byte at a time. Both get the
 * same random bytes, and the whole buffers are compared, so a wrongly touched tail shows as well
 * as a wrong sample.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "kiln/soundmw/constants.h"
#include "sound/formats/codec_common.h"

namespace vantor {
namespace {

namespace mw = kiln::soundmw;

// The byte at a time form the fix-up had.
void plain_pcm_fixup(uint8_t* data, uint32_t bytes, uint32_t format, bool stored_big_endian) {
  // Turns unsigned bytes into signed ones: 0x00 becomes 0x80 and 0xFF becomes 0x7F. Byte order has
  // no meaning here, so this comes before the order check.
  if (format == mw::kFormatPcm8) {
    for (uint32_t i = 0; i < bytes; ++i) data[i] = uint8_t(data[i] - 128);
    return;
  }
  if (stored_big_endian == (std::endian::native == std::endian::big)) return;
  if (format == mw::kFormatPcm16) {
    for (uint32_t i = 0; i + 1 < bytes; i += 2) std::swap(data[i], data[i + 1]);
  } else if (format == mw::kFormatPcmFloat) {
    for (uint32_t i = 0; i + 3 < bytes; i += 4) {
      std::swap(data[i], data[i + 3]);
      std::swap(data[i + 1], data[i + 2]);
    }
  }
}

// Every format and order, on lengths around the eight-byte steps (odd ones
// leave a part sample at the end untouched).
TEST(CodecPcmFixup, MatchesTheByteAtATimeForm) {
  const uint32_t formats[] = {mw::kFormatPcm8, mw::kFormatPcm16, mw::kFormatPcmFloat, 0, 7};
  const uint32_t lengths[] = {0, 1, 2, 3, 5, 7, 8, 9, 15, 16, 17, 30, 256, 1001};
  // A fresh seed for each combination varies the data yet repeats it exactly on the next run.
  uint32_t seed = 1;
  for (uint32_t format : formats) {
    for (bool big : {false, true}) {
      for (uint32_t n : lengths) {
        SCOPED_TRACE(testing::Message() << "format " << format << " big " << big << " bytes " << n);
        std::mt19937 rng(seed++);
        std::vector<uint8_t> data(n);
        for (uint8_t& b : data) b = uint8_t(rng());
        std::vector<uint8_t> fast = data;
        codec_pcm_fixup(fast.data(), n, format, big);
        plain_pcm_fixup(data.data(), n, format, big);
        EXPECT_EQ(fast, data);
      }
    }
  }
}

}  // namespace
}  // namespace vantor
