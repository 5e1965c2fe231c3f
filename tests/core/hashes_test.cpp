/*
 * Checks the CRC, string hash and name key functions against fixed values, with empty and null
 * text among the inputs.
 */
#include "core/hashes.h"

#include <gtest/gtest.h>

#include <cstring>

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
  // The CRC of "1234" is already finished, yet five more bytes carry on from it to the value of
  // the whole text.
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
  // 97 * 65599 + 98 = 6363201.
  EXPECT_EQ(hash_string_65599("ab"), 6363201u);
  // The byte counts as 255; read as a signed char it would be -1 and wrap to 0xFFFFFFFF.
  EXPECT_EQ(hash_string_65599("\xFF"), 255u);
}

TEST(Hashes, NameKeyIsComplementedCrc) {
  EXPECT_EQ(name_key(""), 0xFFFFFFFFu);
  EXPECT_EQ(name_key(nullptr), 0xFFFFFFFFu);
  EXPECT_EQ(name_key("123456789"), ~0xCBF43926u);
  EXPECT_NE(name_key("Player"), name_key("player"));
}

}  // namespace
}  // namespace vantor
