// The kill effects' costs per frame: one particle frame of the title's store
// (4,096 sparks: the frame's spawns, the update on the two workers and the
// streak quads written into the vertex runs), and one shatter update of a
// full pool of 1,024 fragments with their draw records; a kill's coloured
// bursts and two-colour bursts posting their sparks; the definition effects
// of kills on the play field.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "bench/bench_gpu.h"
#include "bench/world_bench.h"
#include "core/bases/object_definition.h"
#include "entities/entity/constants.h"
#include "entities/entity/entity.h"
#include "entities/entity/entity_kill.h"
#include "entities/exit_clear.h"
#include "entities/world_services.h"
#include "entities/world_services_absent.h"
#include "game/world/effect_emitters.h"
#include "platform/maths/random.h"
#include "render/api/frame_step.h"
#include "render/batches/constants.h"
#include "render/batches/effect_requests.h"
#include "render/batches/particles.h"
#include "render/camera/projection.h"
#include "render/loader/resource_constants.h"
#include "render/play/shatter.h"

namespace {
using namespace vantor;

void BM_ParticleFrame(benchmark::State& state) {
  bench::BenchGpu gpu;
  if (!gpu.ready()) {
    state.SkipWithError("no GPU memory");
    return;
  }
  step_length = 1.0f / 60.0f;
  camera_block.free_camera_matrix.m[2][2] = 1.0f;
  particle_threads_enabled = 1;
  particle_prime_pending = 0;
  if (!particle_system_create(batch_constants::kParticleMaxCount)) {
    state.SkipWithError("no particle system");
    return;
  }
  mt19937_seed(&game_random(), 5);
  const Vec4 at{0.0f, 0.0f, 0.0f, 1.0f}, colour{1.0f, 0.8f, 0.2f, 1.0f};
  auto spawn = [&](int n) {
    for (int i = 0; i < n; ++i) {
      Vec4 v;
      random_vector_in_sphere(&v, &game_random(), 80.0f);
      v.w = 0.0f;
      effect_request_post(&at, &v, &colour);
    }
  };
  // A full store first; each frame then replaces what died.
  spawn(batch_constants::kParticleMaxCount);
  for (auto _ : state) {
    gpu_frame_begin();
    spawn(96);
    particle_frame_sync();
    particle_frame_begin(1.0f / 60.0f);
    particle_frame_sync();
    gpu_frame_end();
  }
  state.SetItemsProcessed(state.iterations() * particle_system->capacity);
  particle_system_shutdown();
  effect_request_queue.clear();
}
BENCHMARK(BM_ParticleFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

// One worker's pass alone over a full store of 4,096 sparks on the bench's
// thread, with the given number of vortex and of weighted points, and
// non-zero: each this-many-th spark dead, so the survivors move down in
// short runs. The store is put back before each pass so every pass steps
// the same sparks.
void BM_ParticlePass(benchmark::State& state) {
  bench::BenchGpu gpu;
  if (!gpu.ready()) {
    state.SkipWithError("no GPU memory");
    return;
  }
  namespace bc = batch_constants;
  particle_threads_enabled = 0;
  particle_prime_pending = 0;
  if (!particle_system_create(bc::kParticleMaxCount)) {
    state.SkipWithError("no particle system");
    return;
  }
  ParticleSystem* s = particle_system;
  s->inputs.tuning = {0.5f, 4.0f, 0.25f, 1.0f, 1.0f};
  s->inputs.frame_step = 1.0f / 60.0f;
  s->inputs.view_direction[2] = 1.0f;
  particle_step = 1.0f / 60.0f;
  mt19937_seed(&game_random(), 5);
  const Vec4 colour{1.0f, 0.8f, 0.2f, 1.0f};
  for (int32_t i = 0; i < s->capacity; ++i) {
    Vec4 at, v;
    random_vector_in_sphere(&at, &game_random(), 40.0f);
    random_vector_in_sphere(&v, &game_random(), 80.0f);
    at.w = 1.0f, v.w = 0.0f;
    const EffectRequest r{at, v, colour};
    particle_spawn(&r);
  }
  if (const int64_t dead_every = state.range(1); dead_every != 0) {
    for (int32_t b = 0; b <= s->last_slot; ++b) {
      ParticleBlock& block = s->blocks[s->block_order[b]];
      for (int32_t i = 0; i < block.count; ++i)
        if ((b * bc::kParticlesPerBlock + i + 1) % dead_every == 0) block.life(i) = -1.0f;
    }
  }
  const int32_t points = int32_t(state.range(0));
  for (int32_t i = 0; i < bc::kForcePointsMax; ++i) {
    Vec4 q;
    random_vector_in_sphere(&q, &game_random(), 40.0f);
    s->vortex_positions[i][0] = q.x, s->vortex_positions[i][1] = q.y, s->vortex_positions[i][2] = q.z;
    s->weighted_positions[i][0] = q.y, s->weighted_positions[i][1] = q.z, s->weighted_positions[i][2] = q.x;
    s->weights[i] = i % 2 ? bc::kWeightFirst : bc::kWeightSecond;
  }
  s->vortex_count = points;
  s->weighted_count = points;
  const std::vector<ParticleBlock> blocks(s->blocks, s->blocks + s->block_count);
  const std::vector<int32_t> order(s->block_order, s->block_order + s->block_count);
  const int32_t last_slot = s->last_slot;
  std::vector<uint8_t> quads(size_t(s->capacity) * bc::kQuadBytes);
  ParticleWorkerThread& w = s->workers[0];
  for (auto _ : state) {
    state.PauseTiming();
    std::copy(blocks.begin(), blocks.end(), s->blocks);
    std::copy(order.begin(), order.end(), s->block_order);
    s->last_slot = last_slot;
    s->next_slot.store(0);
    w.write_pointer = quads.data();
    w.vertex_count = 0;
    state.ResumeTiming();
    benchmark::DoNotOptimize(particle_pass(s, &w));
  }
  state.SetItemsProcessed(state.iterations() * s->capacity);
  particle_system_shutdown();
  particle_threads_enabled = bc::kParticleThreadsEnabled;
}
BENCHMARK(BM_ParticlePass)
    ->Args({0, 0})
    ->Args({2, 0})
    ->Args({8, 0})
    ->Args({0, 5})
    ->Args({0, 9})
    ->Args({0, 17})
    ->Args({0, 60})
    ->Unit(benchmark::kMicrosecond);

void BM_ShatterUpdateOfAFullPool(benchmark::State& state) {
  ShatterPool* saved = shatter_pool;
  shatter_pool = shatter_pool_create(resource_constants::kShatterPoolSize);
  step_length = 1.0f / 60.0f;
  mt19937_seed(&game_random(), 9);
  DefinitionPart part;
  part.triangle_count = 2;
  const ShatterShape shape{&part, 0, {}};
  Mat44 m;
  mat44_identity(&m);
  const Vec4 v{10.0f, 5.0f, 0.0f, 0.0f}, colour{1.0f, 1.0f, 1.0f, 1.0f};
  const float scale[3] = {1.0f, 1.0f, 1.0f};
  // Lives long enough that the pool stays full.
  for (uint32_t i = 0; i < resource_constants::kShatterPoolSize; ++i)
    shatter_spawn_shape(&shape, &m, &v, scale, &colour, &colour, -1.0f, 1.0e9f);
  for (auto _ : state) {
    shatter_update_frame();
    shatter_draw_list.clear();
  }
  state.SetItemsProcessed(state.iterations() * shatter_pool->count);
  delete[] shatter_pool->fragments;
  delete shatter_pool;
  shatter_pool = saved;
}
BENCHMARK(BM_ShatterUpdateOfAFullPool)->Unit(benchmark::kMicrosecond);

// A frame's share of kills' coloured bursts: 16 bursts of the given count
// into an emptied queue, with a particle system or none (the draws alone).
// 24 sparks is a kill's usual two volleys; 240 is twenty, past one batch of
// draws.
void BM_ColouredBursts(benchmark::State& state) {
  ParticleSystem* saved = particle_system;
  uint8_t stand_in = 0;
  particle_system = state.range(1) ? reinterpret_cast<ParticleSystem*>(&stand_in) : nullptr;
  effect_scale = 1.0f;
  particle_detail_factor = 1.0f;
  mt19937_seed(&game_random(), 11);
  const Vec4 colour{1.0f, 0.5f, 0.25f, 1.0f};
  const int32_t count = int32_t(state.range(0));
  Vec4 at{0.0f, 0.0f, 0.0f, 1.0f};
  for (auto _ : state) {
    effect_request_queue.clear();
    for (int i = 0; i < 16; ++i) {
      at.x = float(i);
      effect_burst_emit_coloured(&at, 40.0f, count, &colour);
    }
    benchmark::DoNotOptimize(effect_request_queue.data());
  }
  state.SetItemsProcessed(state.iterations() * 16);
  effect_request_queue.clear();
  particle_system = saved;
}
BENCHMARK(BM_ColouredBursts)
    ->Args({24, 1})
    ->Args({12, 1})
    ->Args({240, 1})
    ->Args({24, 0})
    ->Unit(benchmark::kMicrosecond);

class KillServices : public AbsentWorldServices {
 public:
  ShapedKind* play_field_shape() override { return field; }
  float step_length() override { return 1.0f / 60.0f; }
  ShapedKind* field = nullptr;
};

// The definition effects of 64 kills of entities settled on the play levels'
// field, without parts, rewards, sound or removal: the debris frame and the
// burst's call. Their kept field answers still hold (as after a settle) or
// no longer do (the field asked again).
void BM_KillDebrisFrame(benchmark::State& state) {
  KillServices services;
  services.field = bench::solid_play_field();
  world_services_set(&services);
  play_prepare_grids();
  mt19937_seed(&game_random(), 17);
  const auto draw = [] { return float(mt19937_next(&game_random())) * 2.3283064e-10f * 2.0f - 1.0f; };
  ObjectDefinition definition;
  std::vector<Entity*> victims;
  for (int i = 0; i < 64; ++i) {
    const Vec4 at = settled_on_surface(services.field, Vec4{draw() * 480.0f, draw() * 480.0f, draw() * 240.0f, 1.0f});
    auto* e = new Entity(&at, 2, "");
    e->definition = &definition;
    if (state.range(0) == 0) e->field_normal_serial += 1;
    victims.push_back(e);
  }
  // Listed like the victims: the world's clear takes it back.
  const Vec4 source_at{0.0f, 0.0f, 400.0f, 1.0f};
  auto* source = new Entity(&source_at, 3, "");
  const HitRecord record{source, nullptr, 1, 0};
  namespace ec = entity_constants;
  const uint32_t options = ec::kKillNoReward | ec::kKillNoSound | ec::kKillNoRemoval;
  for (auto _ : state) {
    for (Entity* e : victims) entity_kill(e, &record, options);
  }
  state.SetItemsProcessed(state.iterations() * int64_t(victims.size()));
  for (Entity* e : victims) e->definition = nullptr;
  world_exit_clear();
  world_services_set(nullptr);
  bench::solid_play_field_free(services.field);
}
BENCHMARK(BM_KillDebrisFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// A frame's share of the rings' and chargers' two-colour bursts: 8 bursts of
// 201 sparks (three full batches and a short odd one each).
void BM_TwoColourBursts(benchmark::State& state) {
  ParticleSystem* saved = particle_system;
  uint8_t stand_in = 0;
  particle_system = reinterpret_cast<ParticleSystem*>(&stand_in);
  effect_scale = 1.0f;
  particle_detail_factor = 1.0f;
  mt19937_seed(&game_random(), 13);
  const Vec4 first{1.0f, 0.5f, 0.25f, 1.0f}, second{0.25f, 0.5f, 1.0f, 1.0f};
  Vec4 at{0.0f, 0.0f, 0.0f, 1.0f};
  for (auto _ : state) {
    effect_request_queue.clear();
    for (int i = 0; i < 8; ++i) {
      at.x = float(i);
      effect_burst_two_colour(&at, 201, &first, &second, 1.0f);
    }
    benchmark::DoNotOptimize(effect_request_queue.data());
  }
  state.SetItemsProcessed(state.iterations() * 8);
  effect_request_queue.clear();
  particle_system = saved;
}
BENCHMARK(BM_TwoColourBursts)->Unit(benchmark::kMicrosecond);

}  // namespace
