/*
 * Paints ImGui dialogs through a real window, with the null graphics system counting what is
 * drawn. The fixture joins window, presenter, immediate drawer and overlay, and a test then
 * constructs dialogs on the overlay and calls Paint to run a frame. A dialog takes part for as
 * long as its object lives, so scopes in the tests decide what is drawn. The counters in stats()
 * run on through a test, which is why some checks compare against an earlier value.
 */
#include <gtest/gtest.h>
#include <imgui.h>

#include <mutex>

#include "kiln/cvar/cvar.h"
#include "kiln/gpu/null/null_graphics_system.h"
#include "kiln/ui/achievement_dialogs.h"
#include "kiln/ui/constants.h"
#include "kiln/ui/imgui_drawer.h"
#include "kiln/ui/overlay_dialogs.h"
#include "kiln/ui/sdl_windowed_app_context.h"
#include "kiln/ui/window.h"

namespace kiln::ui {
namespace {

class Lines : public LogLineSource {
 public:
  // Returns a copy made under the lock, so the caller can go on reading after the lock is
  // released.
  std::vector<std::string> CopyLines() const override {
    std::lock_guard<std::mutex> lock(mutex);
    return lines;
  }
  mutable std::mutex mutex;
  std::vector<std::string> lines;
};

// The presentation chain as the host wires it, on the null plug-in.
class OverlayTest : public ::testing::Test {
 protected:
  // The order matters: the drawer comes from the system's provider, which is used after
  // SetupPresentation, and the overlay needs the window. Open comes last, once the presenter is
  // attached.
  void SetUp() override {
    ASSERT_TRUE(context_.Initialize());
    ASSERT_EQ(system_.SetupPresentation(context_), 0u);
    window_ = Window::Create(context_, "vantor", 1280, 720);
    ASSERT_NE(window_, nullptr);
    drawer_ = system_.immediate_drawer_provider()->CreateImmediateDrawer();
    drawer_->SetPresenter(system_.presenter());
    // Both callbacks set flags that the first test checks before any Paint, so they must have run
    // by the end of SetUp.
    overlay_ = std::make_unique<ImGuiDrawer>(
        window_.get(), 64, [this](ImFontAtlas* atlas) { fonts_called_ = atlas != nullptr; },
        [this](ImGuiStyle&, OverlayStyle&) { style_called_ = true; });
    overlay_->SetPresenter(system_.presenter());
    overlay_->SetImmediateDrawer(drawer_.get());
    window_->SetPresenter(system_.presenter());
    window_->Open();
  }
  // Takes the chain apart from the user end: the overlay lets go of presenter and drawer before
  // either object is destroyed, and the window drops its presenter while system_ still exists.
  void TearDown() override {
    overlay_->SetPresenter(nullptr);
    overlay_->SetImmediateDrawer(nullptr);
    overlay_.reset();
    drawer_.reset();
    window_->SetPresenter(nullptr);
  }
  const gpu::null::NullImmediateDrawer::Stats& stats() {
    // The cast holds because drawer_ was made by the null system's provider.
    return static_cast<gpu::null::NullImmediateDrawer*>(drawer_.get())->stats();
  }

