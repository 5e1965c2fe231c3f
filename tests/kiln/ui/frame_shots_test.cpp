// Screenshots of chosen frames: the frame lists the flag takes and refuses,
// and a run whose asked-for frames reach the UI thread as PNG files of the
// presenter's last frame, pixel for pixel, while other frames write none.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "kiln/cvar/cvar.h"
#include "kiln/gfx/image_decode.h"
#include "kiln/ui/frame_shots.h"
#include "kiln/ui/presenter.h"
#include "kiln/ui/windowed_app_context.h"
#include "support/temp_dir.h"

namespace kiln::ui {
namespace {

// An empty list is valid and asks for no frames. Duplicates collapse, so "1300,1200,1300" gives
// {1200, 1300}. The twenty-digit entry is above the uint64_t maximum of 18446744073709551615 and
// must be refused, not wrapped.
TEST(FrameShotsTest, FrameListsParseSortedAndBadOnesAreRefused) {
  const struct {
    const char* text;
    bool ok;
    std::vector<uint64_t> frames;
  } cases[] = {
      {"", true, {}},
      {"1200", true, {1200}},
      {"1300,1200,1300", true, {1200, 1300}},
      {"1200,", false, {}},
      {",5", false, {}},
      {"12a", false, {}},
      {"-3", false, {}},
      {"99999999999999999999", false, {}},
  };
  for (const auto& c : cases) {
    std::string error;
    const auto frames = FrameShotsParse(c.text, &error);
    // ASSERT, because the next line dereferences the optional.
    ASSERT_EQ(frames.has_value(), c.ok) << c.text;
    if (c.ok) EXPECT_EQ(*frames, c.frames) << c.text;
    else EXPECT_FALSE(error.empty()) << c.text;
  }
}

// Keeps a fixed 2 x 2 frame once asked.
class KeptFramePresenter : public Presenter {
 public:
  bool AttachWindow(Window*) override { return true; }
  bool Present() override { return true; }
  bool CaptureLastFrame(std::vector<uint8_t>& rgba, uint32_t& width, uint32_t& height) override {
    ++asks;
    rgba = pixels;
    width = height = 2;
    return true;
  }
  // Four RGBA pixels, 2 * 2 * 4 = 16 bytes. The alphas 128 and 40 would expose a writer that drops
  // or premultiplies alpha.
  std::vector<uint8_t> pixels = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 128, 10, 20, 30, 40};
  int asks = 0;
};

TEST(FrameShotsTest, AskedForFramesAreWrittenAsPngsOfThePresentedFrame) {
  vantor::test::TempDir dir;
  const std::filesystem::path folder = dir.path() / "shots";
  // Both flags are set before attaching, and the list is out of order on purpose.
  ASSERT_TRUE(cvar::SetFlag("screenshot_frames", "7,3").applied);
  ASSERT_TRUE(cvar::SetFlag("screenshot_folder", folder.string()).applied);
  HeadlessWindowedAppContext context;
  KeptFramePresenter presenter;
  FrameShotsAttach(&context, &presenter);
  EXPECT_EQ(presenter.asks, 1) << "attaching starts the presenter keeping its frames";
  for (uint64_t frame = 0; frame < 10; ++frame) FrameShotsFrameBegun(frame);
  // No message loop runs here, so the test drains the queued UI thread work itself.
  context.ExecutePendingFunctionsFromUIThread();
  // Detach while the context and presenter, both locals, are still alive.
  FrameShotsAttach(nullptr, nullptr);
  FrameShotsFrameBegun(3);  // detached: nothing is asked for
  context.ExecutePendingFunctionsFromUIThread();
  // Flags outlive the test, so they are put back for whatever runs next.
  cvar::SetFlag("screenshot_frames", "");
  cvar::SetFlag("screenshot_folder", "screenshots");

  std::vector<std::string> written;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) written.push_back(entry.path().filename());
  // directory_iterator gives no fixed order, so sort before comparing.
  std::sort(written.begin(), written.end());
  EXPECT_EQ(written, (std::vector<std::string>{"frame_000003.png", "frame_000007.png"}));
  gfx::DecodedImage image;
  std::string error;
  ASSERT_TRUE(gfx::image_decode_file(FrameShotPath(folder, 7), &image, &error)) << error;
  EXPECT_EQ(image.width, 2u);
  EXPECT_EQ(image.height, 2u);
  // Frame 7 is decoded again and compared byte for byte with what the presenter handed over.
  EXPECT_EQ(image.rgba, presenter.pixels);
}

TEST(FrameShotsTest, AFrameOfTheWrongSizeIsNotWritten) {
  vantor::test::TempDir dir;
  // A 2 x 2 frame needs 16 bytes and gets 3. The next case has a matching length, 0 bytes for 0 x
  // 0, yet is refused as empty. The last has the right 16 bytes but no parent folder, which the
  // write doesn't create.
  EXPECT_FALSE(FrameShotWrite(dir.path() / "a.png", {1, 2, 3}, 2, 2));
  EXPECT_FALSE(FrameShotWrite(dir.path() / "b.png", {}, 0, 0));
  EXPECT_FALSE(FrameShotWrite(dir.path() / "missing" / "c.png", std::vector<uint8_t>(16), 2, 2));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "a.png"));
}

}  // namespace
}  // namespace kiln::ui
