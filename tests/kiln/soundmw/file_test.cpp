#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "kiln/soundmw/constants.h"
#include "kiln/soundmw/file.h"
#include "tests/support/temp_dir.h"

namespace kiln::soundmw {
namespace {

TEST(MwFile, ReadsElementsSeeksAndTellsOverAnImage) {
  const uint8_t image[] = {1, 0, 0, 0, 2, 0, 3};
  MwFile* f = nullptr;
  ASSERT_EQ(mw_file_open_memory(image, sizeof(image), &f), kOk);
  uint32_t v = 0;
  uint32_t n = 0;
  ASSERT_EQ(mw_file_read(f, &v, 4, 1, &n), kOk);
  EXPECT_EQ(v, 1u);
  uint16_t w[2] = {};
  EXPECT_EQ(mw_file_read(f, w, 2, 2, &n), kErrFileEof);  // three bytes left
  EXPECT_EQ(n, 1u);
  EXPECT_EQ(w[0], 2);
  uint32_t at = 0;
  mw_file_tell(f, &at);
  EXPECT_EQ(at, 7u);
  EXPECT_EQ(mw_file_seek(f, -3, 1), kOk);
  EXPECT_EQ(mw_file_seek(f, 8, 0), kErrFileSeek);
  EXPECT_EQ(mw_file_seek(f, -1, 0), kErrFileSeek);
  EXPECT_EQ(mw_file_flags(f) & kFileFlagSeekable, kFileFlagSeekable);
  mw_file_close(f);
}

TEST(MwFile, KeyedReadsDecipherByTheFileOffset) {
  const std::string key = "ab";
  const uint8_t plain[] = {0x00, 0x10, 0x7F, 0xF0, 0x55};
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
    uint8_t out[4] = {};
    ASSERT_EQ(mw_file_read(f, out, 1, 4, nullptr), kOk);
    EXPECT_EQ(std::vector<uint8_t>(out, out + 4), std::vector<uint8_t>(plain + 1, plain + 5));
    mw_file_close(f);
  }
  EXPECT_EQ(bit_reverse(0x01), 0x80);
  EXPECT_EQ(bit_reverse(0xC4), 0x23);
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
  EXPECT_EQ(f, nullptr);
  EXPECT_EQ(mw_file_open(nullptr, std::string(600, 'x').c_str(), &f), kErrInvalidParam);
}

}  // namespace
}  // namespace kiln::soundmw
