// The running title, headless on the null plug-in, plays the sample's
// seekers script in place of the sample item's: one of each seeker and
// drifter appears and moves, and each ends by its rules: a hit
// kills the wanderer, the swerving seeker, the drifting seeker and the
// orbiter; a kind-7 hit splits the chaser into three shards; a hit only
// pushes the spiked seeker; the ring is pushed from behind and killed from
// the front; the dart goes when its lifetime runs out. Every kill is booked
// in the statistics under the victim's kind id.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "data/records/player_record_statistics.h"
#include "entities/participants/participant.h"
#include "game/flow/state_manager.h"
#include "game/play/play_phase.h"
#include "game/scoring/kill_record.h"
#include "game/scoring/stats_record.h"
#include "gl_title_capture.h"
#include "play_lookups.h"
#include "script/script_game_vars.h"
#include "support/source_dir.h"
#include "support/temp_dir.h"
#include "title_boot.h"

namespace vantor::host {
namespace {

// Booting waits on loader threads for a number of frames that grows with
// the machine's load; the limit only guards against a hang.
constexpr int kFrameLimit = 8000;
// Observed this many frames once it has appeared, before the kind's end.
constexpr int kWatchFrames = 10;
enum : int32_t {
  kWanderer = 18,
  kSwerver = 6,
  kSplitter = 9,
  kShard = 10,
  kDrifter = 4,
  kOrbiter = 23,
  kSpiked = 32,
  kRing = 37,
  kDart = 55,
};
constexpr int32_t kTypes[] = {kWanderer, kSwerver, kSplitter, kShard, kDrifter, kOrbiter, kSpiked, kRing, kDart};
// The dart's three seconds: it goes then at the latest (sooner when it
// reaches the participant, whose touch ends it).
constexpr int kDartFrames = 180;

struct Seen {
  bool played = false;
  std::map<int32_t, Vec4> first_at;
  std::map<int32_t, int> first_frame;
  std::set<int32_t> moved, ended, booked, pushed;
  int shards_made = 0;
  int dart_frames = 0;
} g_seen;

Participant* participant() { return test::first_participant(); }
Entity* live_of(int32_t type) { return test::live_entity_of(type); }

int live_count(int32_t type) {
  int count = 0;
  for (ObjectListNode* n = entity_list().next; n->owner; n = n->next)
    count += n->owner->type_number == type && !(n->owner->flags & kObjectQueued);
  return count;
}

uint32_t kills_booked(int32_t type) {
  const int32_t kind = kind_id_for_type_number(type);
  return stats_word(current_stats_get()->data(), stat_off::kills_by_kind + 4 * size_t(kind));
}

float moved_from(const Vec4& a, const Vec4& b) {
  const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return dx * dx + dy * dy + dz * dz;
}

// A hit from a stand-in source at the offset along the facing, moving along
// it at the speed; true when the entity only took a push.
bool pushed_by(Entity* e, float offset, float speed, Participant* p) {
  const Vec4 at{e->position.x + e->direction.x * offset, e->position.y + e->direction.y * offset,
                e->position.z + e->direction.z * offset, 1.0f};
  WorldObject source(&at, 5, "");
  source.position = at;
  source.velocity = Vec4{e->direction.x * speed, e->direction.y * speed, e->direction.z * speed, 0.0f};
  const Vec4 before = e->velocity;
  const HitRecord hit{&source, p, 1, 0};
  e->hit(&hit);
  return !(e->flags & kObjectQueued) && moved_from(before, e->velocity) > 0.0f;
}

void end_kind(Participant* p, Entity* e) {
  const int32_t type = e->type_number;
  const uint32_t before = kills_booked(type);
  const HitRecord hit{p, p, 3, 0};
  switch (type) {
    case kSplitter: {
      const int shards = live_count(kShard);
      const HitRecord split{p, p, 7, 0};
      e->hit(&split);
      g_seen.shards_made = live_count(kShard) - shards;
      // The shards are watched anew.
      g_seen.first_at.erase(kShard);
      g_seen.first_frame.erase(kShard);
      break;
    }
    case kSpiked:
      if (pushed_by(e, -20.0f, 50.0f, p)) g_seen.pushed.insert(type);
      e->kill(&hit);  // a hit never ends it
      break;
    case kRing:
      if (pushed_by(e, -20.0f, 5000.0f, p)) g_seen.pushed.insert(type);
      pushed_by(e, 20.0f, -5000.0f, p);  // from the front: the kill
      break;
    default:
      e->hit(&hit);
      break;
  }
  if (e->flags & kObjectQueued) g_seen.ended.insert(type);
  if (kills_booked(type) == before + 1) g_seen.booked.insert(type);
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
  for (int32_t type : kTypes) {
    if (g_seen.ended.count(type)) continue;
    Entity* e = live_of(type);
    if (!e) {
      // The dart leaves by itself once seen.
      if (type == kDart && g_seen.first_frame.count(type)) {
        g_seen.ended.insert(type);
        g_seen.dart_frames = frame - g_seen.first_frame[type];
      }
      continue;
    }
    if (e->flags & kSpawning) continue;
    if (!g_seen.first_frame.count(type)) {
      g_seen.first_frame[type] = frame;
      g_seen.first_at[type] = e->position;
      continue;
    }
    if (moved_from(g_seen.first_at[type], e->position) > 0.01f) g_seen.moved.insert(type);
    if (type == kDart || frame - g_seen.first_frame[type] < kWatchFrames) continue;
    // The script's resting shard waits for the chaser's split.
    if (type == kShard && !g_seen.ended.count(kSplitter)) continue;
    end_kind(p, e);
  }
  bool done = true;
  for (int32_t t : kTypes) done &= g_seen.ended.count(t) != 0;
  if (done || frame > kFrameLimit - 100) state_manager_request_quit();
}

void drive(int frame) {
  if (test::item_play_running(frame, kFrameLimit)) play_frame(frame);
}

TEST(TitleSeekersTest, EachSeekerAndDrifterMovesAndEndsByItsRules) {
  g_seen = Seen{};
  vantor::test::TempDir dir;
  namespace fs = std::filesystem;
  const fs::path root = dir.path() / "game";
  fs::copy(fs::path(VANTOR_SOURCE_DIR) / "sample/game", root, fs::copy_options::recursive);
  fs::copy_file(root / "scripts/seekers_play.lua", root / "scripts/sample_play.lua",
                fs::copy_options::overwrite_existing);
  const test::TitleScriptRun run = test::run_walk_on(root, dir.path() / "work", kFrameLimit + 1, &drive);
  EXPECT_EQ(run.result, 0);
  ASSERT_TRUE(g_seen.played);
  for (int32_t t : kTypes) {
    EXPECT_TRUE(g_seen.moved.count(t)) << "type " << t;
    EXPECT_TRUE(g_seen.ended.count(t)) << "type " << t;
    if (t != kDart && t != kSplitter) {
      EXPECT_TRUE(g_seen.booked.count(t)) << "type " << t;
    }
  }
  EXPECT_TRUE(g_seen.booked.count(kSplitter));
  EXPECT_EQ(g_seen.shards_made, 3);
  EXPECT_TRUE(g_seen.pushed.count(kSpiked));
  EXPECT_TRUE(g_seen.pushed.count(kRing));
  EXPECT_GT(g_seen.dart_frames, 0);
  EXPECT_LE(g_seen.dart_frames, kDartFrames + 1);
}

}  // namespace
}  // namespace vantor::host
