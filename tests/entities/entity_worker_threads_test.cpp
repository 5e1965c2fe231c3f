// The entity worker's hand-over with the thread switch on and off: a job
// started after the fixed steps is taken back before the next ones, a second
// start finishes the first, a finish with nothing in flight does nothing
// unless the prime byte asks for one job, and a thousand frames of steps and
// jobs run side by side with the main thread's own draws; the stop joins the
// worker.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "entities/entity/constants.h"
#include "entities/entity/entity.h"
#include "entities/entity/entity_kill.h"
#include "entities/entity/grid_queries.h"
#include "entities/entity_worker.h"
#include "platform/system/platform_services.h"
#include "platform/maths/random.h"
#include "support/thread_sleeps.h"

namespace vantor {
namespace {

namespace ec = entity_constants;

class WorkerTest : public ::testing::TestWithParam<uint8_t> {
 protected:
  void SetUp() override {
    play_prepare_grids();
    entity_worker_threaded = GetParam();
    entity_job_prime = 0;
    ASSERT_TRUE(entity_worker_start());
  }
  void TearDown() override {
    entity_worker_stop();
    entities.clear();
    entity_worker_threaded = 1;
    entity_job_prime = 0;
  }
  Entity* make(float x, float y) {
    const Vec4 at{x, y, 0.0f, 1.0f};
    entities.push_back(std::make_unique<Entity>(&at, 7, ""));
    entities.back()->radius = 10.0f;
    return entities.back().get();
  }
  std::vector<std::unique_ptr<Entity>> entities;
};

TEST_P(WorkerTest, AJobStartedAfterTheStepsIsBackBeforeTheNextOnes) {
  Entity* a = make(100.0f, 100.0f);
  Entity* b = make(110.0f, 100.0f);
  entity_grid_query_job(a, 16.0f, 1.0f);
  entity_job_start();
  EXPECT_EQ(entity_worker_busy(), 1);
  frame_flags_clear();
  entity_job_finish();
  EXPECT_EQ(entity_worker_busy(), 0);
  EXPECT_EQ(frame_flag_get(1), 1);
  EXPECT_EQ(frame_flag_get(0), 0);
  EXPECT_EQ(a->query_state, 0u);
  EXPECT_LT(a->velocity.x, 0.0f);
  EXPECT_GT(b->velocity.x, 0.0f);
}

// With no entities the launches leave the worker asleep; the frames still
// end as with a job.
TEST_P(WorkerTest, JobsOfNoMembersLeaveTheWorkerAsleep) {
  entity_job_post();  // the worker is back at the gate
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  const long before = test::thread_sleeps(ec::kWorkerThreadName);
  if (GetParam() != 0) {
    ASSERT_GE(before, 0);
  }
  // Apart like frames, so that a worker woken for each one sleeps between.
  for (int frame = 0; frame < 20; ++frame) {
    entity_job_finish();
    entity_job_start();
    EXPECT_EQ(entity_worker_busy(), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  frame_flags_clear();
  entity_job_finish();
  EXPECT_EQ(entity_worker_busy(), 0);
  EXPECT_EQ(frame_flag_get(1), 1);
  if (GetParam() != 0) {
    EXPECT_LT(test::thread_sleeps(ec::kWorkerThreadName) - before, 3);
  }
}

TEST_P(WorkerTest, ASecondStartFinishesTheFirstJob) {
  Entity* a = make(100.0f, 100.0f);
  make(110.0f, 100.0f);
  entity_grid_query_job(a, 16.0f, 1.0f);
  frame_flags_clear();
  entity_job_start();
  entity_job_start();
  EXPECT_EQ(frame_flag_get(1), 1);  // the first job was taken back
  EXPECT_EQ(entity_worker_busy(), 1);
  entity_job_finish();
  EXPECT_EQ(entity_worker_busy(), 0);
  EXPECT_EQ(a->query_state, 0u);
}

TEST_P(WorkerTest, AFinishWithNothingInFlightDoesNothingUnlessPrimed) {
  Entity* a = make(100.0f, 100.0f);
  Entity* b = make(110.0f, 100.0f);
  entity_grid_query_job(a, 16.0f, 1.0f);
  frame_flags_clear();
  entity_job_finish();
  EXPECT_EQ(frame_flag_get(1), 0);
  EXPECT_EQ(a->query_state, 1u);
  EXPECT_EQ(b->velocity.x, 0.0f);

  entity_job_prime = 1;
  entity_job_finish();  // one whole job, there and then
  EXPECT_EQ(entity_job_prime, 0);
  EXPECT_EQ(entity_worker_busy(), 0);
  EXPECT_EQ(frame_flag_get(1), 1);
  EXPECT_EQ(a->query_state, 0u);
  EXPECT_GT(b->velocity.x, 0.0f);
}

TEST_P(WorkerTest, QueuedEntitiesKeepTheirRequestsForALaterJob) {
  Entity* a = make(100.0f, 100.0f);
  Entity* b = make(110.0f, 100.0f);
  entity_grid_query_job(a, 16.0f, 1.0f);
  a->flags |= kObjectQueued;
  entity_job_start();
  entity_job_finish();
  EXPECT_EQ(a->query_state, 1u);
  EXPECT_EQ(b->velocity.x, 0.0f);
  a->flags &= ~kObjectQueued;
  entity_job_start();
  entity_job_finish();
  EXPECT_EQ(a->query_state, 0u);
  EXPECT_GT(b->velocity.x, 0.0f);
}

TEST_P(WorkerTest, AThousandFramesOfStepsAndJobsThenTheStopJoins) {
  constexpr float kDt = 1.0f / 60.0f;
  for (int i = 0; i < 24; ++i) make(float(i % 6) * 12.0f + 40.0f, float(i / 6) * 12.0f + 40.0f);
  uint32_t main_draws = 0;
  for (int frame = 0; frame < 1000; ++frame) {
    entity_job_finish();
    // The fixed step: motion, cells, requests, a birth and a death now and then.
    for (auto& e : entities) {
      e->position.x += e->velocity.x * kDt;
      e->position.y += e->velocity.y * kDt;
      entity_refresh_cell_and_shape(e.get());
      if (frame % 3 == 0) entity_grid_query_job_solid(e.get(), 12.0f, 1.0f);
      else entity_grid_query_job(e.get(), 12.0f, 1.0f);
    }
    if (frame % 100 == 99) {
      entities.erase(entities.begin());
      make(60.0f, 60.0f);
    }
    entity_job_start();
    // The rest of the frame draws from the main generator meanwhile.
    main_draws ^= mt19937_next(&game_random());
  }
  entity_job_finish();
  (void)main_draws;
  // Entities spread out from their packed start.
  float spread = 0.0f;
  for (auto& e : entities) spread += e->velocity.x * e->velocity.x + e->velocity.y * e->velocity.y;
  EXPECT_GT(spread, 0.0f);

  entity_worker_stop();
  EXPECT_EQ(entity_worker_busy(), 0);
  // With the worker gone the job runs at its start.
  Entity* a = make(500.0f, 500.0f);
  Entity* b = make(510.0f, 500.0f);
  entity_grid_query_job(a, 16.0f, 1.0f);
  entity_job_start();
  EXPECT_GT(b->velocity.x, 0.0f);
  entity_job_finish();
  ASSERT_TRUE(entity_worker_start());  // and the worker starts again
}

// A host thread for the posted job: it runs the job handed over at once.
std::thread g_host_thread;
uint32_t host_take(void (*run)(void*), void* context) {
  g_host_thread = std::thread(run, context);
  return 1;
}
void host_wait(uint32_t) { g_host_thread.join(); }
uint32_t host_refuse(void (*)(void*), void*) { return 0; }

// Where a posted job runs (a host, the worker at the launch, the finish when
// nobody took it) changes none of the frames' velocities: the same seeded
// crowd stepped each way ends byte-equal to the job run at its start.
TEST_P(WorkerTest, APostedJobEndsTheSameWhereverItRuns) {
  enum class Way { kStart, kHost, kLaunch, kRefusedThenFinish };
  const auto frames = [this](Way way) {
    entities.clear();
    RandomMt19937 random{};
    mt19937_seed(&random, 23);
    for (int i = 0; i < 40; ++i)
      make(random_float_scaled(&random, 60.0f) + 60.0f, random_float_scaled(&random, 60.0f) + 60.0f);
    std::vector<float> out;
    for (int frame = 0; frame < 30; ++frame) {
      entity_job_finish();
      for (size_t i = 0; i < entities.size(); ++i) {
        Entity* e = entities[i].get();
        e->position.x += e->velocity.x / 60.0f;
        e->position.y += e->velocity.y / 60.0f;
        entity_refresh_cell_and_shape(e);
        if ((i + size_t(frame)) % 3 == 0) entity_grid_query_job_solid(e, 14.0f, 1.0f);
        else entity_grid_query_job(e, 14.0f, 1.0f);
      }
      if (way == Way::kStart) {
        entity_job_start();
        continue;
      }
      entity_job_post();
      if (way == Way::kHost) {
        EXPECT_EQ(entity_job_host({&host_take, &host_wait}), GetParam() != 0);
      }
      if (way == Way::kRefusedThenFinish) {
        EXPECT_FALSE(entity_job_host({&host_refuse, &host_wait}));
      }
      if (way == Way::kLaunch) entity_job_launch();
      EXPECT_EQ(entity_worker_busy(), 1);
    }
    entity_job_finish();
    for (auto& e : entities) out.insert(out.end(), {e->velocity.x, e->velocity.y, e->position.x, e->position.y});
    return out;
  };
  mt19937_seed(&entity_worker_random(), 5);
  const std::vector<float> at_start = frames(Way::kStart);
  for (Way way : {Way::kHost, Way::kLaunch, Way::kRefusedThenFinish}) {
    mt19937_seed(&entity_worker_random(), 5);
    const std::vector<float> got = frames(way);
    ASSERT_EQ(got.size(), at_start.size());
    EXPECT_EQ(std::memcmp(got.data(), at_start.data(), got.size() * sizeof(float)), 0) << int(way);
  }
}

INSTANTIATE_TEST_SUITE_P(Threaded, WorkerTest, ::testing::Values(uint8_t{1}, uint8_t{0}),
                         [](const ::testing::TestParamInfo<uint8_t>& info) {
                           return info.param ? std::string("OnTheWorker") : std::string("Inline");
                         });

}  // namespace
}  // namespace vantor
