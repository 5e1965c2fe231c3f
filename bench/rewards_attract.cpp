#include <benchmark/benchmark.h>

#include <vector>

#include "core/shared/shared_object.h"
#include "entities/participants/participant.h"
#include "entities/rewards/reward_object.h"

namespace {

// A screenful of rewards spread over the field and two participants
// controlled here, far enough from most that the step only searches: the
// cost of one rewards_attract_step.
void BM_RewardsAttractStep(benchmark::State& state) {
  const int count = int(state.range(0));
  std::vector<vantor::Participant*> participants;
  for (int i = 0; i < 2; ++i) {
    const vantor::ParticipantSpawnRecord spawn{vantor::Vec4{float(i) * 400.0f - 200.0f, 0.0f, 0.0f, 1.0f}};
    vantor::ParticipantInit init;
    init.spawn = &spawn;
    init.data_name = "";
    init.name_number = i + 1;
    participants.push_back(new vantor::Participant(init));
    vantor::object_set_local(&participants.back()->shared, true);
  }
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

}  // namespace
