// The online notice page: a notice of the online services shows as a modal
// row with an accept button, and the confirm key on it closes the page.
#include <gtest/gtest.h>

#include "frontend/constants.h"
#include "frontend/screens/online_notice.h"
#include "online/constants.h"
#include "ui/text/text_panel.h"
#include "ui/toolkit/ui_input.h"
#include "ui/toolkit/ui_modal_stack.h"
#include "ui/ui_test_support.h"

namespace vantor::testing {
namespace {

namespace fc = frontend_constants;

class OnlineNoticeTest : public UiTest {
 protected:
  void TearDown() override {
    ui_modal_clear();
    step();
    online_notice_clear_open(front_global_object_get());
    UiTest::TearDown();
  }
};

// Its one button is its one way out, taken by A or by B.
TEST_F(OnlineNoticeTest, TheConfirmKeyOrBackAcceptsANotice) {
  for (const uint32_t key : {kUiKeyConfirm, kUiKeyBack}) {
    SCOPED_TRACE(key);
    OnlineNoticeListener* listener = front_global_object_get();
    listener->on_result(1, online_constants::kMessageNotSignedIn);
    auto* page = dynamic_cast<OnlineNoticePage*>(ui_modal_top());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(listener->open_notice, page);
    EXPECT_EQ(page->first_button_text, fc::kNoticeAcceptMessage);
    step();
    UiInputEvent press{};
    press.reserved_word = key;
    ui_input_dispatch(&press);
    step();
    EXPECT_EQ(listener->open_notice, nullptr);
    EXPECT_NE(ui_modal_top(), page);
  }
}

}  // namespace
}  // namespace vantor::testing
