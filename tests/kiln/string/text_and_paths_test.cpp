/*
 * Checks case-blind text comparison, file lookup that forgives case in the last path component
 * only, and UTF-8 path conversion. The lookup cases build a real temporary folder, and expect a
 * miss for a wrongly cased parent, so they hold only on a case-sensitive file system.
 */
#include <gtest/gtest.h>

#include "kiln/filesystem/filesystem.h"
#include "kiln/string/utf8.h"
#include "support/temp_dir.h"

namespace kiln {
namespace {

TEST(Utf8EqualCaseTest, FoldsCase) {
  struct Case {
    const char* a;
    const char* b;
    bool equal;
  };
  // Ä is C3 84 and ä is C3 A4, so folding must work on code points: folding ASCII bytes alone
  // would leave 84 and A4 different.
  const Case cases[] = {
      {"default.xex", "DEFAULT.XEX", true},
      {"\xC3\x84rger", "\xC3\xA4RGER", true},  // Ärger / äRGER
      {"default.xex", "default.xe", false},
      {"", "", true},
      {"\xFF\xFE", "\xFF\xFE", true},  // not UTF-8: byte comparison
      {"\xFF", "\xFE", false},
  };
  for (const auto& c : cases) EXPECT_EQ(string::utf8_equal_case(c.a, c.b), c.equal) << c.a;
}

TEST(FilesystemTest, FindsLastComponentWithoutCaseOnly) {
  vantor::test::TempDir dir;
  dir.write("DEFAULT.XEX", "x");
  dir.write("Media/boot.xex", "x");
  EXPECT_EQ(filesystem::FindFileCaseInsensitive(dir.path() / "default.xex"),
            dir.path() / "DEFAULT.XEX");
  EXPECT_TRUE(filesystem::FindFileCaseInsensitive(dir.path() / "Media" / "BOOT.xex"));
  EXPECT_FALSE(filesystem::FindFileCaseInsensitive(dir.path() / "media" / "boot.xex"));
  EXPECT_FALSE(filesystem::FindFileCaseInsensitive(dir.path() / "Media"));  // a folder
  // A parent folder that doesn't exist gives an empty result too.
  EXPECT_FALSE(filesystem::FindFileCaseInsensitive(dir.path() / "none" / "x"));
}

TEST(FilesystemTest, FoldersAndUtf8Paths) {
  EXPECT_TRUE(filesystem::GetExecutableFolder().is_absolute());
  EXPECT_FALSE(filesystem::GetUserFolder().empty());
  EXPECT_EQ(path_to_utf8(path_from_utf8("/a/\xC3\xA4")), "/a/\xC3\xA4");
}

}  // namespace
}  // namespace kiln
