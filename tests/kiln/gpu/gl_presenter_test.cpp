// The gl plug-in on a real X server (Xvfb): a presented frame with the debug
// overlay open is read back and checked.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "kiln/gpu/plugin.h"
#include "kiln/ui/imgui_drawer.h"
#include "kiln/ui/immediate_drawer.h"
#include "kiln/ui/overlay_dialogs.h"
#include "kiln/ui/sdl_windowed_app_context.h"
#include "kiln/ui/window.h"

#if defined(__SANITIZE_ADDRESS__)
// GCC announces AddressSanitizer with a macro, Clang through __has_feature. That query stays
// nested, as a compiler without __has_feature could not parse it in a joint condition.
#define KILN_TEST_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KILN_TEST_SANITIZED 1
#endif
#endif

namespace kiln::gpu {
namespace {

constexpr const char* kXvfb = "/usr/bin/Xvfb";

// An Xvfb on a free display, stopped when the test ends.
class XvfbServer {
 public:
  // Runs Xvfb in a child and learns its display number through a pipe whose write end the child
  // inherits. When a step after the fork fails, pid_ stays set, so the destructor still stops and
  // reaps the child.
  bool Start() {
    int fds[2];
    if (pipe(fds) != 0) return false;
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      std::string fd = std::to_string(fds[1]);
      execl(kXvfb, kXvfb, "-displayfd", fd.c_str(), "-screen", "0", "1280x720x24", "-nolisten",
            "tcp", static_cast<char*>(nullptr));
      _exit(127);
    }
    // With the parent's copy of the write end closed, a child that dies gives end of file, and the
    // loop below breaks off instead of running out its time.
    close(fds[1]);
    if (pid_ < 0) {
      close(fds[0]);
      return false;
    }
    // Xvfb writes its display number once it accepts clients.
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    // At most 100 rounds of up to 100 ms, about ten seconds. The number may come in pieces, so
    // reading goes on until its newline: "99\n" becomes ":99".
    for (int i = 0; i < 100 && number.find('\n') == std::string::npos; ++i) {
      if (poll(&p, 1, 100) <= 0) continue;
      char buffer[16];
      ssize_t n = read(fds[0], buffer, sizeof(buffer));
      if (n <= 0) break;
      number.append(buffer, static_cast<size_t>(n));
    }
    close(fds[0]);
    if (number.empty() || number.find('\n') == std::string::npos) return false;
    display_ = ":" + number.substr(0, number.find('\n'));
    return true;
  }
  ~XvfbServer() {
    // The guard matters when no child was made: kill with -1 would signal every process the user
    // may signal.
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

TEST(GlPresenterTest, PresentsTheDebugOverlayUnderXvfb) {
#ifdef KILN_TEST_SANITIZED
  GTEST_SKIP() << "the system OpenGL driver is not built with sanitizers";
#endif
  if (access(kXvfb, X_OK) != 0) GTEST_SKIP() << "no Xvfb";
  XvfbServer server;
  ASSERT_TRUE(server.Start());
  setenv("DISPLAY", server.display().c_str(), 1);
  setenv("SDL_VIDEODRIVER", "x11", 1);

  {
    ui::SDLWindowedAppContext context;
    ASSERT_TRUE(context.Initialize());
    ASSERT_STREQ(context.video_driver(), "x11");
    auto system = CreateGraphicsSystem("gl");
    ASSERT_NE(system, nullptr) << last_plugin_error();
    // A non-null system is not proof enough, since the loader can hand out null in place of gl.
    ASSERT_EQ(system->name(), "gl") << last_plugin_error();
    ASSERT_EQ(system->SetupPresentation(context), 0u);
    auto window = ui::Window::Create(context, "vantor", 1280, 720);
    ASSERT_NE(window, nullptr);
    ui::Presenter* presenter = system->presenter();
    ASSERT_NE(presenter, nullptr);
    auto drawer = system->immediate_drawer_provider()->CreateImmediateDrawer();
    drawer->SetPresenter(presenter);
    ui::ImGuiDrawer overlay(window.get(), 64);
    overlay.SetPresenter(presenter);
    overlay.SetImmediateDrawer(drawer.get());
    window->SetPresenter(presenter);
    ASSERT_EQ(window->presenter(), presenter);
    window->Open();

    std::vector<uint8_t> pixels;
    uint32_t width = 0, height = 0;
    EXPECT_FALSE(presenter->CaptureLastFrame(pixels, width, height));  // nothing yet
    {
      ui::DebugOverlayDialog debug(&overlay, [] { return ui::FrameStats{60.0, 16.7, 1}; });
      for (int i = 0; i < 3; ++i) window->Paint();
      ASSERT_TRUE(presenter->CaptureLastFrame(pixels, width, height));
    }
    EXPECT_EQ(width, 1280u);
    EXPECT_EQ(height, 720u);
    ASSERT_EQ(pixels.size(), size_t{1280} * 720 * 4);
    // Counts pixels with any colour in them, alpha left out. The frame has 921,600 pixels in
    // 3,686,400 bytes, so the upper bound, an eighth of the bytes, is 460,800 pixels or half the
    // frame.
    size_t lit = 0;
    for (size_t i = 0; i < pixels.size(); i += 4) {
      if (pixels[i] | pixels[i + 1] | pixels[i + 2]) ++lit;
    }
    EXPECT_GT(lit, 500u);            // the overlay's panel and text
    EXPECT_LT(lit, pixels.size() / 8);  // on a cleared frame

    // The overlay lets go of the drawer before the drawer is destroyed, so it keeps no dangling
    // pointer.
    overlay.SetPresenter(nullptr);
    overlay.SetImmediateDrawer(nullptr);
    drawer.reset();
    window->SetPresenter(nullptr);
  }
  // The environment and this static window setting outlive the test and would reach later tests in
  // the same process.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  ui::Window::SetOpenGLWindowsRequested(false);
}

}  // namespace
}  // namespace kiln::gpu
