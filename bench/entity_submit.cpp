// Per-frame cost of the entities' shape submission: a few hundred objects
// with a three-part definition and an outline of their own, each frame
// adding one instance record per part to its set and two outline
// segments to the primitive batch; a play frame's crowd, a thousand
// objects of one or two parts and no outline, drawn within a draw walk;
// and the entities', rewards' and fade objects' walks.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "core/bases/object_definition.h"
#include "data/formats/data_arena.h"
#include "entities/entity/entity.h"
#include "entities/entity/entity_draw.h"
#include "entities/entity/fade_objects.h"
#include "entities/rewards/reward_object.h"
#include "entities/world/entity_drawing.h"
#include "entities/world/kind_params.h"
#include "entities/world/world_object.h"
#include "kiln/gfx/null_backend.h"
#include "render/api/device_setup.h"
#include "render/api/frame.h"
#include "render/api/state_cache.h"
#include "render/batches/primitive_batches.h"
#include "render/device/gpu_heap.h"
#include "render/device/gpu_ring.h"
#include "render/instancing/instance_sets.h"
#include "render/device/shader_constants.h"

namespace {
using namespace vantor;

constexpr float kOutline[4][3] = {{-2, -2, 0}, {2, -2, 0}, {2, -2, 0}, {2, 2, 0}};

// Records of the objects' kind in an arena of their own.
class Kind {
 public:
  Kind() : previous_(data_arena_get()) {
    arena_.slots.reserve(4);
    data_arena_set(&arena_);
    draw.draw_param_0 = 1.5f;
    params.piece_draw_params = add(&draw);
    params_handle = add(&params);
    definition.parts.resize(3);
    for (size_t i = 0; i < definition.parts.size(); ++i) {
      definition.parts[i].name_hash = 900 + uint32_t(i);
      instance_set_allocate_batches(instance_set_get_or_create(&definition.parts[i].name_hash), 48, 46, 3, 1);
    }
  }
  ~Kind() {
    instance_sets_clear();
    data_arena_set(previous_);
  }
  DataHandle add(void* record) {
    DataBlock block;
    block.data = record;
    block.slot = uint32_t(arena_.slots.size());
    arena_.slots.push_back(block);
    return DataHandle{uint32_t(arena_.slots.size()), 1, 0};
  }

  PieceDrawParams draw;
  KindParamRecord params;
  DataHandle params_handle;
  ObjectDefinition definition;

 private:
  DataArena arena_;
  DataArena* previous_;
};

// The recording device with the primitive batches.
class Device {
 public:
  Device() {
    render_device_caches_reset();
    shader_constants_reset();
    render_device_setup_reset();
    frame_state_reset();
    gpu_heap() = GpuHeap{};
    gpu_heap().config = {0x400000, 0x1000000, 0, 0};
    ok = gpu_heap_init() && gpu_frame_ring_init();
    primitive_batches_reset();
    primitive_batches_setup();
  }
  ~Device() {
    primitive_batches_reset();
    render_device_setup_reset();
    gpu_frame_ring_release();
    gpu_heap_shutdown(gpu_heap());
    render_device_caches_reset();
  }
  bool ok = false;

