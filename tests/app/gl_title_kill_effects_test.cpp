// The running title in play with the kill effects: the front end requests
// the sample item, the factory makes a dropper in the middle of the field,
// its two pieces fly in while it spawns and its strip trails it once it
// moves; then it is killed through the kill call. On the null plug-in the
// kill's sparks become particles on the two workers, its pieces become
// shatter fragments and its effect object plays. On the gl plug-in under a
// real X server (Xvfb) frames read back after the kill show new bright
// pixels around the kill point that the frame before did not, and they fade
// within the following second and a half. The play field's mesh, whose faces and
// anchors change colour on their own, is switched off once the spawn is
// done, so the frames compared differ by what the kill drew. The gl run is
// skipped where there is no display.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "entities/entity/constants.h"
#include "entities/entity/entity_kill.h"
#include "entities/kinds/constants.h"
#include "entities/script_objects/script_spawner.h"
#include "game/flow/state_requests.h"
#include "game/play/play_phase.h"
#include "game/spawn/entity_factory.h"
#include "gl_title_capture.h"
#include "platform/maths/strip.h"
#include "render/api/effect_objects.h"
#include "render/batches/particles.h"
#include "render/camera/projection.h"
#include "render/passes/named_record.h"
#include "render/passes/render_pass_setup.h"
#include "render/play/shatter.h"
#include "support/source_dir.h"
#include "support/temp_dir.h"

