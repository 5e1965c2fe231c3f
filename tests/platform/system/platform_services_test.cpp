/*
 * Checks small lookups and initialisers, mostly by table: console language and region codes, frame
 * flags, constant texts, load requests and named values. Language and region are global settings
 * of the kernel library, so their fixture puts the defaults back after each test.
 */
#include "platform/system/platform_services.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "kiln/kernel/xconfig.h"

namespace vantor {
namespace {

class ConsoleSettings : public ::testing::Test {
 protected:
  void TearDown() override {
    kiln::kernel::SetConsoleLanguage(kiln::kernel::kDefaultConsoleLanguage);
    kiln::kernel::SetGameRegion(kiln::kernel::kDefaultGameRegion);
  }
};

TEST_F(ConsoleSettings, LanguageIndexTable) {
  // Codes 2, 7 and 17 share index 0 with code 1, so the index alone does not tell the language.
  const struct { uint32_t code; int32_t index; } cases[] = {
      {1, 0}, {2, 0}, {3, 3}, {4, 1}, {5, 4}, {6, 2}, {7, 0}, {17, 0},
  };
  for (const auto& c : cases) {
    kiln::kernel::SetConsoleLanguage(c.code);
    EXPECT_EQ(language_index_get(), c.index) << c.code;
  }
  // An unset language follows the region: Japanese in area 1, else English.
  kiln::kernel::SetConsoleLanguage(0);
  kiln::kernel::SetGameRegion(0x01FF);
  EXPECT_EQ(system_language_get(), 2u);
  // Code 18 lies just past the last code in the table above and is treated like an unset language,
  // so the region decides again.
  kiln::kernel::SetConsoleLanguage(18);
  kiln::kernel::SetGameRegion(0x02FE);
  EXPECT_EQ(system_language_get(), 1u);
}

TEST_F(ConsoleSettings, RegionClassTable) {
  // High bytes 0, 1 and 2 give the classes 1, 2 and 0; the other areas tried, 3 and 0x7F, fall
  // into class 3.
  const struct { uint32_t region; int32_t cls; } cases[] = {
      {0x00FF, 1}, {0x02FE, 0}, {0x0101, 2}, {0x7F00, 3}, {0x0300, 3},
  };
  for (const auto& c : cases) {
    kiln::kernel::SetGameRegion(c.region);
    EXPECT_EQ(region_class_get(), c.cls) << std::hex << c.region;
  }
}

TEST(FrameFlags, SetGetClear) {
  frame_flags_clear();
  frame_flag_set(1);
  frame_flag_set(3);
  EXPECT_EQ(frame_flag_get(0), 0);
  EXPECT_EQ(frame_flag_get(1), 1);
  EXPECT_EQ(frame_flag_get(3), 1);
  frame_flags_clear();
  EXPECT_EQ(frame_flag_get(1), 0);
  EXPECT_EQ(frame_flag_get(3), 0);
}

TEST(ConstTexts, BaseOfFilePathsIsShared) {
  // Compares pointers, not text: both ids must return the very same string.
  EXPECT_EQ(const_text_get(2), const_text_get(3));
  EXPECT_STREQ(const_text_get(2), "game:\\");
  EXPECT_NE(const_text_get(0), nullptr);
}

TEST(LoadRequest, InitFillsAndRefusesOverlongNames) {
  LoadRequest r;
  // A stale value, to show that init resets fields it has no argument for.
  r.word = 99;
  ASSERT_TRUE(load_request_init(&r, 3, "textures/ship.png", 7));
  EXPECT_EQ(r.kind, 3);
  EXPECT_EQ(r.option, 7);
  EXPECT_STREQ(r.name, "textures/ship.png");
  EXPECT_EQ(r.word, 0u);
  EXPECT_EQ(r.value, 0.0f);
  EXPECT_STREQ(r.second_name, "");
  EXPECT_EQ(r.loaded, nullptr);
  EXPECT_EQ(r.live, 1);

  // 259 characters and the closing zero fill 260 bytes. One more is refused, and the refusal also
  // wipes the name and the live mark left by the call before.
  EXPECT_TRUE(load_request_init(&r, 1, std::string(259, 'n').c_str(), 0));
  EXPECT_FALSE(load_request_init(&r, 1, std::string(260, 'n').c_str(), 0));
  EXPECT_STREQ(r.name, "");
  EXPECT_EQ(r.live, 0);
}

TEST(NamedValue, InitKeepsThirtyOneCharacters) {
  NamedValue v;
  // An overlong name is cut to 31 characters here, not refused as in load_request_init.
  named_value_init(&v, std::string(40, 'k').c_str(), 12);
  EXPECT_EQ(std::strlen(v.name), 31u);
  EXPECT_EQ(v.value, 12u);
  EXPECT_EQ(v.set, 1u);
  named_value_clear(&v);
  EXPECT_STREQ(v.name, "");
  EXPECT_EQ(v.value, 0u);
  EXPECT_EQ(v.set, 0u);
}

}  // namespace
}  // namespace vantor
