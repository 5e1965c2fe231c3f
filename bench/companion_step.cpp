#include <benchmark/benchmark.h>

#include <memory>
#include <new>
#include <vector>

#include "entities/companion/companion.h"
#include "entities/entity/entity.h"
#include "entities/large_world_object.h"
#include "entities/participants/participant.h"
#include "entities/world_services.h"
#include "entities/world_services_absent.h"

namespace {

// A step of 1/60 s and no play field: the companions move in the plane.
class StepServices : public vantor::AbsentWorldServices {
 public:
  float step_length() override { return 1.0f / 60.0f; }
};

// An entity of the crowd: it takes the companions' hits and stays.
class Standing : public vantor::Entity {
 public:
  explicit Standing(const vantor::Vec4& at) : vantor::Entity(&at, 7, "") { radius = 2.0f; }
  void hit(const vantor::HitRecord*) override {}
};

void drop_shots() {
  vantor::OwningObjectList& shots = vantor::large_object_list();
  while (shots.next->owner) delete shots.next->owner;
}

// One companion_step of a companion of the variant beside its owner, a
// hundred entities standing within its reach.
void BM_CompanionStep(benchmark::State& state) {
  StepServices services;
  vantor::world_services_set(&services);
  vantor::play_prepare_grids();
  const vantor::Vec4 home{100.0f, 100.0f, 0.0f, 1.0f};
  auto owner = std::make_unique<vantor::Participant>(&home, "");
  std::vector<std::unique_ptr<Standing>> crowd;
  for (int i = 0; i < 100; ++i)
    crowd.push_back(std::make_unique<Standing>(
        vantor::Vec4{home.x - 30.0f + float(i % 10) * 6.0f, home.y - 30.0f + float(i / 10) * 6.0f, 0.0f, 1.0f}));
  const vantor::Vec4 at{home.x + 8.0f, home.y, 0.0f, 1.0f};
  vantor::Companion* c = vantor::companion_init(vantor::world_storage_take(sizeof(vantor::Companion)), &at, owner.get(),
                                                int32_t(state.range(0)), 0, 0, 0);
  int64_t steps = 0;
  for (auto _ : state) {
    c->update();
    if (++steps % 1000 == 0) {
      state.PauseTiming();
      drop_shots();
      state.ResumeTiming();
    }
  }
  state.SetItemsProcessed(state.iterations());
  vantor::companion_delete(c, 1);
  drop_shots();
  crowd.clear();
  owner.reset();
  vantor::world_services_set(nullptr);
}
BENCHMARK(BM_CompanionStep)->DenseRange(0, 5)->ArgName("variant");

}  // namespace
