/*
 * Follows world objects from the removal queue to their destructors, using objects that log their
 * id as they die. A destructor may queue a further object, so the tests cover a queue that grows
 * while it is being emptied. Objects are allocated with new and handed over to the world, which
 * destroys whatever a test leaves behind.
 */
#include "game/world/removal_queue.h"

#include <gtest/gtest.h>

#include <vector>

#include "entities/entity_worker.h"
#include "entities/kind_globals.h"
#include "entities/world/world_object.h"
#include "render/batches/shape_drawing.h"

namespace vantor {
namespace {

std::vector<int> g_destroyed;
const Vec4 kOrigin{};

// Null once the world is empty, so the head's next link must stay usable with no objects left.
WorldObject* world_object_list_first() { return world_object_list().next->owner; }

class Tracked : public WorldObject {
 public:
  explicit Tracked(int id, Tracked* queue_on_death = nullptr) : WorldObject(&kOrigin, 0, nullptr), id(id), follower(queue_on_death) {}
  // The id is logged before the follower is queued. The follower is not owned and must still be
  // alive at this point.
  ~Tracked() override {
    g_destroyed.push_back(id);
    if (follower) entity_queue_removal(follower);
  }
  int id;
  Tracked* follower;
};

class RemovalQueueTest : public ::testing::Test {
 protected:
  void SetUp() override { g_destroyed.clear(); }
  void TearDown() override { world_clear(); }
};

TEST_F(RemovalQueueTest, FlushDestroysEachQueuedObjectOnceNewestFirst) {
  auto* a = new Tracked(1);
  auto* b = new Tracked(2);
  auto* c = new Tracked(3);
  auto* kept = new Tracked(4);
  entity_queue_removal(a);
  entity_queue_removal(b);
  // Queuing a again neither moves it nor adds a second entry: the order stays c, b, a.
  entity_queue_removal(a);
  entity_queue_removal(c);
  EXPECT_EQ(removal_list_head_get(), c);
  EXPECT_TRUE(a->flags & kObjectQueued);
  entity_removal_flush();
  EXPECT_EQ(g_destroyed, (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(removal_list_head_get(), nullptr);
  EXPECT_EQ(world_object_list_first(), kept);
  entity_removal_flush();
  EXPECT_EQ(g_destroyed.size(), 3u);
}

// A teardown at shutdown comes after the last frame handed the worker its
// job: the clear takes it back before any entity goes.
TEST_F(RemovalQueueTest, ClearingTheWorldTakesBackTheJobInFlight) {
  new Tracked(1);
  const uint8_t primed = entity_job_prime;
  // The start leaves the worker busy with this byte at zero. It is global, so the old value is put
  // back at the end.
  entity_job_prime = 0;
  entity_job_start();
  EXPECT_TRUE(entity_worker_busy());
  world_clear();
  EXPECT_FALSE(entity_worker_busy());
  EXPECT_EQ(g_destroyed, std::vector<int>{1});
  entity_job_prime = primed;
}

TEST_F(RemovalQueueTest, ObjectsQueuedDuringTheFlushDieInTheSameFlush) {
  auto* late = new Tracked(3);
  auto* middle = new Tracked(2, late);
  auto* first = new Tracked(1, middle);
  auto* other = new Tracked(4);
  entity_queue_removal(other);
  entity_queue_removal(first);
  entity_removal_flush();
  // Destroying 1 puts 2 ahead of the waiting 4, and 2 does the same with 3. The flush must
  // therefore take the current head after each destruction, not a next link saved earlier.
  EXPECT_EQ(g_destroyed, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(world_object_list_first(), nullptr);
}

TEST_F(RemovalQueueTest, WorldResetDestroysEverythingOnceAndClearsItsGlobals) {
  auto* a = new Tracked(1);
  auto* b = new Tracked(2);
  auto* c = new Tracked(3);
  // Destroyed first by the list walk, it queues one the walk destroys later.
  b->follower = c;
  entity_queue_removal(a);
  play_flag_word = 1;
  shape_emit_stored_value = 2.0f;
  world_reset();
  EXPECT_EQ(g_destroyed, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(removal_list_head_get(), nullptr);
  EXPECT_EQ(world_object_list_first(), nullptr);
  EXPECT_EQ(play_flag_word, 0u);
  EXPECT_EQ(shape_emit_stored_value, 0.0f);
  // Object 2 queued 3 during the reset. An entry left behind would make this flush touch an object
  // already destroyed.
  entity_removal_flush();
  EXPECT_EQ(g_destroyed.size(), 3u);
}

}  // namespace
}  // namespace vantor