 private:
  kiln::gfx::ScopedNullBackend gfx_;
};

// An object of the kind at the place, with no parts yet.
std::unique_ptr<WorldObject> kind_object(const Kind& kind, const Vec4& at) {
  auto o = std::make_unique<WorldObject>(&at, 7, nullptr);
  o->kind_params = kind.params_handle;
  o->definition = &kind.definition;
  return o;
}

// A shown part of the definition's part.
ObjectPart visible_part(const DefinitionPart* part) {
  ObjectPart p;
  object_part_init(&p);
  p.definition_part = part;
  p.part_visible = 1;
  return p;
}

void place_at(WorldObject* o, const Vec4& at) {
  mat44_identity(&o->local_matrix);
  o->local_matrix.m[3][0] = at.x;
  o->local_matrix.m[3][1] = at.y;
}

// At the place, whole, drawn plainly and without an outline.
void show_at(WorldObject* o, const Vec4& at) {
  o->spawn_fraction = 1.0f;
  o->draw_disabled = 0;
  o->draw_options = 0;
  o->outline_points = nullptr;
  o->outline_point_count = 0;
  place_at(o, at);
}

// The instances the kind's three part sets took in the last frame.
double instances_accepted() {
  uint32_t accepted = 0;
  for (uint32_t key : {900u, 901u, 902u}) accepted += instance_set_find(&key)->accepted;
  return double(accepted);
}

void BM_EntitySubmitShapes(benchmark::State& st) {
  Device device;
  if (!device.ok) return st.SkipWithError("device set-up failed");
  Kind kind;
  const int n = int(st.range(0));
  std::vector<std::unique_ptr<WorldObject>> objects;
  for (int i = 0; i < n; ++i) {
    const Vec4 at{float(i % 20) * 8.0f, float(i / 20) * 8.0f, 0.0f, 1.0f};
    auto o = kind_object(kind, at);
    for (DefinitionPart& part : kind.definition.parts) {
      o->primary_parts.push_back(visible_part(&part));
    }
    // Every other object's first part spins.
    o->primary_parts[0].spinning = uint8_t(i & 1);
    mat44_identity(&o->primary_parts[0].spin_matrix);
    place_at(o.get(), at);
    o->outline_points = kOutline;
    o->outline_point_count = 4;
    objects.push_back(std::move(o));
  }
  for (auto _ : st) {
    gpu_frame_begin();
    batch_frame_begin();
    batch_open_next_buffer(&primitive_batches[0]);
    instance_sets_reset_all();
    for (auto& o : objects) entity_submit_shapes(o.get());
    batch_close_buffer(&primitive_batches[0]);
    gpu_frame_end();
  }
  st.SetItemsProcessed(int64_t(st.iterations()) * n);  // items/s: entities
  st.counters["entities"] = double(n);
  st.counters["instances/frame"] = instances_accepted();
}
BENCHMARK(BM_EntitySubmitShapes)->Arg(100)->Arg(300)->Arg(600)->Unit(benchmark::kMicrosecond);

void BM_EntitySubmitCrowd(benchmark::State& st) {
  Device device;
  if (!device.ok) return st.SkipWithError("device set-up failed");
  Kind kind;
  const int n = int(st.range(0));
  std::vector<std::unique_ptr<WorldObject>> objects;
  for (int i = 0; i < n; ++i) {
    const Vec4 at{float(i % 40) * 4.0f, float(i / 40) * 4.0f, 0.0f, 1.0f};
    auto o = kind_object(kind, at);
    // One part, or two; every seventh object fading in.
    for (int k = 0; k < 1 + i % 2; ++k) {
      ObjectPart p = visible_part(&kind.definition.parts[size_t((i + k) % 3)]);
      p.own_colour_c = uint8_t(k);
      o->primary_parts.push_back(p);
    }
    if (i % 7 == 0) o->spawn_fraction = 0.5f;
    place_at(o.get(), at);
    objects.push_back(std::move(o));
  }
  for (auto _ : st) {
    gpu_frame_begin();
    instance_sets_reset_all();
    const EntityDrawWalk walk;
    for (auto& o : objects) entity_submit_shapes(o.get());
    gpu_frame_end();
  }
  st.SetItemsProcessed(int64_t(st.iterations()) * n);  // items/s: entities
  st.counters["instances/frame"] = instances_accepted();
}
BENCHMARK(BM_EntitySubmitCrowd)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A frame's rewards drawn by their walk: each its two parts, to two sets,
// in the kind's colours and at rest, as most rewards are. Arg 1: the
// rewards' draw walk (entity_order_submit); 0: each reward's own
// submit_shapes called from the same walk, for comparison in one binary.
void BM_RewardWalkSubmit(benchmark::State& st) {
  Device device;
  if (!device.ok) return st.SkipWithError("device set-up failed");
  Kind kind;
  const int n = int(st.range(0));
  const bool in_walk = st.range(1) != 0;
  std::vector<RewardObject*> rewards;
  for (int i = 0; i < n; ++i) {
    const Vec4 at{float(i % 40) * 4.0f, float(i / 40) * 4.0f, 0.0f, 1.0f};
    auto* r = new RewardObject(&at, 1 + i % 3);
    r->kind_params = kind.params_handle;
    r->definition = &kind.definition;
    r->primary_parts.clear();
    for (int k = 0; k < 2; ++k) {
      r->primary_parts.push_back(visible_part(&kind.definition.parts[size_t(k)]));
    }
    r->flags &= ~kSpawning;
    show_at(r, at);
    rewards.push_back(r);
  }
  for (auto _ : st) {
    gpu_frame_begin();
    instance_sets_reset_all();
    const EntityDrawWalk walk;
    if (in_walk) {
      entity_order_submit(reward_walk_order());
    } else {
      draw_walk(reward_walk_order(), [](RewardObject* r) {
        if (!(r->flags & kObjectQueued)) r->submit_shapes();
      });
    }
    gpu_frame_end();
  }
  st.SetItemsProcessed(int64_t(st.iterations()) * n);  // items/s: rewards
  st.counters["instances/frame"] = instances_accepted();
  reward_list_clear();
}
BENCHMARK(BM_RewardWalkSubmit)->Args({1000, 0})->Args({1000, 1})->Unit(benchmark::kMicrosecond);

// A frame's entities drawn by their walk, as the play's submission pass
// draws them: each its one plain part, of four kinds, glowing as the base
// class does and handing the hub no markers (their kinds name none). Arg 1:
// within the frame's draw and hub walks; 0: without them, as a walk outside
// the play's pass draws.
void BM_EntityWalkSubmit(benchmark::State& st) {
  Device device;
  if (!device.ok) return st.SkipWithError("device set-up failed");
  Kind kind;
  std::vector<KindParamRecord> kinds(4, kind.params);
  std::vector<DataHandle> handles;
  for (KindParamRecord& k : kinds) handles.push_back(kind.add(&k));
  const int n = int(st.range(0));
  const bool in_walk = st.range(1) != 0;
  std::vector<Entity*> entities;
  for (int i = 0; i < n; ++i) {
    const Vec4 at{float(i % 40) * 4.0f, float(i / 40) * 4.0f, 0.0f, 1.0f};
    auto* e = new Entity(&at, 2, "");
    e->kind_params = handles[size_t(i * 7 / 5) % handles.size()];
    e->definition = &kind.definition;
    e->primary_parts.clear();
    e->primary_parts.push_back(visible_part(&kind.definition.parts[size_t(i) % 3]));
    e->flags &= ~(kSpawning | kObjectParticipant | kObjectQueued);
    show_at(e, at);
    entities.push_back(e);
  }
  for (auto _ : st) {
    gpu_frame_begin();
    instance_sets_reset_all();
    if (in_walk) {
      const EntityDrawWalk walk;
      const EntityHubWalk hub_walk;
      entities_order_submit(entity_walk_order());
    } else {
      entities_order_submit(entity_walk_order());
    }
    gpu_frame_end();
  }
  st.SetItemsProcessed(int64_t(st.iterations()) * n);  // items/s: entities
  st.counters["instances/frame"] = instances_accepted();
  for (Entity* e : entities) delete e;
}
BENCHMARK(BM_EntityWalkSubmit)->Args({1000, 1})->Args({1000, 0})->Unit(benchmark::kMicrosecond);

// A frame's fade objects drawn by their walk: each its two plain parts, in
// runs of four of one kind, each kind first met within the walk, as the
// victims of a busy frame leave them. Args: the fades, the kinds (as many
// as there are runs: every run a kind not met yet, most of them taking
// another's slot).
void BM_FadeWalkSubmit(benchmark::State& st) {
  Device device;
  if (!device.ok) return st.SkipWithError("device set-up failed");
  Kind kind;
  std::vector<KindParamRecord> kinds(size_t(st.range(1)), kind.params);
  std::vector<DataHandle> handles;
  for (KindParamRecord& k : kinds) handles.push_back(kind.add(&k));
  const int n = int(st.range(0));
  const float colour[4] = {1, 1, 1, 1};
  for (int i = 0; i < n; ++i) {
    const Vec4 at{float(i % 40) * 4.0f, float(i / 40) * 4.0f, 0.0f, 1.0f};
    const Vec4 b{at.x + 3.0f, at.y, 0.0f, 1.0f};
    auto* f = new FadeObject(&at, &b, colour);
    const size_t k = size_t(i / 4) % kinds.size();
    f->kind_params = handles[k];
    f->definition = &kind.definition;
    f->primary_parts.clear();
    for (size_t j = 0; j < 2; ++j) {
      f->primary_parts.push_back(visible_part(&kind.definition.parts[(k % 2) + j]));
    }
    f->flags &= ~kSpawning;
    show_at(f, at);
  }
  for (auto _ : st) {
    gpu_frame_begin();
    instance_sets_reset_all();
    const EntityDrawWalk walk;
    entity_order_submit(fade_walk_order());
    gpu_frame_end();
  }
  st.SetItemsProcessed(int64_t(st.iterations()) * n);  // items/s: fade objects
  st.counters["instances/frame"] = instances_accepted();
  fade_object_list_clear();
}
BENCHMARK(BM_FadeWalkSubmit)->Args({1000, 16})->Args({1000, 250})->Args({0, 16})->Unit(benchmark::kMicrosecond);

}  // namespace
