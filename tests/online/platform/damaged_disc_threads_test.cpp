// The damaged-disc stop: the system screen shows its message on a thread of
// its own while the calling thread clears and presents frames and never
// returns. The recording back end ends the loop by throwing from a present.
#include "online/platform/damaged_disc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kiln/gfx/null_backend.h"
#include "kiln/kernel/kernel_faults.h"
#include "kiln/ui/message_box.h"
#include "kiln/xam/constants.h"
#include "kiln/xam/system_ui.h"
#include "support/wait_until.h"

namespace vantor {
namespace {

namespace gfx = kiln::gfx;

struct LoopLeft {};
constexpr int kPasses = 3;

class DamagedDisc : public ::testing::Test {
 protected:
  void SetUp() override {
    kiln::SetMessageBoxMode(kiln::MessageBoxMode::kRecordOnly);
    kiln::ClearRecordedMessageBoxes();
    kiln::xam::dirty_disc_screen_set_returns_for_test(true);
    // A clear of another depth first: the loop's own depth must show.
    gfx::d3d_device_clear(0, nullptr, 48, 0, 1.0f, 0);
    dev->clear_events();
    dev->set_on_present([this] {
      if (++presents_ == kPasses) throw LoopLeft{};
    });
  }
  void TearDown() override {
    // A screen counted has already passed its hold (both under one lock).
    kiln::xam::dirty_disc_screen_set_returns_for_test(false);
    kiln::kernel::ClearKernelFaults();
    kiln::ClearRecordedMessageBoxes();
    kiln::SetMessageBoxMode(kiln::MessageBoxMode::kAuto);
  }
  // Clears and presents only, in order.
  std::vector<std::string> frames() {
    std::vector<std::string> out;
    for (const std::string& e : dev->event_strings())
      if (e.rfind("clear", 0) == 0 || e == "present") out.push_back(e);
    return out;
  }
  static std::vector<std::string> expected_frames() {
    std::vector<std::string> out;
    for (int i = 0; i < kPasses; ++i) out.insert(out.end(), {"clear 15 0 0", "present"});
    return out;
  }

  gfx::ScopedNullBackend dev;
  int presents_ = 0;
};

TEST_F(DamagedDisc, ScreenShowsTheSystemMessageWhileEveryPassClearsAndPresents) {
  // Whatever the report's text, the screen and the frames are the same.
  for (const char* text : {"texture load failed", "", static_cast<const char*>(nullptr)}) {
    SCOPED_TRACE(text ? text : "null");
    presents_ = 0;
    dev->clear_events();
    kiln::ClearRecordedMessageBoxes();
    const uint32_t shown = kiln::xam::dirty_disc_screens_shown();
    EXPECT_THROW(disc_error_report(text), LoopLeft);
    EXPECT_EQ(frames(), expected_frames());
    EXPECT_EQ(dev->state().clear_depth, 0.0f);
    ASSERT_TRUE(wait_until([&] { return kiln::xam::dirty_disc_screens_shown() == shown + 1; }));
    const auto boxes = kiln::GetRecordedMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].type, kiln::SimpleMessageBoxType::kError);
    EXPECT_EQ(boxes[0].text, kiln::xam::kDirtyDiscMessage);
    EXPECT_FALSE(boxes[0].shown);
  }
}

TEST_F(DamagedDisc, WithoutItsThreadTheFramesStillGoOn) {
  kiln::kernel::InjectKernelFault(kiln::kernel::KernelFault::kCreateThread, 1);
  const uint32_t shown = kiln::xam::dirty_disc_screens_shown();
  EXPECT_THROW(damaged_disc_handler(), LoopLeft);
  EXPECT_EQ(frames(), expected_frames());
  EXPECT_EQ(kiln::xam::dirty_disc_screens_shown(), shown);
  EXPECT_TRUE(kiln::GetRecordedMessageBoxes().empty());
}

}  // namespace
}  // namespace vantor
