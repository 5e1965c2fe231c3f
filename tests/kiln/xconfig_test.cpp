/*
 * Checks that a language and a game region set here read back through the kernel calls, restoring
 * each default afterwards because the settings outlive the test body.
 */
#include "kiln/kernel/xconfig.h"

#include <gtest/gtest.h>

namespace kiln::kernel {
namespace {

TEST(XConfig, LanguageSettingIsFourBigEndianBytes) {
  SetConsoleLanguage(6);
  uint8_t buf[4] = {};
  uint16_t needed = 0;
  EXPECT_EQ(ExGetXConfigSetting(3, 9, buf, 4, &needed), X_STATUS_SUCCESS);
  EXPECT_EQ(needed, 4);
  // Big-endian 6 is 00 00 00 06, so the value lands in the last byte.
  EXPECT_EQ(buf[0], 0); EXPECT_EQ(buf[3], 6);
  EXPECT_EQ(ExGetXConfigSetting(3, 9, buf, 2, &needed), X_STATUS_BUFFER_TOO_SMALL);
  EXPECT_EQ(ExGetXConfigSetting(3, 10, buf, 4, &needed), X_STATUS_INVALID_PARAMETER);
  SetConsoleLanguage(kDefaultConsoleLanguage);

  EXPECT_EQ(XGetGameRegion(), kDefaultGameRegion);
  SetGameRegion(0x02FE);
  // 0x02FE shifted right by 8 leaves 0x02.
  EXPECT_EQ((XGetGameRegion() >> 8) & 0xFF, 2u);
  SetGameRegion(kDefaultGameRegion);
}

}  // namespace
}  // namespace kiln::kernel
