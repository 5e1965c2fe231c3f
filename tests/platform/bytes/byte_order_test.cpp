/*
 * Checks the byte-swapping helpers in their copying and in-place forms, and the path helpers that
 * write into a caller's buffer of stated size. The path cases are tables of input, expected return
 * value and expected text. The last test gives the same helpers a destination too small for the
 * result.
 */
#include "platform/bytes/byte_order.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace vantor {
namespace {

TEST(ByteOrder, SwapsCopyAndInPlace) {
  uint8_t b8[8] = {1, 2, 3, 4, 5, 6, 7, 8}, d8[8];
  swap_copy_8(d8, b8);
  const uint8_t r8[8] = {8, 7, 6, 5, 4, 3, 2, 1};
  EXPECT_EQ(0, std::memcmp(d8, r8, 8));
  // The in-place form returns the pointer it was given. It must agree with d8, so the copy has to
  // be made first, while b8 is still in its old order.
  EXPECT_EQ(swap_in_place_8(b8), b8);
  EXPECT_EQ(0, std::memcmp(b8, d8, 8));

  uint8_t b4[5] = {0, 1, 2, 3, 4}, d4[4];
  swap_copy_4(d4, b4 + 1);  // unaligned
  const uint8_t r4[4] = {4, 3, 2, 1};
  EXPECT_EQ(0, std::memcmp(d4, r4, 4));
  EXPECT_EQ(swap_in_place_4(b4 + 1), b4 + 1);
  EXPECT_EQ(0, std::memcmp(b4 + 1, d4, 4));

  uint8_t b2[2] = {0xAA, 0xBB}, d2[2];
  swap_copy_2(d2, b2);
  EXPECT_EQ(d2[0], 0xBB);
  EXPECT_EQ(d2[1], 0xAA);
  swap_in_place_2(b2);
  EXPECT_EQ(b2[0], 0xBB);

  uint32_t words[4] = {1, 2, 3, 4};
  zero_four_words(words);
  for (uint32_t w : words) EXPECT_EQ(w, 0u);
}

TEST(PathNames, ExtensionAndFileNameTable) {
  // The last dot of the whole path counts, even one in a folder name: "dir.old/file" gives
  // "old/file". Without a dot the result is false and the buffer keeps its text.
  const struct { const char* path; bool has; const char* ext; } ext_cases[] = {
      {"a/b.c.d", true, "d"}, {"abc", false, "(kept)"}, {"dir.old/file", true, "old/file"}, {"x.", true, ""},
  };
  for (const auto& c : ext_cases) {
    char out[32] = "(kept)";
    EXPECT_EQ(path_copy_extension(out, sizeof out, c.path), c.has) << c.path;
    EXPECT_STREQ(out, c.ext) << c.path;
  }
  // Without a dot the result is false, yet the path is still copied. "a.b/c" is cut at its dot and
  // becomes "a.x".
  const struct { const char* path; const char* ext; bool ok; const char* out; } replace_cases[] = {
      {"name.png", "dds", true, "name.dds"}, {"name", "dds", false, "name"}, {"name.png", "", true, "name."},
      {"a.b/c", "x", true, "a.x"},
  };
  for (const auto& c : replace_cases) {
    char out[32];
    EXPECT_EQ(path_replace_extension(out, sizeof out, c.path, c.ext), c.ok) << c.path;
    EXPECT_STREQ(out, c.out) << c.path;
  }
  const struct { const char* path; const char* name; } name_cases[] = {
      {"a/b/c.txt", "c.txt"}, {"a\\b", "a\\b"}, {"dir/", ""}, {"plain", "plain"},
  };
  for (const auto& c : name_cases) {
    char out[32];
    EXPECT_TRUE(path_copy_file_name(out, sizeof out, c.path));
    EXPECT_STREQ(out, c.name) << c.path;
  }
  char out[32] = "junk";
  EXPECT_TRUE(path_to_forward_slashes(out, sizeof out, "x\\y\\z"));
  EXPECT_STREQ(out, "x/y/z");
  EXPECT_TRUE(path_to_forward_slashes(out, sizeof out, ""));
  EXPECT_STREQ(out, "");
}

TEST(PathNames, DestinationsAreNeverOverrun) {
  // A guard byte after a small destination must survive every helper.
  struct Dest { char text[6]; char guard; };
  const std::string long_path = "folder/" + std::string(40, 'n') + ".extension";
  for (int which = 0; which < 4; ++which) {
    Dest d;
    // The fill sets the guard and also leaves the text without a terminator, so the empty string
    // expected below must have been written by the helper.
    std::memset(&d, 'G', sizeof d);
    bool ok = true;
    switch (which) {
      case 0: ok = path_copy_extension(d.text, sizeof d.text, long_path.c_str()); break;
      case 1: ok = path_replace_extension(d.text, sizeof d.text, long_path.c_str(), "png"); break;
      case 2: ok = path_copy_file_name(d.text, sizeof d.text, long_path.c_str()); break;
      case 3: ok = path_to_forward_slashes(d.text, sizeof d.text, long_path.c_str()); break;
    }
    EXPECT_FALSE(ok) << which;
    EXPECT_STREQ(d.text, "") << which;
    EXPECT_EQ(d.guard, 'G') << which;
  }
  char exact[4];
  EXPECT_TRUE(path_copy_file_name(exact, sizeof exact, "a/xyz"));  // 3 characters and the terminator fit
  EXPECT_STREQ(exact, "xyz");
  EXPECT_FALSE(path_copy_file_name(exact, sizeof exact, "a/wxyz"));
}

}  // namespace
}  // namespace vantor
