#include <benchmark/benchmark.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "core/shared/shared_object.h"
#include "entities/entity/entity_helpers.h"
#include "entities/entity/reward_search.h"
#include "entities/participants/participant.h"
#include "entities/rewards/reward_object.h"

namespace {

// Local participants at the given places.
std::vector<vantor::Participant*> participants_at(std::initializer_list<vantor::Vec4> places) {
  std::vector<vantor::Participant*> participants;
  int number = 0;
  for (const vantor::Vec4& at : places) {
    const vantor::ParticipantSpawnRecord spawn{at};
    vantor::ParticipantInit init;
    init.spawn = &spawn;
    init.data_name = "";
    init.name_number = ++number;
    participants.push_back(new vantor::Participant(init));
    vantor::object_set_local(&participants.back()->shared, true);
  }
  return participants;
}

// Two local participants at either side of the field, far from most rewards.
std::vector<vantor::Participant*> two_participants() {
  return participants_at({vantor::Vec4{-200.0f, 0.0f, 0.0f, 1.0f}, vantor::Vec4{200.0f, 0.0f, 0.0f, 1.0f}});
}

// A screenful of rewards spread over the field and two participants
// controlled here, far enough from most that the step only searches: the
// cost of one rewards_attract_step.
void BM_RewardsAttractStep(benchmark::State& state) {
  const int count = int(state.range(0));
  const std::vector<vantor::Participant*> participants = two_participants();
  for (int i = 0; i < count; ++i) {
    const vantor::Vec4 at{float(i % 40) * 12.0f - 240.0f, float(i / 40) * 12.0f + 40.0f, 0.0f, 1.0f};
    new vantor::RewardObject(&at, 1 + i % 3);
  }
  for (auto _ : state) vantor::rewards_attract_step();
  state.SetItemsProcessed(state.iterations() * count);
  state.counters["per_reward"] =
      benchmark::Counter(double(state.iterations() * count), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  vantor::reward_list_clear();
  for (vantor::Participant* p : participants) delete p;
}
BENCHMARK(BM_RewardsAttractStep)->Arg(200)->Arg(800);

// The step in the cases the search above leaves out: range(1) 0, every
// other reward claimed by a participant and pulled in, as in a busy play;
// 1, no participant controlled here, as a remote player's rewards are; 2,
// one reward in forty gone, too few gaps for the walk to squeeze out.
void BM_RewardsAttractStepCases(benchmark::State& state) {
  const int count = int(state.range(0));
  const int64_t mode = state.range(1);
  const std::vector<vantor::Participant*> participants = two_participants();
  if (mode == 1)
    for (vantor::Participant* p : participants) vantor::object_set_local(&p->shared, false);
  std::vector<vantor::RewardObject*> rewards;
  for (int i = 0; i < count; ++i) {
    const vantor::Vec4 at{float(i % 40) * 12.0f - 240.0f, float(i / 40) * 12.0f + 40.0f, 0.0f, 1.0f};
    rewards.push_back(new vantor::RewardObject(&at, 1 + i % 3));
    if (mode == 0 && i % 2 == 0) rewards.back()->owner_link = participants[size_t(i / 2) % participants.size()];
  }
  if (mode == 2)
    for (size_t i = 7; i < rewards.size(); i += 40) delete rewards[i];
  for (auto _ : state) vantor::rewards_attract_step();
  state.SetItemsProcessed(state.iterations() * count);
  vantor::reward_list_clear();
  for (vantor::Participant* p : participants) delete p;
}
BENCHMARK(BM_RewardsAttractStepCases)->Args({800, 0})->Args({800, 1})->Args({800, 2});

// The same step after the rest of a frame has pushed the rewards out of the
// nearer caches, as the play's own step finds them: a few megabytes written
// between steps, outside the time.
void BM_RewardsAttractStepCold(benchmark::State& state) {
  const int count = int(state.range(0));
  const std::vector<vantor::Participant*> participants = two_participants();
  std::vector<vantor::RewardObject*> rewards;
  for (int i = 0; i < count; ++i) {
    const vantor::Vec4 at{float(i % 40) * 12.0f - 240.0f, float(i / 40) * 12.0f + 40.0f, 0.0f, 1.0f};
    rewards.push_back(new vantor::RewardObject(&at, 1 + i % 3));
    // Other objects' storage between the rewards, as in the play.
    rewards.push_back(new vantor::RewardObject(&at, 1 + i % 3));
  }
  for (size_t i = 1; i < rewards.size(); i += 2) delete rewards[i];
  std::vector<uint64_t> other(size_t(4) << 17);
  uint64_t n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (uint64_t& w : other) w += ++n;
    state.ResumeTiming();
    vantor::rewards_attract_step();
  }
  benchmark::DoNotOptimize(other.data());
  state.SetItemsProcessed(state.iterations() * count);
  vantor::reward_list_clear();
  for (vantor::Participant* p : participants) delete p;
}
BENCHMARK(BM_RewardsAttractStepCold)->Arg(1200);

// The nearest-participant search every entity makes each step, from a
// screenful of seekers to four participants controlled here.
void BM_TargetFindNearest(benchmark::State& state) {
  const int count = int(state.range(0));
  const std::vector<vantor::Participant*> participants =
      participants_at({vantor::Vec4{-200.0f, -150.0f, 0.0f, 1.0f}, vantor::Vec4{200.0f, -150.0f, 0.0f, 1.0f},
                       vantor::Vec4{-200.0f, 150.0f, 0.0f, 1.0f}, vantor::Vec4{200.0f, 150.0f, 0.0f, 1.0f}});
  std::vector<vantor::RewardObject*> seekers;
  for (int i = 0; i < count; ++i) {
    const vantor::Vec4 at{float(i % 40) * 12.0f - 240.0f, float(i / 40) * 12.0f - 150.0f, 0.0f, 1.0f};
    seekers.push_back(new vantor::RewardObject(&at, 1));
  }
  for (auto _ : state)
    for (const vantor::RewardObject* s : seekers) benchmark::DoNotOptimize(vantor::target_find_nearest(s, true));
  state.SetItemsProcessed(state.iterations() * count);
  vantor::reward_list_clear();
  for (vantor::Participant* p : participants) delete p;
}
BENCHMARK(BM_TargetFindNearest)->Arg(1000);

// The piece taker's search for the nearest reward over the whole list, as
// the play finds it: a thousand rewards with other storage between them and
// the slots squeezed, a few queued, from seekers around the field.
// Arg 1: eight slots at a time where the processor has the lanes, 0: one by one.
void BM_RewardPieceFindNearest(benchmark::State& state) {
  const int count = int(state.range(0));
  const bool eight = vantor::reward_search_eight;
  vantor::reward_search_eight = eight && state.range(1) != 0;
  std::vector<vantor::RewardObject*> rewards;
  for (int i = 0; i < count; ++i) {
    const vantor::Vec4 at{float(i % 40) * 3.0f - 60.0f, float(i / 40) * 3.0f - 45.0f, 0.0f, 1.0f};
    rewards.push_back(new vantor::RewardObject(&at, 1 + i % 3));
    rewards.push_back(new vantor::RewardObject(&at, 1));
    if (i % 50 == 0) rewards.back()->flags |= vantor::kObjectQueued;
  }
  for (size_t i = 1; i < rewards.size(); i += 2)
    if (i % 7 != 0) delete rewards[i];
  // The play's own step squeezes the left slots out first.
  vantor::rewards_attract_step();
  const vantor::Vec4 places[4] = {{-50, -30, 0, 1}, {10, 5, 0, 1}, {55, 40, 0, 1}, {0, 0, 0, 1}};
  std::vector<vantor::WorldObject*> seekers;
  for (const vantor::Vec4& at : places) seekers.push_back(new vantor::WorldObject(&at, 26, nullptr));
  for (auto _ : state)
    for (const vantor::WorldObject* s : seekers) benchmark::DoNotOptimize(vantor::reward_piece_find_nearest(s));
  state.SetItemsProcessed(state.iterations() * int64_t(seekers.size()));
  vantor::reward_list_clear();
  for (vantor::WorldObject* s : seekers) delete s;
  vantor::reward_search_eight = eight;
}
BENCHMARK(BM_RewardPieceFindNearest)->Args({1200, 1})->Args({1200, 0});

}  // namespace
