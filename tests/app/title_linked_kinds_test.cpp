// The running title, headless on the null plug-in, plays the sample item:
// the level script's third part spawns one of each of the third group's
// kinds, a kind-43 pair below the middle and a ring spawner, after the
// cross of script targets; each is found alive by its type number. Then a
// shot sent across the kind-43 pair's beam is bounced back by the play's
// own collision pass (on a pair the factory makes when the sample's has
// been triggered already). The test keeps the participant protected.
#include <gtest/gtest.h>

#include <new>
#include <set>

#include "entities/kinds/linked/linked_node.h"
#include "entities/large_world_object.h"
#include "entities/large_world_object_constants.h"
#include "entities/participants/participant.h"
#include "game/flow/state_manager.h"
#include "game/spawn/entity_factory.h"
#include "game/play/play_phase.h"
#include "script/script_game_vars.h"
#include "support/temp_dir.h"
#include "title_boot.h"

namespace vantor::host {
namespace {

constexpr int kFrameLimit = 9000;
// The charger, the crawler and its segments, the rolling pair, the pusher,
// the shooter, the dasher, the tumbling block, the ring spawner, the linked
// nodes and the script targets.
constexpr int32_t kTypes[] = {11, 13, 14, 22, 26, 27, 39, 45, 52, 61, 68};

struct Seen {
  bool played = false;
  std::set<int32_t> alive;
  LargeWorldObject* shot = nullptr;
  bool bounced = false;
} g_seen;

EntityKind43* live_leader() {
  for (ObjectListNode* n = kind43_list().next; n->owner; n = n->next) {
    auto* a = static_cast<EntityKind43*>(static_cast<Entity*>(n->owner));
    if (!(a->flags & (kObjectQueued | kSpawning)) && a->leader && a->partner && !(a->partner->flags & kSpawning))
      return a;
  }
  return nullptr;
}

bool shot_listed(const LargeWorldObject* shot) {
  for (ObjectListNode* n = large_object_list().next; n->owner; n = n->next)
    if (n->owner == shot) return true;
  return false;
}

// A shot that starts six units off the beam's middle (its launch puts it a
// distance ahead of where it is made), moving across it at ten units a
// step, well faster than the pair drifts.
void send_shot(EntityKind43* a) {
  const Vec4 mid{(a->position.x + a->partner->position.x) * 0.5f, (a->position.y + a->partner->position.y) * 0.5f,
                 0.0f, 1.0f};
  Vec4 d{a->partner->position.x - a->position.x, a->partner->position.y - a->position.y, 0.0f, 0.0f};
  vec4_normalize(&d);
  const Vec4 side{-d.y, d.x, 0.0f, 0.0f};
  const float back = 6.0f + shot_constants::kRadiusR2;
  const Vec4 at{mid.x - side.x * back, mid.y - side.y * back, 0.0f, 1.0f};
  const Vec4 none{};
  g_seen.shot = large_world_object_init(::operator new(sizeof(LargeWorldObject)), &at, &none, &side, 0, 0, 600.0f);
}

void play_frame(int frame) {
  ObjectListNode* first = target_list().next;
  if (!first->owner) return;
  static_cast<Participant*>(first->owner)->protection_time = 5.0f;
  if (!g_seen.played) {
    g_seen.played = true;
    script_game_vars.time_allowance = 60.0f;
    return;
  }
  for (ObjectListNode* n = world_object_list().next; n->owner; n = n->next)
    if (!(n->owner->flags & kObjectQueued)) g_seen.alive.insert(n->owner->type_number);
  if (g_seen.shot) {
    if (!shot_listed(g_seen.shot)) g_seen.shot = nullptr;
    else if (g_seen.shot->bounce_count > 0) g_seen.bounced = true;
  }
  // The sample's pair may have been triggered already: the factory makes
  // another away from the crowd.
  if (!g_seen.bounced && !kind43_list().next->owner && g_seen.alive.count(61)) {
    const Vec4 at{60.0f, -60.0f, 0.0f, 1.0f};
    (void)create_entity(43, &at, 0.0f);
  }
  if (!g_seen.bounced && !g_seen.shot)
    if (EntityKind43* a = live_leader()) send_shot(a);
  bool done = g_seen.bounced;
  for (int32_t t : kTypes) done &= g_seen.alive.count(t) != 0;
  if (done || frame > 2500) state_manager_request_quit();
}

void drive(int frame) {
  if (test::item_play_running(frame, kFrameLimit)) play_frame(frame);
}

TEST(TitleLinkedKindsTest, TheThirdGroupsKindsLiveAndAShotBouncesOffTheBeam) {
  g_seen = Seen{};
  vantor::test::TempDir dir;
  const test::TitleScriptRun run = test::run_sample_walk(dir.path(), kFrameLimit + 1, &drive);
  EXPECT_EQ(run.result, 0);
  ASSERT_TRUE(g_seen.played);
  for (int32_t t : kTypes) EXPECT_TRUE(g_seen.alive.count(t)) << "type " << t;
  EXPECT_TRUE(g_seen.bounced);
}

}  // namespace
}  // namespace vantor::host
