// The floating texts in the running title on the gl plug-in under a real X
// server (Xvfb): booted with pad 0 to the main menu, the front end requests
// the sample item; once the participant is in play a kill is booked for it,
// and the points label is drawn at the victim's place, rising and fading
// frame by frame through the UI's text draw, lit in the presented frame, and
// gone when its life is over; a milestone message shows and goes the same
// way. Skipped where there is no display.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "entities/participants/participant.h"
#include "frontend/screens/main_menu_screen.h"
#include "game/flow/state_manager.h"
#include "game/flow/state_requests.h"
#include "game/scoring/kill_record.h"
#include "game/spawn/spawn_constants.h"
#include "gl_title_capture.h"
#include "render/ui_hooks/ui_draw_hooks.h"
#include "support/floating_texts_view.h"
#include "support/source_dir.h"
#include "support/temp_dir.h"
#include "title_boot.h"
#include "ui/toolkit/ui_palette.h"

namespace vantor::host {
namespace {

constexpr int kFrames = 1500;
constexpr int kCaptureAfter = 6;  // frames after the kill
constexpr int kBox = 24;
// Past the labels' life and the message's (kept short: a long play leaves
// the next runs of this process a different start).
constexpr int kEndAfter = 45;
constexpr float kMessageLife = 0.5f;
constexpr int32_t kVictimType = 17;

struct Drawn {
  int frame;
  std::string text;
  float x, y, alpha, size;
};

struct Seen {
  int killed_at = -1;
  int frame = 0;
  Vec4 victim_screen;
  std::vector<Drawn> drawn;
  size_t labels_after_kill = 0;
  size_t texts_at_end = 99;
  bool message_shown = false;
} g_seen;

UiDrawHooks g_title_hooks;

void recording_draw(float x, float y, const char* text, int32_t font, int32_t word2, int32_t alignment,
                    const Vec4* c1, const Vec4* c2, const Vec4* c3, float size, float width) {
  g_seen.drawn.push_back({g_seen.frame, text, x, y, c1->w, size});
  g_title_hooks.draw_text_at(x, y, text, font, word2, alignment, c1, c2, c3, size, width);
}

class Victim : public Entity {
 public:
  explicit Victim(const Vec4* p) : Entity(p, kVictimType, "") {}
};

void before(int frame) {
  static bool requested = false;
  if (frame == 0) requested = false;
  g_seen.frame = frame;
  // The boot runs on every frame, as it keeps pad 0 for the next run.
  const bool booting = test::boot_to_front_end(frame);
  if (!requested) {
    if (booting) return;
    if (test::on_stage<MainMenuScreen>() == nullptr) return;
    play_request_item(0);
    requested = true;
    return;
  }
  if (g_seen.killed_at >= 0) {
    if (frame == g_seen.killed_at + kEndAfter) {
      g_seen.texts_at_end = live_labels().size() + live_messages().size();
      state_manager_request_quit();
    }
    return;
  }
  ObjectListNode* n = target_list().next;
  if (!n->owner) return;
  auto* p = static_cast<Participant*>(n->owner);
  if (p->flags & kSpawning) return;
  // Wrap the title's text draw, forwarding every call.
  g_title_hooks = ui_draw_hooks();
  UiDrawHooks hooks = g_title_hooks;
  hooks.draw_text_at = &recording_draw;
  ui_draw_hooks_set(hooks);
  const Vec4 at{p->position.x + 30.0f, p->position.y, p->position.z, 1.0f};
  Victim victim(&at);
  HitRecord hit{nullptr, p, 1, 0};
  kill_record_stats(&hit, &victim);
  g_seen.labels_after_kill = live_labels().size();
  g_title_hooks.project_to_screen(&g_seen.victim_screen, &at);
  Vec4 milestone = p->position;
  message_printf(&milestone, 0.0f, kMessageLife, 0, spawn_constants::kMilestoneFormat,
                 "MILESTONE");
  g_seen.killed_at = frame;
}

TEST(GlTitleFloatingTextsTest, AKillsPointsLabelRisesAndFadesAtTheVictimsPlace) {
  const std::string skip = test::gl_title_skip_reason();
  if (!skip.empty()) GTEST_SKIP() << skip;
  g_seen = Seen{};
  vantor::test::TempDir dir;
  test::boot_reset();
  // A level that spawns nothing: no other kill may book a label meanwhile.
  const std::filesystem::path root = test::quiet_sample_root(dir.path());
  ASSERT_FALSE(root.empty());
  const test::TitleScriptRun run = test::run_title_frames(
      root, dir.path(), kFrames, [](int frame) { before(frame); },
      [](int frame) { return g_seen.killed_at >= 0 && frame == g_seen.killed_at + kCaptureAfter; });
  ui_draw_hooks_set(UiDrawHooks{});
  EXPECT_EQ(run.result, 0);
  if (!run.backend_installed) GTEST_SKIP() << "the gl plug-in could not run here";
  ASSERT_GE(g_seen.killed_at, 0);
  ASSERT_EQ(g_seen.labels_after_kill, 1u);
  std::vector<Drawn> label, message;
  for (const Drawn& d : g_seen.drawn) (d.text == "MILESTONE" ? message : label).push_back(d);
  // Drawn in the recorded frames after the kill, rising towards the
  // victim's screen point, and never after its life.
  ASSERT_GE(label.size(), 20u);
  for (size_t i = 1; i < label.size(); ++i) {
    EXPECT_LE(label[i].y, label[i - 1].y) << i;
    EXPECT_EQ(label[i].x, g_seen.victim_screen.x);
  }
  EXPECT_NEAR(label.back().y, g_seen.victim_screen.y, 4.0f);
  EXPECT_LT(label.back().frame, g_seen.killed_at + 40);
  EXPECT_FALSE(message.empty());
  EXPECT_LT(message.back().size, message.front().size);  // shrinking at its end
  EXPECT_EQ(g_seen.texts_at_end, 0u);
  ASSERT_EQ(run.captures.size(), 1u);
  const test::TitleCapture& c = run.captures[0];
  ASSERT_TRUE(c.ok);
  // The label's glyphs light its box more than a box of the same size
  // away from it.
  const Drawn* shown = nullptr;
  for (const Drawn& d : label)
    if (d.frame == g_seen.killed_at + kCaptureAfter) shown = &d;
  ASSERT_NE(shown, nullptr);
  // The label's first colour early in its life: near palette entry 11, a
  // grey well apart from the field's blues.
  const Vec4& grey = ui_colour_palette[floating_text_constants::kLabelColourFirst];
  auto label_coloured = [&](const uint8_t* p) {
    return std::abs(p[0] - grey.x * 255.0f) <= 24.0f && std::abs(p[1] - grey.y * 255.0f) <= 24.0f &&
           std::abs(p[2] - grey.z * 255.0f) <= 24.0f;
  };
  auto bright = [&](int cx, int cy) {
    int lit = 0;
    for (int y = cy - kBox; y <= cy + kBox; ++y)
      for (int x = cx - kBox; x <= cx + kBox; ++x)
        if (x >= 0 && y >= 0 && uint32_t(x) < c.width && uint32_t(y) < c.height) {
          if (label_coloured(c.at(uint32_t(x), uint32_t(y)))) ++lit;
        }
    return lit;
  };
  const int x = int(shown->x), y = int(shown->y);
  const int at_label = bright(x, y);
  const int away = bright(x, y + 200 < int(c.height) ? y + 200 : y - 200);
  EXPECT_GE(at_label, 10) << "at " << x << ", " << y;
  EXPECT_LT(away, at_label);
}

}  // namespace
}  // namespace vantor::host
