/*
 * Checks the CRCs, the two string hashes and the name key against fixed values. The hash with
 * factor 31 is tried in both its forms, one ending at the terminator and one at a given length,
 * which must agree on ordinary text.
 */
#include "core/objects/hashes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace vantor {
namespace {

TEST(Hashes, Crc32MatchesTheStandardCheckValue) {
  const char* check = "123456789";
  EXPECT_EQ(crc32_compute(check, 9), 0xCBF43926u);
  EXPECT_EQ(crc32_string(check), 0xCBF43926u);
  EXPECT_EQ(crc32_compute(check, 0), 0u);
  EXPECT_EQ(crc32_string(""), 0u);
  EXPECT_EQ(crc32_string(nullptr), 0u);
  // Continued over pieces, from 0 or from a finished CRC.
  const uint32_t first = crc32_update(0, check, 4);
  EXPECT_EQ(first, crc32_compute(check, 4));
  // A finished CRC is a valid start for the next piece, so 4 + 5 bytes give the value of all nine.
  EXPECT_EQ(crc32_update(first, check + 4, 5), 0xCBF43926u);
  EXPECT_EQ(crc32_update(first, check, 0), first);
}

TEST(Hashes, Crc16FromSeed1D0F) {
  EXPECT_EQ(crc16_compute("", 0), 0x1D0F);
  // CRC-16/AUG-CCITT check value.
  EXPECT_EQ(crc16_compute("123456789", 9), 0xE5CC);
}

TEST(Hashes, StringHash65599) {
  EXPECT_EQ(hash_string_65599(""), 0u);
  EXPECT_EQ(hash_string_65599("a"), 97u);
  EXPECT_EQ(hash_string_65599("ab"), 6363201u);
  // This hash takes the byte as 255, whereas the factor 31 hash below takes it as -1.
  EXPECT_EQ(hash_string_65599("\xFF"), 255u);
}

TEST(Hashes, StringHash31TakesBytesAsSignedAndWraps) {
  // "ab" is 97 * 31 + 98 = 3105. "\xFF\x01" is -1 * 31 + 1 = -30, which is 0xFFFFFFE2 as unsigned.
  const struct { const char* text; uint32_t hash; } cases[] = {
      {"", 0u}, {"a", 97u}, {"ab", 3105u}, {"\xFF", 0xFFFFFFFFu}, {"\xFF\x01", 0xFFFFFFE2u},
      {"hello world", 1794106052u},  // wraps past 32 bits
  };
  for (const auto& c : cases) {
    // Starts at a value no case expects, so an output left unwritten would fail.
    uint32_t out = 12345;
    EXPECT_EQ(string_hash31(&out, c.text), c.hash) << c.text;
    EXPECT_EQ(out, c.hash) << c.text;
    EXPECT_EQ(string_hash31_n(c.text, std::strlen(c.text)), c.hash) << c.text;
  }
  uint32_t out = 12345;
  // Null text still writes the output, replacing 12345 with 0.
  EXPECT_EQ(string_hash31(&out, nullptr), 0u);
  EXPECT_EQ(out, 0u);
  // The output pointer may be null; the hash is returned as well.
  EXPECT_EQ(string_hash31(nullptr, "a"), 97u);
  // The bounded form stops at its length, not at a terminator.
  EXPECT_EQ(string_hash31_n("abc", 2), 3105u);
  // The zero byte adds nothing but still multiplies what came before by 31.
  EXPECT_EQ(string_hash31_n("a\0b", 3), (97u * 31u + 0u) * 31u + 98u);
}

TEST(Hashes, NameKeyIsComplementedCrc) {
  EXPECT_EQ(name_key(""), 0xFFFFFFFFu);
  EXPECT_EQ(name_key(nullptr), 0xFFFFFFFFu);
  EXPECT_EQ(name_key("123456789"), ~0xCBF43926u);
  EXPECT_NE(name_key("Player"), name_key("player"));
}

}  // namespace
}  // namespace vantor

namespace vantor {
namespace {

TEST(StringHash31, SignedBytesAndBoundedLength) {
  struct Case {
    const char* text;
    uint32_t want;
  };
  // The escape "\x80" ends at z, which is no hex digit, so the text is two bytes: -128 and 'z'.
  for (Case c : {Case{"", 0}, Case{"a", 97}, Case{"ab", 97 * 31 + 98}, Case{"\xFF", 0xFFFFFFFFu},
                 Case{"\x80z", uint32_t(-128) * 31 + 'z'}}) {
    uint32_t out = 1;
    string_hash31(&out, c.text);
    EXPECT_EQ(out, c.want) << c.text;
    EXPECT_EQ(string_hash31_n(c.text, uint32_t(std::strlen(c.text))), c.want);
  }
  uint32_t out = 1;
  string_hash31(&out, nullptr);
  EXPECT_EQ(out, 0u);
  EXPECT_EQ(string_hash31_n("abc", 1), 97u);
  // Wraps at 32 bits.
  uint32_t h = 0;
  // The expected value is built in unsigned arithmetic, which wraps by definition.
  for (int i = 0; i < 20; ++i) h = h * 31u + 'z';
  string_hash31(&out, std::string(20, 'z').c_str());
  EXPECT_EQ(out, h);
}

}  // namespace
}  // namespace vantor
