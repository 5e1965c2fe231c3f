// The hint notice in the running title on the gl plug-in under Xvfb: when
// the front end starts the sample item, a hint notice page joins the open
// notices' registry with one of the sample hints' texts, shows in the lower
// right of the safe area, and goes after its time; the screen while it
// shows differs in its rectangle from the screen after it has gone.
// Skipped where there is no display.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>

#include "core/objects/element_registry.h"
#include "core/text/keyed_texts.h"
#include "game/flow/state_requests.h"
#include "gl_title_capture.h"
#include "support/source_dir.h"
#include "support/temp_dir.h"
#include "tools/sample_hints.h"
#include "ui/notices/notice_page.h"
#include "ui/text/ui_text.h"
#include "ui/toolkit/ui_manager.h"

namespace vantor::host {
namespace {

constexpr int kRequestAt = 3, kFrames = 420;
// Frames after the notice appears before the shown frame is read (its slide
// is over), and after it has gone before the second frame is read.
constexpr int kSettleFrames = 45;

struct Seen {
  int shown_at = -1;
  int gone_at = -1;
  int registered = 0;
  std::string text;
  float rect[4] = {};
} g_seen;

UiNoticePage* find_page(UiElement* e) {
  if (e == nullptr) return nullptr;
  if (auto* page = dynamic_cast<UiNoticePage*>(e)) return page;
  for (UiElement* c : e->children)
    if (UiNoticePage* p = find_page(c)) return p;
  return nullptr;
}

bool look(int frame) {
  UiNoticePage* page = find_page(ui_manager_root_get());
  if (page != nullptr && g_seen.shown_at < 0) g_seen.shown_at = frame;
  if (g_seen.shown_at < 0) return false;
  if (frame == g_seen.shown_at + kSettleFrames && page != nullptr) {
    g_seen.registered = element_registry_member_count();
    g_seen.text = ui_text_get_string(page->text);
    const Mat44* w = ui_element_world_matrix(page);
    for (int i = 0; i < 4; ++i) g_seen.rect[i] = page->bounds[i] + w->m[3][i % 2];
    return true;
  }
  if (page == nullptr && g_seen.gone_at < 0 && element_registry_member_count() == 0) g_seen.gone_at = frame;
  return g_seen.gone_at >= 0 && frame == g_seen.gone_at + kSettleFrames;
}

TEST(GlTitleHintTest, AHintNoticeShowsWhenPlayStartsAndGoesAfterItsTime) {
  const std::string skip = test::gl_title_skip_reason();
  if (!skip.empty()) GTEST_SKIP() << skip;
  vantor::test::TempDir dir;
  const test::TitleScriptRun run = test::run_title_frames(
      test::sample_game_root(), dir.path(), kFrames,
      [](int frame) {
        if (frame == kRequestAt) play_request_item(0);
      },
      [](int frame) { return look(frame); });
  EXPECT_EQ(run.result, 0);
  if (!run.backend_installed) GTEST_SKIP() << "the gl plug-in could not run here";
  ASSERT_EQ(run.captures.size(), 2u) << "shown at " << g_seen.shown_at << ", gone at " << g_seen.gone_at;
  EXPECT_EQ(g_seen.registered, 1);
  // The keyed texts reach the page in capitals.
  auto upper = [](std::string s) {
    for (char& c : s) c = char(std::toupper(uint8_t(c)));
    return s;
  };
  bool known = false;
  for (const auto& h : tools::kSampleFirstHints) known |= upper(g_seen.text) == upper(h.text);
  for (const auto& h : tools::kSampleSecondHints) known |= upper(g_seen.text) == upper(h.text);
  EXPECT_TRUE(known) << g_seen.text;
  const test::TitleCapture& shown = run.captures[0];
  const test::TitleCapture& gone = run.captures[1];
  ASSERT_TRUE(shown.ok && gone.ok);
  EXPECT_GT(g_seen.rect[2] - g_seen.rect[0], 0.0f);
  int differing = 0;
  for (int y = int(g_seen.rect[1]); y < int(g_seen.rect[3]); ++y)
    for (int x = int(g_seen.rect[0]); x < int(g_seen.rect[2]); ++x) {
      const uint8_t* a = shown.at(uint32_t(x), uint32_t(y));
      const uint8_t* b = gone.at(uint32_t(x), uint32_t(y));
      if (a[0] != b[0] || a[1] != b[1] || a[2] != b[2]) ++differing;
    }
  EXPECT_GE(differing, 50);
}

}  // namespace
}  // namespace vantor::host
