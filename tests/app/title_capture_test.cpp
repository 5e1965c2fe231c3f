// The running title, headless on the null plug-in, plays the sample's
// contested level from its table: the level script places a capture zone
// with its glow, two capture circles and a pair of teleporter pads. Pad 0's
// left stick carries the participant out of the zone and back into it;
// its pushes move the balance to the participant's side until that side
// owns the zone.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "entities/capture/capture_circles.h"
#include "entities/capture/capture_zone.h"
#include "entities/participants/participant.h"
#include "entities/script_objects/teleporter.h"
#include "game/flow/state_manager.h"
#include "game/play/play_phase.h"
#include "gl_title_capture.h"
#include "render/random/point_list_effect.h"
#include "script/script_game_vars.h"
#include "support/source_dir.h"
#include "support/temp_dir.h"
#include "title_boot.h"
#include "title_steer.h"

namespace vantor::host {
namespace {

// Booting waits on loader threads for a number of frames that grows with
// the machine's load; the limit only guards against a hang.
constexpr int kFrameLimit = 8000;

struct Seen {
  bool zone = false, glow_on = false;
  int circles = 0, pads = 0;
  bool left = false, back_in = false;
  float most_balance = 0.0f;  // towards the participant's side
  int32_t team = -1, owner_side = -1;
  int decided_frames = 0;
} g_seen;

int count(const OwningObjectList& list) {
  int n = 0;
  for (ObjectListNode* node = list.next; node->owner; node = node->next) ++n;
  return n;
}

float distance(const Vec4& a, const Vec4& b) { return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z); }

void play_frame() {
  ObjectListNode* n = target_list().next;
  if (!n->owner) return;
  auto* p = static_cast<Participant*>(n->owner);
  p->protection_time = 5.0f;
  script_game_vars.time_allowance = 60.0f;
  if (p->flags & kSpawning) return;
  ObjectListNode* z = capture_zone_list().next;
  if (!z->owner) return;
  auto* zone = static_cast<CaptureZone*>(static_cast<Entity*>(z->owner));
  if (zone->flags & kSpawning) return;
  g_seen.zone = true;
  g_seen.glow_on = g_seen.glow_on || (zone->glow_effect && zone->glow_effect->enabled);
  g_seen.circles = std::max(g_seen.circles, count(kind28_list()));
  g_seen.pads = std::max(g_seen.pads, count(teleporter_list()));
  // First out of the zone (the participant may start in it), then back in.
  const float d = distance(p->position, zone->position);
  const float reach = p->radius + zone->radius;
  if (!g_seen.left) {
    g_seen.left = d > reach + 8.0f;
    Vec4 away{p->position.x - zone->position.x, p->position.y - zone->position.y, 0.0f, 0.0f};
    const float n = std::hypot(away.x, away.y);
    away = n > 0.01f ? Vec4{away.x / n, away.y / n, 0.0f, 0.0f} : Vec4{1.0f, 0.0f, 0.0f, 0.0f};
    test::steer_towards(p, Vec4{zone->position.x + 2.0f * reach * away.x, zone->position.y + 2.0f * reach * away.y,
                                zone->position.z, 1.0f});
    return;
  }
  g_seen.back_in = g_seen.back_in || d <= reach;
  test::steer_towards(p, zone->position);
  // Team 0 pushes the balance up, team 1 down.
  g_seen.team = world_services().participant_team(p);
  const float towards = g_seen.team == 1 ? -zone->balance : zone->balance;
  g_seen.most_balance = std::max(g_seen.most_balance, towards);
  g_seen.owner_side = zone->owner_side;
  if (zone->owner_side == g_seen.team && ++g_seen.decided_frames > 30) state_manager_request_quit();
}

void drive(int frame) {
  if (frame >= kFrameLimit) state_manager_request_quit();
  // The second table's contested level.
  if (!test::boot_to_table1_play(frame, 2)) return;
  if (play_phase_block().play_phase.load() == kPhaseRunning) play_frame();
}

TEST(TitleCaptureTest, ThePadCarriesTheParticipantIntoTheZoneUntilItsSideOwnsIt) {
  g_seen = Seen{};
  vantor::test::TempDir dir;
  namespace fs = std::filesystem;
  const fs::path root = dir.path() / "game";
  fs::copy(fs::path(VANTOR_SOURCE_DIR) / "sample/game", root, fs::copy_options::recursive);
  const test::TitleScriptRun run = test::run_walk_on(root, dir.path() / "work", kFrameLimit + 1, &drive);
  EXPECT_EQ(run.result, 0);
  EXPECT_TRUE(g_seen.zone);
  EXPECT_TRUE(g_seen.glow_on);
  EXPECT_EQ(g_seen.circles, 2);
  EXPECT_EQ(g_seen.pads, 2);
  EXPECT_TRUE(g_seen.left);
  EXPECT_TRUE(g_seen.back_in);
  EXPECT_GT(g_seen.most_balance, 0.0f);
  EXPECT_EQ(g_seen.owner_side, g_seen.team) << "balance " << g_seen.most_balance;
}

}  // namespace
}  // namespace vantor::host
