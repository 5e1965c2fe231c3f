// The making of the play's small objects as a kill makes them: a reward of
// each value (its base look and its value's look bound), and a fade object
// of a victim with a look of its own (bound after the fade's) or without
// one, on the solid play field with the looks in the definition cache; a
// case where the value's looks are missing too. The time per object made,
// its removal included (256 are made, then all removed).
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/world_bench.h"
#include "core/bases/object_definition.h"
#include "entities/definitions/definition_cache.h"
#include "entities/entity/fade_objects.h"
#include "entities/rewards/reward_object.h"
#include "entities/world/constants.h"
#include "platform/maths/random.h"
#include "platform/system/service_registry.h"

namespace {
using namespace vantor;

class FieldServices : public bench::StepServices {
 public:
  ShapedKind* play_field_shape() override { return field; }
  ShapedKind* field = nullptr;
};

// The cache with a definition of `parts` parts under each name.
class Looks {
 public:
  Looks() {
    if (!service_registry) service_registry_create();
    definition_cache_create(&cache_);
    service_registry->slots[menu_service_slot] = &cache_;
  }
  ~Looks() {
    service_registry->slots[menu_service_slot] = nullptr;
    definition_cache_destroy(&cache_);
  }
  void add(const char* name, int parts) {
    auto& d = definitions_.emplace_back(new ObjectDefinition);
    for (int i = 0; i < parts; ++i) d->parts.emplace_back().name = name + std::to_string(i);
    const std::string key = std::string(world_constants::kDefinitionKeyPrefix) + name;
    auto* record = new DefinitionCacheRecord;
    record->object = d.get();
    std::memcpy(record->name, key.c_str(), key.size() + 1);
    cache_.records[definition_cache_key(key.c_str(), key.size())] = record;
  }

 private:
  DefinitionCache cache_;
  std::vector<std::unique_ptr<ObjectDefinition>> definitions_;
};

constexpr int kBatch = 256;

// Arg 0: every look there; 1: the values' looks missing.
void BM_RewardMake(benchmark::State& state) {
  FieldServices services;
  services.field = bench::solid_play_field();
  world_services_set(&services);
  Looks looks;
  looks.add("reward", 1);
  if (state.range(0) == 0)
    for (const char* name : {"reward_1", "reward_2", "reward_5", "reward_10", "reward_n"}) looks.add(name, 1);
  mt19937_seed(&game_random(), 5);
  const int32_t values[4] = {1, 2, 5, 10};
  std::vector<RewardObject*> made;
  int i = 0;
  for (auto _ : state) {
    const Vec4 at{float(i % 40) * 12.0f - 240.0f, float(i % 23) * 12.0f - 120.0f, 0.0f, 1.0f};
    made.push_back(new RewardObject(&at, values[i & 3]));
    if (++i % kBatch == 0) {
      for (RewardObject* r : made) delete r;
      made.clear();
    }
  }
  for (RewardObject* r : made) delete r;
  state.SetItemsProcessed(state.iterations());
  world_services_set(nullptr);
  bench::solid_play_field_free(services.field);
}
BENCHMARK(BM_RewardMake)->Arg(0)->Arg(1);

// Arg 0: a victim whose look is bound (two parts); 1: one drawn by its
// outline alone.
void BM_FadeMake(benchmark::State& state) {
  FieldServices services;
  services.field = bench::solid_play_field();
  world_services_set(&services);
  Looks looks;
  looks.add("fade_object", 1);
  looks.add("victim", 2);
  const Vec4 at{30.0f, -20.0f, 0.0f, 1.0f};
  WorldObject victim(&at, 2, "victim");
  if (state.range(0) == 0) victim.flags |= kObjectTouchB;
  const float tint[4] = {1.0f, 0.5f, 0.25f, 1.0f};
  std::vector<FadeObject*> made;
  int i = 0;
  for (auto _ : state) {
    made.push_back(fade_object_init(world_storage_take(sizeof(FadeObject)), &victim, tint));
    if (++i % kBatch == 0) {
      for (FadeObject* f : made) delete f;
      made.clear();
    }
  }
  for (FadeObject* f : made) delete f;
  state.SetItemsProcessed(state.iterations());
  world_services_set(nullptr);
  bench::solid_play_field_free(services.field);
}
BENCHMARK(BM_FadeMake)->Arg(0)->Arg(1);

}  // namespace
