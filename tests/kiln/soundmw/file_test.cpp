/*
 * Exercises the file layer over memory images and named files: element reads, seeks, error codes
 * and the keyed decipher. The keyed tests store bytes with the inverse of each mode and read them
 * back, then compare the decipher with a byte-by-byte reference. Files that were opened are closed
 * by the test itself.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "kiln/soundmw/constants.h"
#include "kiln/soundmw/file.h"
#include "tests/support/temp_dir.h"

namespace kiln::soundmw {
namespace {

TEST(MwFile, ReadsElementsSeeksAndTellsOverAnImage) {
  // Little-endian: a 32-bit 1, a 16-bit 2 and one odd byte, seven in all.
  const uint8_t image[] = {1, 0, 0, 0, 2, 0, 3};
  MwFile* f = nullptr;
  ASSERT_EQ(mw_file_open_memory(image, sizeof(image), &f), kOk);
  uint32_t v = 0;
  uint32_t n = 0;
  ASSERT_EQ(mw_file_read(f, &v, 4, 1, &n), kOk);
  EXPECT_EQ(v, 1u);
  uint16_t w[2] = {};
  // The count is of whole elements, so three bytes give one 16-bit value. The odd byte is used up
  // too, which is why the position below is 7 and not 6.
  EXPECT_EQ(mw_file_read(f, w, 2, 2, &n), kErrFileEof);  // three bytes left
  EXPECT_EQ(n, 1u);
  EXPECT_EQ(w[0], 2);
  uint32_t at = 0;
  mw_file_tell(f, &at);
  EXPECT_EQ(at, 7u);
  // Origin 1 counts from the current position, so this goes from 7 to 4; origin 0 counts from the
  // start, where 8 lies past the end.
  EXPECT_EQ(mw_file_seek(f, -3, 1), kOk);
  EXPECT_EQ(mw_file_seek(f, 8, 0), kErrFileSeek);
  EXPECT_EQ(mw_file_seek(f, -1, 0), kErrFileSeek);
  EXPECT_EQ(mw_file_flags(f) & kFileFlagSeekable, kFileFlagSeekable);
  mw_file_close(f);
}

TEST(MwFile, KeyedReadsDecipherByTheFileOffset) {
  const std::string key = "ab";
  const uint8_t plain[] = {0x00, 0x10, 0x7F, 0xF0, 0x55};
  // Pairs a mode with the function that undoes it. Mode kA reverses the bits and then applies the
  // key, so storing applies the key first and reverses after; kB is the other way round.
  struct Mode {
    DecipherMode mode;
    uint8_t (*store)(uint8_t, uint8_t);
  };
  const Mode modes[] = {
      {DecipherMode::kA, [](uint8_t p, uint8_t k) { return bit_reverse(uint8_t(p ^ k)); }},
      {DecipherMode::kB, [](uint8_t p, uint8_t k) { return uint8_t(bit_reverse(p) ^ k); }},
  };
  for (const Mode& m : modes) {
    std::vector<uint8_t> stored(sizeof(plain));
    for (size_t i = 0; i < sizeof(plain); ++i) stored[i] = m.store(plain[i], uint8_t(key[i % 2]));
    MwFile* f = nullptr;
    ASSERT_EQ(mw_file_open_memory(stored.data(), uint32_t(stored.size()), &f), kOk);
    ASSERT_EQ(mw_file_set_key(f, key.c_str()), kOk);
    mw_file_set_decipher_mode(f, m.mode);
    // From an odd offset the key index follows the file, not the read.
    ASSERT_EQ(mw_file_seek(f, 1, 0), kOk);
    // Offsets 1 to 4 take the key bytes b, a, b, a. A key restarted at the read would begin with a
    // and spoil the output.
    uint8_t out[4] = {};
    ASSERT_EQ(mw_file_read(f, out, 1, 4, nullptr), kOk);
    EXPECT_EQ(std::vector<uint8_t>(out, out + 4), std::vector<uint8_t>(plain + 1, plain + 5));
    mw_file_close(f);
  }
  EXPECT_EQ(bit_reverse(0x01), 0x80);
  // 11000100 read backwards is 00100011.
  EXPECT_EQ(bit_reverse(0xC4), 0x23);
}

// The table-driven decipher against the per-byte form it replaced: every
// mode, keys of one byte to the longest, offsets inside and past the key.
TEST(MwFile, DecipherMatchesThePlainPerByteForm) {
  const auto plain = [](std::vector<uint8_t> d, const std::string& key, uint64_t position, DecipherMode mode) {
    for (size_t i = 0; i < d.size(); ++i) {
      // The sum is 64 bits wide. In the case at 0xFFFFFFFF with a key of 7, the first byte uses
      // key index 3 and the second 4, where a 32-bit sum would wrap to 0.
      const uint8_t k = uint8_t(key[(position + i) % key.size()]);
      d[i] = mode == DecipherMode::kA ? uint8_t(bit_reverse(d[i]) ^ k) : bit_reverse(uint8_t(d[i] ^ k));
    }
    return d;
  };
  struct Case {
    uint32_t seed;
    size_t key_length;
    uint64_t position;
    size_t bytes;
  };
  // Position 254 in a key of 255 starts on the key's last byte and wraps at once; another case has
  // no bytes at all.
  const Case cases[] = {{1, 1, 0, 17}, {2, 8, 3, 300}, {3, 8, 0x1234567, 1}, {4, 255, 254, 1000},
                        {5, 3, 5, 0},  {6, 7, 0xFFFFFFFFull, 64}, {7, 200, 199, 4096}};
  for (const Case& c : cases) {
    std::mt19937 rng(c.seed);
    std::string key(c.key_length, '\0');
    for (char& k : key) k = char(1 + rng() % 255);
    std::vector<uint8_t> data(c.bytes);
    for (uint8_t& b : data) b = uint8_t(rng());
    for (DecipherMode mode : {DecipherMode::kA, DecipherMode::kB}) {
      SCOPED_TRACE(testing::Message() << "seed " << c.seed << " mode " << int(mode));
      // decipher works in place, so it gets a copy and the reference starts from the same data.
      std::vector<uint8_t> fast = data;
      decipher(fast.data(), uint32_t(fast.size()), key.data(), uint32_t(key.size()), c.position, mode);
      EXPECT_EQ(fast, plain(data, key, c.position, mode));
    }
  }
}

TEST(MwFile, NamedFilesOpenThroughTheRuntimeOrFail23) {
  vantor::test::TempDir dir;
  const auto path = dir.write("bank.bin", "abcd");
  MwFile* f = nullptr;
  ASSERT_EQ(mw_file_open(nullptr, path.c_str(), &f), kOk);
  uint32_t size = 0;
  mw_file_size(f, &size);
  EXPECT_EQ(size, 4u);
  char text[4];
  EXPECT_EQ(mw_file_read(f, text, 1, 4, nullptr), kOk);
  EXPECT_EQ(std::string(text, 4), "abcd");
  mw_file_close(f);
  EXPECT_EQ(mw_file_open(nullptr, (dir.path() / "missing").c_str(), &f), kErrFileNotFound);
  // f still held the closed file's pointer, so the failed open must have cleared it.
  EXPECT_EQ(f, nullptr);
  EXPECT_EQ(mw_file_open(nullptr, std::string(600, 'x').c_str(), &f), kErrInvalidParam);
}

}  // namespace
}  // namespace kiln::soundmw
