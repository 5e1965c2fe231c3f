// The fixed step's walk of the world objects on a closed play field, the
// rounded pyramid busy levels play on, registered as the play field: seekers,
// pushers and many long-lived rewards settled on its surface each step, and
// the rewards' pull; the entity worker fills the grid between steps, outside
// the time. The time per step and per object.
#include <benchmark/benchmark.h>

#include <vector>

#include "core/bases/shaped_kind.h"
#include "entities/entity/entity.h"
#include "entities/entity_worker.h"
#include "entities/exit_clear.h"
#include "entities/kinds/linked/pusher.h"
#include "entities/kinds/wobbling_chaser.h"
#include "entities/participants/participant.h"
#include "entities/rewards/reward_object.h"
#include "entities/world_services.h"
#include "entities/world_services_absent.h"
#include "game/world/world_walks.h"
#include "platform/maths/random.h"
#include "shapes/kind_base.h"
#include "shapes/kind_factory.h"
#include "bench/world_bench.h"

namespace {
using namespace vantor;

class Services : public AbsentWorldServices {
 public:
  ShapedKind* play_field_shape() override { return field; }
  float step_length() override { return 1.0f / 60.0f; }
  void entity_queue_removal(WorldObject* object) override { object->flags |= kObjectQueued; }
  ShapedKind* field = nullptr;
};

ShapedKind* pyramid() {
  KindDefinition d;
  d.kind = 8;
  d.scale = 1.0f;
  const float values[4] = {300.0f, 300.0f, 150.0f, 20.0f};
  for (int i = 0; i < 4; ++i) d.kind_values[i] = values[i];
  return create_kind(&d, 10.0f);
}

void BM_FieldWorldStep(benchmark::State& state) {
  Services services;
  services.field = pyramid();
  play_field_shape = services.field;
  world_services_set(&services);
  play_prepare_grids();
  mt19937_seed(&game_random(), 94);
  entity_worker_start();
  const auto draw = [] { return float(mt19937_next(&game_random())) * 2.3283064e-10f * 2.0f - 1.0f; };
  const auto on_field = [&] {
    Vec4 p{draw() * 320.0f, draw() * 320.0f, draw() * 170.0f, 1.0f};
    return settled_on_surface(services.field, p);
  };
  const Vec4 top{0.0f, 0.0f, 200.0f, 1.0f};
  auto* player = new Participant(&top, "");
  player->shared.flags |= 0x0800;
  const int64_t entities = state.range(0);
  for (int64_t i = 0; i < entities; ++i) {
    const Vec4 at = on_field();
    if (i % 8 == 0) new EntityKind17(&at);
    else new EntityKind2(&at);
    // Rewards outnumber the crowd that drops them.
    for (int k = 0; k < 3; ++k) {
      const Vec4 r = on_field();
      auto* reward = new RewardObject(&r, 1);
      reward->lifetime = 1.0e6f;
    }
  }
  size_t objects = 0;
  for (ObjectListNode* n = world_object_list().next; n->owner; n = n->next) ++objects;
  for (auto _ : state) {
    // The grid the pushers read, filled by the worker outside the time.
    state.PauseTiming();
    entity_job_start();
    entity_job_finish();
    state.ResumeTiming();
    world_objects_step(nullptr, 1.0f / 60.0f);
    rewards_attract_step();
  }
  bench::world_bench_end(state, objects);
  play_field_shape = nullptr;
  kind_base_delete(services.field, 1);
}
BENCHMARK(BM_FieldWorldStep)->Arg(250)->Arg(1000)->UseRealTime();

}  // namespace
