// The running title, headless on the null plug-in, plays the sample item
// under a script that asks for companions and spawns nothing (the sample's
// own crowd would shoot the companion down): the participant has its ring
// and a gunner companion in its companion slot. Pad 0's right stick aims, the
// participant fires, and the companion fires with it: its shots, credited
// to the participant, start at the companion and are in the shots' list.
// The companion stays near its participant all along, tuned by the data.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "entities/companion/companion.h"
#include "entities/companion/constants.h"
#include "entities/large_world_object.h"
#include "entities/participants/participant.h"
#include "entities/participants/participant_ring.h"
#include "game/flow/state_manager.h"
#include "game/play/play_phase.h"
#include "gl_title_capture.h"
#include "script/script_game_vars.h"
#include "support/source_dir.h"
#include "support/temp_dir.h"
#include "title_boot.h"
#include "tools/sample_companion.h"

namespace vantor::host {
namespace {

namespace cc = companion_constants;

// Booting waits on loader threads for a number of frames that grows with
// the machine's load; the limit only guards against a hang.
constexpr int kFrameLimit = 6000;
constexpr int kAimFrames = 240;

struct Seen {
  bool ring = false, ring_owned = false;
  int32_t companion_type = -1;
  bool owned = false;
  int companion_volleys = 0;
  int shots_at_companion = 0;
  float farthest = 0.0f;
  int aimed = 0;
  float last_tick = 0.0f;
  float volley_interval = 0.0f;
} g_seen;

float distance(const Vec4& a, const Vec4& b) {
  const float x = a.x - b.x, y = a.y - b.y, z = a.z - b.z;
  return std::sqrt(x * x + y * y + z * z);
}

void play_frame() {
  ObjectListNode* n = target_list().next;
  if (!n->owner) return;
  auto* p = static_cast<Participant*>(n->owner);
  p->protection_time = 5.0f;
  script_game_vars.time_allowance = 60.0f;
  if (p->flags & kSpawning) return;
  g_seen.ring = g_seen.ring || p->ring != nullptr;
  if (p->ring) g_seen.ring_owned = p->ring->owner_link == p;
  Companion* c = p->companion;
  if (!c) return;
  g_seen.companion_type = c->type_number;
  g_seen.owned = c->owner == p;
  g_seen.volley_interval = c->volley_interval;
  if (c->flags & kSpawning) return;
  g_seen.farthest = std::max(g_seen.farthest, distance(c->position, p->position));
  // A volley resets the companion's timer to its interval.
  if (c->tick_timer > g_seen.last_tick + 1e-4f) {
    ++g_seen.companion_volleys;
    for (ObjectListNode* s = large_object_list().next; s->owner; s = s->next)
      if (s->owner->owner_link == p && distance(s->owner->position, c->position) < 2.0f * c->radius + 4.0f)
        ++g_seen.shots_at_companion;
  }
  g_seen.last_tick = c->tick_timer;
  if (g_seen.aimed < kAimFrames) {
    test::title_aim(g_seen.aimed % 60 < 50 ? 32000 : 0);
    ++g_seen.aimed;
  } else {
    test::title_aim(0);
    state_manager_request_quit();
  }
}

void drive(int frame) {
  if (test::item_play_running(frame, kFrameLimit)) play_frame();
}

TEST(TitleCompanionTest, TheParticipantsCompanionFollowsItAndFiresWithIt) {
  g_seen = Seen{};
  vantor::test::TempDir dir;
  namespace fs = std::filesystem;
  const fs::path root = dir.path() / "game";
  fs::copy(fs::path(VANTOR_SOURCE_DIR) / "sample/game", root, fs::copy_options::recursive);
  std::ofstream(root / "scripts/sample_play.lua", std::ios::trunc)
      << "game.apply_settings({timed_rule = true, timed_rule_seconds = 60, companion = true,\n"
         "                     companion_variant = 0, companion_level = 1})\n"
         "function play_main() end\n";
  const test::TitleScriptRun run = test::run_walk_on(root, dir.path() / "work", kFrameLimit + 1, &drive);
  EXPECT_EQ(run.result, 0);
  EXPECT_TRUE(g_seen.ring);
  EXPECT_TRUE(g_seen.ring_owned);
  EXPECT_EQ(g_seen.companion_type, cc::kTypeBase);  // the sample's gunner
  EXPECT_TRUE(g_seen.owned);
  // Level 1 is the first row of the sample's gunner table, not the built-in tuning.
  EXPECT_EQ(g_seen.volley_interval, std::bit_cast<float>(tools::sample_companion_tuning()[0][0][1]));
  EXPECT_EQ(g_seen.aimed, kAimFrames);
  EXPECT_GT(g_seen.companion_volleys, 0);
  EXPECT_GT(g_seen.shots_at_companion, 0);
  EXPECT_LT(g_seen.farthest, 80.0f);
}

}  // namespace
}  // namespace vantor::host
