/*
 * Checks name_hash64 against a Tiger digest computed here with LibTomCrypt: a name must hash like
 * its first 64 characters with ASCII capitals lowered, while bytes above 0x7F stay as they are.
 */
#define LTM_DESC
#include <tomcrypt.h>

#include <gtest/gtest.h>

#include <string>

#include "net/core/name_hash.h"

namespace vantor {
namespace {

uint64_t tiger_word(const std::string& bytes) {
  register_hash(&tiger_desc);
  unsigned char digest[24];
  unsigned long n = sizeof digest;
  hash_memory(find_hash("tiger"), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest, &n);
  uint64_t v = 0;
  // The first eight digest bytes are read as a little-endian number: digest[7] goes in first and
  // ends on top, so a digest starting 32 93 AC gives a value ending in AC9332.
  for (int i = 7; i >= 0; --i) v = (v << 8) | digest[i];
  return v;
}

TEST(NameHash, FoldsAsciiCaseAndLooksAtSixtyFourCharacters) {
  const std::string sixty_four(64, 'q');
  const struct {
    std::string name;
    std::string hashed;
  } cases[] = {
      {"", ""},
      {"Player One", "player one"},
      {"PLAYER ONE", "player one"},
      {sixty_four + "tail", sixty_four},
      {"\xC3\x89t\xC3\xA9", "\xC3\x89t\xC3\xA9"},
  };
  for (const auto& c : cases) EXPECT_EQ(name_hash64(c.name.c_str()), tiger_word(c.hashed)) << c.name;
  EXPECT_NE(name_hash64(""), 0u);
  // The empty input's Tiger digest starts 3293AC630C13F024.
  EXPECT_EQ(name_hash64(""), 0x24F0130C63AC9332ull);
  char text[] = "AbZ[@\xC1";
  name_lowercase_ascii(text);
  EXPECT_STREQ(text, "abz[@\xC1");
}

}  // namespace
}  // namespace vantor