namespace vantor::host {
namespace {

constexpr int kRequestAt = 3, kFrames = 700;
// Frames after the spawn fade before the kill, so the strip has points and
// the frame before the kill shows the dropper at rest; frames after the kill
// of the first and the late read-back (the kill's burst of sparks lives a
// little over a second, so the late one waits a second and a half).
constexpr int kSettleFrames = 20;
constexpr int kFirstAfter = 4, kLateAfter = 90;

struct Seen {
  Entity* dropper = nullptr;
  int spawned_at = -1;
  int spawn_done_at = -1;
  int killed_at = -1;
  // The first piece's distance from the dropper when it first had its start,
  // and in the last frame of the spawn fade.
  float piece_first = -1.0f, piece_last = -1.0f;
  int strip_points = 0;  // the dropper's strip's most points
  Vec4 kill_point;
  Mat44 view_projection;
  // Right after the kill and at the read-backs.
  uint32_t fragments = 0;
  int32_t particles_drawn = 0;
  size_t effect_objects_after = 0;
  size_t effect_objects_before = 0;
} g_seen;

int32_t drawn_quads() {
  const ParticleSystem* s = particle_system;
  if (s == nullptr) return 0;
  return s->runs[s->draw_parity][0].quad_count + s->runs[s->draw_parity][1].quad_count;
}

// The play's own spawner and the droppers it made go: the kill's frames show
// only what the kill changed.
void others_remove(const Entity* keep) {
  spawner_delete_all();
  const OwningObjectList& list = entity_list();
  for (ObjectListNode* node = list.next; node->owner != nullptr; node = node->next) {
    auto* e = static_cast<Entity*>(node->owner);
    if (e != keep && e->type_number == kind_constants::kDropperType && !(e->flags & kObjectQueued))
      entity_kill(e, nullptr, entity_constants::kKillNoEffects | entity_constants::kKillNoReward |
                                  entity_constants::kKillNoSound);
  }
}

void mesh_switch_off() {
  int32_t index = 0;
  if (drawing_hub == nullptr) return;
  if (NamedRecord* r = named_record_find(drawing_hub, "play field mesh", &index)) r->enabled = 0;
}

void before(int frame) {
  if (frame == kRequestAt) play_request_item(0);
  if (!play_phase_is_running(0)) return;
  Seen& s = g_seen;
  others_remove(s.dropper);
  if (s.spawned_at < 0) {
    const Vec4 at{0.0f, 0.0f, 0.0f, 1.0f};
    s.dropper = create_entity(kind_constants::kDropperKind, &at, 0.0f);
    if (s.dropper != nullptr) {
      s.spawned_at = frame;
      // Drifting, so its strip gains points.
      s.dropper->velocity = Vec4{20.0f, 10.0f, 0.0f, 0.0f};
    }
    return;
  }
  if (s.killed_at >= 0 || s.dropper == nullptr) return;
  const bool spawning = (s.dropper->flags & kSpawning) != 0;
  if (spawning && s.dropper->spawn_pieces_ready && !s.dropper->secondary_parts.empty()) {
    const Vec4& p = s.dropper->secondary_parts[0].piece_position;
    const float* at = s.dropper->local_matrix.m[3];
    const float d = std::hypot(p.x - at[0], p.y - at[1], p.z - at[2]);
    if (s.piece_first < 0.0f) s.piece_first = d;
    s.piece_last = d;
  }
  if (s.dropper->attachment != nullptr && s.dropper->attachment->points.count > s.strip_points)
    s.strip_points = s.dropper->attachment->points.count;
  if (s.spawn_done_at < 0 && !spawning) s.spawn_done_at = frame;
  if (s.spawn_done_at >= 0) mesh_switch_off();
  if (s.spawn_done_at >= 0 && frame == s.spawn_done_at + kSettleFrames + 1) {
    s.kill_point = s.dropper->position;
    s.effect_objects_before = effect_objects().size();
    const HitRecord record{s.dropper, s.dropper, 1, 0};
    entity_kill(s.dropper, &record, entity_constants::kKillNoReward);
    s.fragments = shatter_pool != nullptr ? shatter_pool->count : 0;
    s.effect_objects_after = effect_objects().size();
    s.killed_at = frame;
    s.dropper = nullptr;
  }
}

bool capture(int frame) {
  Seen& s = g_seen;
  if (s.spawn_done_at >= 0 && s.killed_at < 0 && frame == s.spawn_done_at + kSettleFrames) {
    // The camera of the frame drawn just before the kill.
    s.view_projection = game_camera_view_projection;
    return true;
  }
  if (s.killed_at < 0) return false;
  if (frame == s.killed_at + kFirstAfter) g_seen.particles_drawn = drawn_quads();
  return frame == s.killed_at + kFirstAfter || frame == s.killed_at + kLateAfter;
}

test::TitleScriptRun run(bool headless) {
  g_seen = Seen{};
  vantor::test::TempDir dir;
  test::TitleScript script;
  script.frames = kFrames;
  script.headless = headless;
  script.show = [] {};
  script.before_frame = &before;
  script.capture = &capture;
  // A level that spawns nothing of its own: only the dropper's kill lights
  // the frames compared.
  const std::filesystem::path root = test::quiet_sample_root(dir.path());
  if (root.empty()) return {};
  return test::run_title_with_script(root, dir.path(), script);
}

void expect_effects(const test::TitleScriptRun& r) {
  EXPECT_EQ(r.result, 0);
  const Seen& s = g_seen;
  ASSERT_GE(s.killed_at, 0) << "spawned at frame " << s.spawned_at << ", spawn done at frame " << s.spawn_done_at;
  // The pieces start away from the dropper and fly in while it spawns.
  EXPECT_GT(s.piece_first, 1.0f);
  EXPECT_LT(s.piece_last, s.piece_first / 4.0f) << s.piece_first;
  EXPECT_GT(s.strip_points, 1) << "the strip trails the dropper";
  EXPECT_EQ(s.fragments, 2u) << "one fragment per piece";
  EXPECT_EQ(s.effect_objects_after, s.effect_objects_before + 1) << "the kill's effect object";
  EXPECT_GT(s.particles_drawn, 0) << "the sparks' streaks are drawn";
}

TEST(TitleKillEffectsTest, AKillInPlayThrowsSparksAndShattersTheSpawnedPieces) {
  const test::TitleScriptRun r = run(true);
  expect_effects(r);
}

TEST(GlTitleKillEffectsTest, TheKillsSparksShowAsNewBrightPixelsThatFade) {
  const std::string skip = test::gl_title_skip_reason();
  if (!skip.empty()) GTEST_SKIP() << skip;
  const test::TitleScriptRun r = run(false);
  if (!r.backend_installed) GTEST_SKIP() << "the gl plug-in could not run here";
  expect_effects(r);
  ASSERT_EQ(r.captures.size(), 3u);
  const test::TitleCapture& before_kill = r.captures[0];
  const test::TitleCapture& first = r.captures[1];
  const test::TitleCapture& late = r.captures[2];
  ASSERT_TRUE(before_kill.ok && first.ok && late.ok);

  const Vec4 point{g_seen.kill_point.x, g_seen.kill_point.y, g_seen.kill_point.z, 1.0f};
  Vec4 q;
  vec4_transform_mat4(&q, &point, &g_seen.view_projection);
  ASSERT_GT(q.w, 0.0f);
  const int cx = int(std::lround((q.x / q.w + 1.0f) * 0.5f * float(first.width)));
  const int cy = int(std::lround((1.0f - q.y / q.w) * 0.5f * float(first.height)));
  // Pixels around the kill point clearly brighter than before the kill; of
  // those right after it, the ones still that bright a second and a half later
  // (the scene behind moves on elsewhere meanwhile).
  auto brighter = [&](const test::TitleCapture& c, int x, int y) {
    const uint8_t* a = c.at(uint32_t(x), uint32_t(y));
    const uint8_t* b = before_kill.at(uint32_t(x), uint32_t(y));
    return (a[0] + a[1] + a[2]) - (b[0] + b[1] + b[2]) > 60;
  };
  int right_after = 0, a_second_later = 0;
  constexpr int kReach = 60;
  for (int y = cy - kReach; y <= cy + kReach; ++y)
    for (int x = cx - kReach; x <= cx + kReach; ++x) {
      if (x < 0 || y < 0 || x >= int(first.width) || y >= int(first.height) || !brighter(first, x, y)) continue;
      ++right_after;
      if (brighter(late, x, y)) ++a_second_later;
    }
  EXPECT_GT(right_after, 20) << "around (" << cx << ", " << cy << ")";
  EXPECT_LT(a_second_later, right_after / 2) << right_after << " then " << a_second_later;
}

}  // namespace
}  // namespace vantor::host
