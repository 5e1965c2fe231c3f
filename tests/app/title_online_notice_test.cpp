// The running title, headless on the null plug-in, with the offline profile
// and scripted pads: main menu, online, find a game puts up the online
// services' "not signed in" notice, which says so under its label; A on its
// button accepts it and lands back on the main menu, from whose exit entry
// the title ends by itself.
#include <gtest/gtest.h>

#include <string>

#include "frontend/screens/main_menu_screen.h"
#include "frontend/screens/online_notice.h"
#include "game/flow/state_manager.h"
#include "kiln/xam/pad_script.h"
#include "kiln/xam/xam_input.h"
#include "support/temp_dir.h"
#include "title_boot.h"
#include "ui/text/ui_text.h"
#include "ui/toolkit/ui_modal_stack.h"

namespace vantor::host {
namespace {

// Past the script's last press: reached only when the title is held.
constexpr int kFrameLimit = 2400;

const char kScript[] =
    "120:0:A;124:0:;400:0:RIGHT;404:0:;460:0:RIGHT;464:0:;520:0:A;524:0:;800:0:DOWN;804:0:;860:0:A;864:0:;"
    "1100:0:A;1104:0:;1300:0:B;1304:0:;1600:0:LEFT;1604:0:;1660:0:LEFT;1664:0:;1720:0:LEFT;1724:0:;"
    "1780:0:A;1784:0:;1840:0:A;1844:0:";

struct Seen {
  int notice_at = -1;
  std::string label;
  std::string body;
  int menu_after_notice_at = -1;
} g_seen;

void watch(int frame) {
  if (frame >= kFrameLimit) state_manager_request_quit();
  auto* notice = dynamic_cast<OnlineNoticePage*>(ui_modal_top());
  const bool notice_up = notice != nullptr;
  if (notice_up && g_seen.notice_at < 0) {
    g_seen.notice_at = frame;
    if (notice->text) g_seen.label = ui_text_get_string(notice->text);
    if (notice->body) g_seen.body = ui_text_get_string(notice->body);
  }
  if (g_seen.notice_at >= 0 && g_seen.menu_after_notice_at < 0 && !notice_up &&
      front_global_object_get()->open_notice == nullptr && test::on_stage<MainMenuScreen>() != nullptr)
    g_seen.menu_after_notice_at = frame;
}

TEST(TitleOnlineNotice, TheNotSignedInNoticeOfFindAGameIsAcceptedBackToTheMainMenuWhichExits) {
  g_seen = Seen{};
  vantor::test::TempDir dir;
  const test::TitleScriptRun run =
      test::run_sample_walk(dir.path(), kFrameLimit + 1, &watch, {std::string("--pad_script=") + kScript});
  kiln::xam::PadScriptSet({});
  kiln::xam::ClearVirtualPads();

  EXPECT_EQ(run.result, 0);
  EXPECT_GE(g_seen.notice_at, 0) << "no notice";
  EXPECT_EQ(g_seen.label, "ONLINE");
  EXPECT_EQ(g_seen.body, "SIGN IN ONLINE TO PLAY ONLINE.");
  EXPECT_GT(g_seen.menu_after_notice_at, g_seen.notice_at) << "the notice was not accepted";
  EXPECT_LT(run.frames, kFrameLimit) << "the title did not end by its exit entry";
}

}  // namespace
}  // namespace vantor::host
