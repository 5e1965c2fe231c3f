// One world step of a crowd of the factory's second group of kinds on a flat
// field: every object's per-step update (the kinds' own steps, motion and
// contacts), the pairs' crossings and the pickups' pass, then the entity
// worker's grid queries; the time per step and per object.
#include <benchmark/benchmark.h>

#include <vector>

#include "entities/collectibles/pickup.h"
#include "entities/entity/entity.h"
#include "entities/entity_worker.h"
#include "entities/exit_clear.h"
#include "entities/kinds/chain.h"
#include "entities/kinds/gravity_ring.h"
#include "entities/kinds/homing_turner.h"
#include "entities/kinds/interceptor.h"
#include "entities/kinds/kind_common.h"
#include "entities/kinds/linked/rolling_pair.h"
#include "entities/kinds/linked/tumbling_block.h"
#include "entities/kinds/reward_taker.h"
#include "entities/kinds/spinner.h"
#include "entities/kinds/splitter.h"
#include "entities/kinds/linked/tethered_pair.h"
#include "entities/kinds/tumbler.h"
#include "entities/kinds/wobbling_chaser.h"
#include "entities/participants/participant.h"
#include "entities/world/world_update.h"
#include "entities/world_services.h"
#include "entities/world_services_absent.h"
#include "platform/maths/random.h"
#include "shapes/kind_base.h"
#include "shapes/kind_factory.h"
#include "shapes/kinds/shaped_kind_default.h"
#include "bench/world_bench.h"

namespace {
using namespace vantor;

class Field : public ShapedKindDefault {
 public:
  Field() : ShapedKindDefault(400.0f, 400.0f, 4.0f) {}
  Vec4* surface_normal_at(Vec4* out, const Vec4*, int32_t* hint) override {
    *out = Vec4{0, 0, 1, 0};
    *hint = 0;
    return out;
  }
};

// solid: a rounded pyramid of the play levels' sort as the field, registered
// as the play field too, instead of the flat one.
class Services : public AbsentWorldServices {
 public:
  explicit Services(bool solid) {
    if (solid) shape = bench::solid_play_field();
  }
  ~Services() override {
    if (shape != &field) bench::solid_play_field_free(shape);
  }
  ShapedKind* play_field_shape() override { return shape; }
  float step_length() override { return 1.0f / 60.0f; }
  void entity_queue_removal(WorldObject* object) override { object->flags |= kObjectQueued; }
  Field field;
  ShapedKind* shape = &field;
};

template <typename Kind>
void make(std::vector<WorldObject*>* out, const Vec4& at) {
  out->push_back(new Kind(&at));
}

void kinds_world_step(benchmark::State& state, bool solid) {
  Services services(solid);
  world_services_set(&services);
  play_prepare_grids();
  mt19937_seed(&game_random(), 3);
  entity_worker_start();
  const Vec4 origin{0, 0, 0, 1};
  auto* player = new Participant(&origin, "");
  player->shared.flags |= 0x0800;
  std::vector<WorldObject*> crowd;
  const int64_t groups = state.range(0);
  for (int64_t i = 0; i < groups; ++i) {
    const float x = float(i % 16) * 40.0f - 300.0f, y = float(i / 16) * 40.0f - 300.0f;
    const Vec4 at{x, y, 0, 1}, b{x + 12.0f, y, 0, 1};
    auto* l = new EntityKind16(&at);
    auto* f = new EntityKind16(&b);
    kind16_link_pair(l, f);
    crowd.push_back(l);
    crowd.push_back(f);
    make<EntityKind26>(&crowd, Vec4{x + 4, y + 4, 0, 1});
    make<EntityKind5>(&crowd, Vec4{x + 8, y + 8, 0, 1});
    make<EntityKind2>(&crowd, Vec4{x + 12, y + 12, 0, 1});
    make<EntityKind10>(&crowd, Vec4{x + 16, y + 16, 0, 1});
    make<EntityKind32>(&crowd, Vec4{x + 20, y + 20, 0, 1});
    const Vec4 head{x + 24, y + 24, 0, 1}, pickup{x + 2, y + 30, 0, 1};
    crowd.push_back(chain_head_setup(world_storage_take(sizeof(ChainHead)), &head, 0.0f));
    make<Spinner>(&crowd, Vec4{x + 28, y + 28, 0, 1});
    make<Splitter>(&crowd, Vec4{x + 32, y + 32, 0, 1});
    make<Tumbler>(&crowd, Vec4{x + 36, y + 36, 0, 1});
    crowd.push_back(new Pickup(&pickup, 0));
  }
  size_t objects = 0;
  for (auto _ : state) {
    objects = 0;
    for (ObjectListNode* n = world_object_list().next; n->owner; n = n->next) {
      if (n->owner->flags & (kObjectQueued | kObjectParticipant)) continue;
      world_object_update(n->owner, 1.0f / 60.0f);
      ++objects;
    }
    kind16_crossing_step();
    pickup_attract_step();
    entity_job_start();
    entity_job_finish();
  }
  bench::world_bench_end(state, objects);
}

void BM_KindsWorldStep(benchmark::State& state) { kinds_world_step(state, false); }
BENCHMARK(BM_KindsWorldStep)->Arg(8)->Arg(32)->UseRealTime();

void BM_KindsWorldStepOnSolid(benchmark::State& state) { kinds_world_step(state, true); }
BENCHMARK(BM_KindsWorldStepOnSolid)->Arg(32)->Iterations(100)->UseRealTime();

// The frames of the kinds that turn theirs (the tumbling block, mostly at a
// zero roll, the roller and the tumbler) and a heading turned about the
// normal, half the turns by zero as in play, over seeded bodies on a
// rounded field; the time per object.
void BM_KindFramesAndTurns(benchmark::State& state) {
  Services services(true);
  world_services_set(&services);
  mt19937_seed(&game_random(), 5);
  std::vector<WorldObject*> bodies;
  std::vector<float> turns;
  for (int i = 0; i < 64; ++i) {
    const Vec4 at{float(i % 8) * 9.0f - 30.0f, float(i / 8) * 9.0f - 30.0f, 2.0f, 1.0f};
    WorldObject* o;
    if (i % 4 == 0) {
      auto* t = new Tumbler(&at);
      t->pitch.value = i % 8 == 0 ? 0.0f : 0.2f * float(i);
      t->roll.value = 0.1f * float(i);
      o = t;
    } else if (i % 4 == 1) {
      o = entity_kind12_setup(world_storage_take(sizeof(EntityKind12)), &at, 0, 0.1f * float(i));
    } else {
      auto* b = new EntityKind33(&at);
      b->roll_angle = i % 16 == 2 ? 0.3f : 0.0f;
      o = b;
    }
    o->direction = Vec4{0.6f, 0.8f, 0.0f, 0.0f};
    object_field_settle(o, services.shape);
    bodies.push_back(o);
    turns.push_back(i % 2 ? 0.0f : 0.01f * float(i));
  }
  for (auto _ : state) {
    for (size_t i = 0; i < bodies.size(); ++i) {
      WorldObject* o = bodies[i];
      benchmark::DoNotOptimize(o->compute_matrix(&o->local_matrix));
      Vec4 d = kind_turned(o, o->direction, turns[i]);
      benchmark::DoNotOptimize(d);
    }
    benchmark::ClobberMemory();
  }
  bench::world_bench_end(state, bodies.size());
}
BENCHMARK(BM_KindFramesAndTurns);

}  // namespace
