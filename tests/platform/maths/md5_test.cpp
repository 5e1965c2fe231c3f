/*
 * Checks MD5 digests against known hex strings, through the one-call helpers and through the
 * update and final steps they can be replaced by. A context carries the state, the length count
 * and a partly filled block between updates, so the way the input is cut must not change the
 * digest.
 */
#include "platform/maths/md5.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace vantor {
namespace {

TEST(Md5, Rfc1321Suite) {
  const struct { const char* text; const char* hex; } cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  // The 62- and 80-character texts need a second 64-byte block once padding is added.
  for (const auto& c : cases) {
    std::string hex;
    md5_hex_string(c.text, &hex);
    EXPECT_EQ(hex, c.hex) << c.text;
  }
}

TEST(Md5, PaddingBoundariesAndSplitUpdates) {
  // Padding takes one marker byte and eight length bytes: 55 + 9 = 64 just fits one block, while
  // 56 spills into a second.
  const struct { uint32_t n; const char* hex; } cases[] = {
      {55, "52c0e574e1198de5fe3f8f11440dcb1b"}, {56, "46c9907fc908ee68b1e7b8e71286a518"},
      {63, "a62f6d59e837867693f042f5b8f5a236"}, {64, "7160b8fb5e9e4023d549c3971fbaeead"},
      {65, "70bd662e7aefbda85a0f7244167b7897"}, {1000, "10046f077f2082ac19676b8079f1cb1a"},
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> data(c.n);
    for (uint32_t i = 0; i < c.n; ++i) data[i] = uint8_t(i * 7 + 3);
    Md5Context ctx;
    EXPECT_STREQ(md5_compute_hex(&ctx, data.data(), c.n), c.hex) << c.n;
    // The same digest fed in uneven pieces, short ones and ones of several
    // blocks.
    for (uint32_t spread : {37u, 300u}) {
      Md5Context split{};
      // Updating by hand needs MD5's starting state set first; the zeroed count and buffer come
      // from the braces.
      split.state[0] = 0x67452301u; split.state[1] = 0xEFCDAB89u;
      split.state[2] = 0x98BADCFEu; split.state[3] = 0x10325476u;
      for (uint32_t at = 0; at < c.n;) {
        // With spread 37 the pieces run 1, 2, 4, 8, 16, 32, 27; with 300 they grow to 256 bytes.
        const uint32_t piece = std::min<uint32_t>(c.n - at, 1 + at % spread);
        md5_update(&split, data.data() + at, piece);
        at += piece;
      }
      md5_final(&split);
      EXPECT_STREQ(split.hex, c.hex) << c.n << " in pieces up to " << spread;
    }
  }
}

TEST(Md5, FinalClearsWorkingState) {
  Md5Context ctx;
  md5_compute_hex(&ctx, "abc", 3);
  for (uint32_t w : ctx.state) EXPECT_EQ(w, 0u);
  EXPECT_EQ(ctx.count[0], 0u);
  EXPECT_EQ(ctx.count[1], 0u);
  for (uint8_t b : ctx.buffer) EXPECT_EQ(b, 0);
  // The digest and hex outlive the clearing; 0x90 is the first byte for "abc".
  EXPECT_EQ(ctx.digest[0], 0x90);
  EXPECT_EQ(std::strlen(ctx.hex), 32u);
  EXPECT_STREQ(md5_compute_hex(&ctx, "", 0), "d41d8cd98f00b204e9800998ecf8427e");  // reusable
}

}  // namespace
}  // namespace vantor