  // Members are destroyed in reverse order, so the window goes before the system and the context
  // goes last.
  SDLWindowedAppContext context_;
  gpu::null::NullGraphicsSystem system_;
  std::unique_ptr<Window> window_;
  std::unique_ptr<ImmediateDrawer> drawer_;
  std::unique_ptr<ImGuiDrawer> overlay_;
  bool fonts_called_ = false;
  bool style_called_ = false;
};

TEST_F(OverlayTest, DialogsDrawOnlyWhileTheyExist) {
  EXPECT_TRUE(fonts_called_);
  EXPECT_TRUE(style_called_);
  window_->Paint();
  EXPECT_EQ(overlay_->frame_count(), 0u);  // no dialog, no overlay frame
  EXPECT_EQ(stats().draws, 0u);
  {
    DebugOverlayDialog debug(overlay_.get(), [] { return FrameStats{59.5, 16.8, 42}; });
    window_->Paint();
    window_->Paint();
    // Two paints with one dialog give two frames, yet the font texture is created once and reused.
    EXPECT_EQ(overlay_->frame_count(), 2u);
    EXPECT_EQ(debug.last_stats().frame_count, 42u);
    EXPECT_EQ(stats().textures_created, 1u);  // the font atlas, once
    EXPECT_GT(stats().draws, 0u);
    EXPECT_EQ(stats().bad_draws, 0u);
    EXPECT_EQ(stats().begins, stats().ends);
  }
  EXPECT_EQ(overlay_->dialog_count(), 0u);
  uint64_t draws = stats().draws;
  window_->Paint();
  EXPECT_EQ(stats().draws, draws);
  EXPECT_FALSE(overlay_->WantsInputCapture());
}

TEST_F(OverlayTest, ConsoleShowsTheSourceLinesAndDebugWorksWithoutSource) {
  auto lines = std::make_shared<Lines>();
  lines->lines = {"one", "two", "three"};
  ConsoleDialog console(overlay_.get(), lines);
  DebugOverlayDialog debug(overlay_.get(), nullptr);
  window_->Paint();
  EXPECT_EQ(console.last_line_count(), 3u);
  // With no stats source the dialog supplies its own count, which reads 0 in the first paint and 1
  // in the second.
  EXPECT_EQ(debug.last_stats().frame_count, 0u);
  lines->lines.push_back("four");
  window_->Paint();
  EXPECT_EQ(console.last_line_count(), 4u);
  EXPECT_EQ(debug.last_stats().frame_count, 1u);
}

TEST_F(OverlayTest, SettingsEditLiveFlagsThroughTheirSetters) {
  // Static storage lets the setter and getter lambdas use these values without capturing them.
  static std::string live_value = "a";
  static std::string startup_value = "s";
  cvar::FlagEntry live;
  live.name = "overlay_test_live";
  live.type = cvar::FlagType::kString;
  live.group = "UI";
  live.setter = [](const std::string& v) { live_value = v; return true; };
  live.getter = [] { return live_value; };
  live.lifecycle = cvar::kLifecycleLive;
  cvar::FlagEntry startup = live;
  startup.name = "overlay_test_startup";
  startup.setter = [](const std::string& v) { startup_value = v; return true; };
  startup.getter = [] { return startup_value; };
  startup.lifecycle = cvar::kLifecycleStartup;
  ASSERT_TRUE(cvar::RegisterFlag(live).success);
  ASSERT_TRUE(cvar::RegisterFlag(startup).success);

  EXPECT_EQ(SettingsDialog::ApplyEdit("overlay_test_live", "b"), "");
  EXPECT_EQ(live_value, "b");
  // The startup flag has a working setter, but its lifecycle stops the edit before the setter
  // runs, so the value stays "s".
  EXPECT_NE(SettingsDialog::ApplyEdit("overlay_test_startup", "t"), "");
  EXPECT_EQ(startup_value, "s");
  EXPECT_NE(SettingsDialog::ApplyEdit("overlay_test_unknown", "x"), "");

  SettingsDialog settings(overlay_.get(), "/tmp/vantor.toml");
  window_->Paint();
  EXPECT_EQ(settings.config_path(), std::filesystem::path("/tmp/vantor.toml"));
  EXPECT_EQ(stats().bad_draws, 0u);
  cvar::UnregisterFlag("overlay_test_live");
  cvar::UnregisterFlag("overlay_test_startup");
}

TEST_F(OverlayTest, AchievementDialogsFollowTheManager) {
  system::AchievementManager manager;
  {
    AchievementsOverlayDialog overlay(overlay_.get(), drawer_.get(), nullptr, &manager);
    EXPECT_EQ(manager.callback_count(), 1u);
    manager.NotifyUnlocked({7, "First Blood", "Win once", 10});
    // The entry is there before any Paint, so the notification reaches the dialog during the call
    // itself.
    ASSERT_EQ(overlay.unlocked().size(), 1u);
    EXPECT_EQ(overlay.unlocked()[0].name, "First Blood");
    window_->Paint();
  }
  // Leaving the scope must remove the callback, or the manager would keep one for a destroyed
  // dialog.
  EXPECT_EQ(manager.callback_count(), 0u);

  AchievementToastDialog toast(overlay_.get(), drawer_.get(), nullptr);
  // No paint runs between these events, so nothing is taken off the queue and the count shows the
  // cap.
  for (int i = 0; i < 100; ++i) toast.OnAchievementEvent({1, "A", "", 5});
  EXPECT_EQ(toast.queued_count(), static_cast<size_t>(kMaxQueuedToasts));
  window_->Paint();
  EXPECT_EQ(stats().bad_draws, 0u);
}

}  // namespace
}  // namespace kiln::ui
