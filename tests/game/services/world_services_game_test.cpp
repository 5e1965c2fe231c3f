// The game's side of the entity layer's services: the step length, the
// removal queue a hit wave leaves through, the best hit-wave count of the
// running statistics, and the ring burst that an entity kind and the scene
// update ask for.
#include <gtest/gtest.h>

#include <cmath>

#include "entities/hit_wave/hit_wave.h"
#include "game/flow/frame.h"
#include "game/scoring/stats_record.h"
#include "game/world/removal_queue.h"
#include "game/services/render_play.h"
#include "game/services/world_services_game.h"
#include "platform/maths/random.h"
#include "render/batches/effect_requests.h"
#include "render/batches/particles.h"
#include "render/play/play_source.h"
#include "platform/bytes/byte_io.h"

namespace vantor {
namespace {

class GameWorldServicesTest : public ::testing::Test {
 protected:
  void SetUp() override { world_services_set(&game_world_services()); }
  void TearDown() override {
    world_clear();
    world_services_set(nullptr);
    frame_globals_reset();
  }
};

TEST_F(GameWorldServicesTest, AWaveGrowsByTheStepAndLeavesThroughTheRemovalQueue) {
  step_length = 0.25f;
  EXPECT_EQ(world_services().step_length(), 0.25f);
  const Vec4 at{0, 0, 0, 1};
  HitWave* w = owned_object_init(::operator new(sizeof(HitWave)), &at, nullptr, 6, nullptr, 2.0f, 4.0f);
  EXPECT_EQ(w->radius, 1.0f);
  w->update();
  EXPECT_EQ(w->radius, 2.0f);
  EXPECT_EQ(removal_list_head_get(), nullptr);
  w->update();
  EXPECT_EQ(removal_list_head_get(), w);
  EXPECT_TRUE(w->flags & kObjectQueued);
  entity_removal_flush();
  EXPECT_TRUE(object_list_empty(hit_wave_list));
  DataHandle h{7, 7, 7};
  world_services().data_handle_find(&h, "no such block");
  EXPECT_EQ(h.target, 0u);
}

TEST_F(GameWorldServicesTest, TheBestCountIsKeptWhenLarger) {
  StatsRecord* stats = current_stats_get();
  store_be32(stats->data() + stat_off::best_a, 5);
  struct Case {
    uint32_t offered, kept;
  } cases[] = {{3, 5}, {5, 5}, {6, 6}, {0x80000000u, 0x80000000u}, {7, 0x80000000u}};
  for (const Case& c : cases) {
    world_services().stats_best_a_raise(c.offered);
    EXPECT_EQ(stats_word(stats->data(), stat_off::best_a), c.kept) << c.offered;
  }
  EXPECT_EQ(load_be32(stats->data() + 8), 0x80000000u);  // the record's third word
  store_be32(stats->data() + stat_off::best_a, 0);
}

// Both askers' bursts are the palette ring: three sparks a sector, from the
// transform's position, with velocities in its plane.
TEST_F(GameWorldServicesTest, TheBurstAtATransformIsAPaletteRing) {
  uint8_t system = 0;
  particle_system = reinterpret_cast<ParticleSystem*>(&system);
  Mat44 m;
  mat44_identity(&m);
  m.m[3][0] = 5.0f, m.m[3][1] = -3.0f;
  for (int asker = 0; asker < 2; ++asker) {
    SCOPED_TRACE(asker);
    mt19937_seed(&game_random(), 4);
    effect_request_queue.clear();
    if (asker == 0) world_services().effect_burst_at(&m, 9, 1.0f);
    if (asker == 1) game_render_play_source().effect_burst_at(&m, 9, 1.0f);
    ASSERT_EQ(effect_request_queue.size() % 3, 0u);
    ASSERT_GE(effect_request_queue.size(), 3u);
    for (const EffectRequest& r : effect_request_queue) {
      EXPECT_EQ(r.position.x, 5.0f);
      EXPECT_EQ(r.position.y, -3.0f);
      EXPECT_NE(std::hypot(r.velocity.x, r.velocity.y), 0.0f);
    }
  }
  effect_request_queue.clear();
  particle_system = nullptr;
}

}  // namespace
}  // namespace vantor
