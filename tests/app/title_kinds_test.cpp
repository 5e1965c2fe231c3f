// The running title, headless on the null plug-in, plays the sample item:
// the level script's second part spawns one of each entity kind of the
// factory's second group, a script zone, a direction marker, a bonus pickup
// and a formation of drifters, and each is found alive by its type number.
// As soon as it is found, each kind is killed through hits (the way an area
// hit reaches it: kind 3, credited to the participant); each leaves its fade
// object, and the kinds that pay rewards release them. The test keeps the participant
// protected and gives the round the time it needs.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "entities/collectibles/pickup.h"
#include "entities/entity/fade_objects.h"
#include "entities/participants/participant.h"
#include "entities/rewards/reward_object.h"
#include "game/flow/state_manager.h"
#include "game/play/play_phase.h"
#include "gl_title_capture.h"
#include "kiln/gfx/null_backend.h"
#include "play_lookups.h"
#include "script/script_game_vars.h"
#include "support/temp_dir.h"
#include "title_boot.h"

namespace vantor::host {
namespace {

constexpr int kFrameLimit = 9000;
// The factory kinds of the script (the chain's head and its segments), then
// the scripted objects; the pickup is a world object of its own list.
constexpr int32_t kKindTypes[] = {38, 24, 3, 2, 19, 44, 30, 69, 42, 33};
constexpr int32_t kScriptedTypes[] = {29, 28, 64, 80};
constexpr int32_t kPickupType = 16;
constexpr int32_t kTurnerType = 44;
constexpr int32_t kChainHeadType = 30;
constexpr int32_t kChainSegmentType = 29;
// The kinds that pay a reward for a kill of kind 3.
const std::set<int32_t> kRewarding = {38, 24, 3, 2, 19, 44, 42, 33};

struct Seen {
  bool played = false;
  std::set<int32_t> alive;
  std::map<int32_t, bool> killed, faded, rewarded;
} g_seen;

struct KindsRun {
  std::set<int32_t> handled;
} g_run;

// The null plug-in's device the run draws on.
kiln::gfx::NullBackend* g_device = nullptr;

Participant* participant() { return test::first_participant(); }
Entity* live_of(int32_t type) { return test::live_entity_of(type); }

bool faded(int32_t type) {
  for (ObjectListNode* n = fade_object_list().next; n->owner; n = n->next)
    if (static_cast<FadeObject*>(n->owner)->source_type == type) return true;
  return false;
}

size_t reward_count() {
  size_t n = 0;
  for (ObjectListNode* r = reward_list().next; r->owner; r = r->next) ++n;
  return n;
}

// Kills each kind as soon as it is found alive (the chain's head once its
// segments are there), before any of them can leave by itself; the hits
// are the way an area hit reaches them.
void kill_kind(Participant* p, int32_t type) {
  Entity* e = live_of(type);
  if (!e) return;
  const HitRecord hit{p, p, 3, 0};
  const size_t before = reward_count();
  // The ring takes ten hits; the chain's head dies after its segments.
  for (int i = 0; i < 40 && !(e->flags & kObjectQueued); ++i) e->hit(&hit);
  g_seen.killed[type] = (e->flags & kObjectQueued) != 0;
  g_seen.faded[type] = faded(type);
  g_seen.rewarded[type] = reward_count() > before;
  g_run.handled.insert(type);
}

void play_frame(int frame) {
  Participant* p = participant();
  if (!p) return;
  p->protection_time = 5.0f;
  if (!g_seen.played) {
    g_seen.played = true;
    script_game_vars.time_allowance = 60.0f;
    return;
  }
  for (ObjectListNode* n = world_object_list().next; n->owner; n = n->next)
    if (!(n->owner->flags & kObjectQueued)) g_seen.alive.insert(n->owner->type_number);
  if (pickups().next->owner) g_seen.alive.insert(kPickupType);
  for (int32_t type : kKindTypes) {
    if (g_run.handled.count(type) || !g_seen.alive.count(type)) continue;
    if (type == kChainHeadType && !g_seen.alive.count(kChainSegmentType)) continue;
    kill_kind(p, type);
  }
  // The turner flies at its shooter after the hit and dies of its countdown.
  if (faded(kTurnerType)) g_seen.killed[kTurnerType] = g_seen.faded[kTurnerType] = true;
  bool done = g_seen.faded[kTurnerType];
  for (int32_t t : kKindTypes) done &= g_run.handled.count(t) != 0;
  for (int32_t t : kScriptedTypes) done &= g_seen.alive.count(t) != 0;
  if (done || frame > 2500) state_manager_request_quit();
}

void drive(int frame) {
  if (g_device == nullptr) g_device = dynamic_cast<kiln::gfx::NullBackend*>(kiln::gfx::backend());
  if (test::item_play_running(frame, kFrameLimit)) play_frame(frame);
}

TEST(TitleKindsTest, TheLevelScriptsKindsLiveAndEachKillLeavesItsFadeObject) {
  g_seen = Seen{};
  g_run = KindsRun{};
  vantor::test::TempDir dir;
  const test::TitleScriptRun run = test::run_sample_walk(dir.path(), kFrameLimit + 1, &drive);
  EXPECT_EQ(run.result, 0);
  ASSERT_TRUE(g_seen.played);
  for (int32_t t : kKindTypes) EXPECT_TRUE(g_seen.alive.count(t)) << "type " << t;
  for (int32_t t : kScriptedTypes) EXPECT_TRUE(g_seen.alive.count(t)) << "type " << t;
  EXPECT_TRUE(g_seen.alive.count(kPickupType));
  for (int32_t t : kKindTypes) {
    EXPECT_TRUE(g_seen.killed[t]) << "type " << t;
    EXPECT_TRUE(g_seen.faded[t]) << "type " << t;
    if (kRewarding.count(t) && t != kTurnerType) {
      EXPECT_TRUE(g_seen.rewarded[t]) << "type " << t;
    }
  }
  // The front end, the play with its kills' effects and the teardown misuse
  // no buffer lock the console's device would fault on.
  ASSERT_NE(g_device, nullptr);
  const kiln::gfx::LockFaults& faults = g_device->lock_faults();
  EXPECT_EQ(faults.total(), 0u) << "second locks " << faults.second_lock << ", locked draws " << faults.locked_draw
                                << ", locked releases " << faults.locked_release << ", stray unlocks "
                                << faults.stray_unlock;
}

}  // namespace
}  // namespace vantor::host
