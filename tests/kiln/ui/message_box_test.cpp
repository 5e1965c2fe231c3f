/*
 * Sends the same error box through two modes under a headless driver and reads both back from the
 * record, which is shared state and so is cleared before and after.
 */
#include "kiln/ui/message_box.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

TEST(MessageBoxTest, HeadlessBoxesAreRecordedNotShown) {
  ClearRecordedMessageBoxes();
  for (MessageBoxMode mode : {MessageBoxMode::kAuto, MessageBoxMode::kRecordOnly}) {
    SetMessageBoxMode(mode);
    EXPECT_FALSE(MessageBoxesWouldShow());  // the test runner uses SDL's dummy driver
    ShowSimpleMessageBox(SimpleMessageBoxType::kError,
                         "Failed to load GPU plugin 'x'. See log for details.");
  }
  SetMessageBoxMode(MessageBoxMode::kAuto);
  auto boxes = GetRecordedMessageBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  for (const auto& b : boxes) {
    // Compares the number behind kError, so reordering the enum fails here.
    EXPECT_EQ(static_cast<int>(b.type), 2);
    EXPECT_EQ(b.text, "Failed to load GPU plugin 'x'. See log for details.");
    EXPECT_FALSE(b.shown);
  }
  ClearRecordedMessageBoxes();
  EXPECT_TRUE(GetRecordedMessageBoxes().empty());
}

}  // namespace
}  // namespace kiln
