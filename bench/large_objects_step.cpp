// The shots' walk over a populated entity grid: a few hundred shots, each
// swept along its last movement against the cells it can reach, per frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "entities/entity/entity.h"
#include "entities/large_world_object.h"

namespace {
using namespace vantor;

// A world object filed in the grid cell of its position that shots can
// touch; hits do nothing, so every frame repeats the same work.
class Filed : public WorldObject {
 public:
  explicit Filed(const Vec4& at) : WorldObject(&at, 20, nullptr) {
    radius = 4.0f;
    flags |= kObjectTouchA;
    object_list_append(&entity_grid[entity_grid_cell_of(&position)].head, &cell_link);
  }
  ~Filed() override { object_list_unlink(&cell_link); }
  ObjectListNode cell_link{this};
};

void BM_LargeObjectsStep(benchmark::State& state) {
  entity_grid_prepare();
  std::mt19937 gen(7);
  std::uniform_real_distribution<float> place(-512.0f, 512.0f);
  std::uniform_real_distribution<float> turn(-1.0f, 1.0f);
  std::vector<std::unique_ptr<Filed>> objects;
  for (int i = 0; i < 2000; ++i) objects.push_back(std::make_unique<Filed>(Vec4{place(gen), place(gen), 0, 1}));
  std::vector<LargeWorldObject*> shots;
  const Vec4 still{0, 0, 0, 0};
  for (int64_t i = 0; i < state.range(0); ++i) {
    const Vec4 at{place(gen), place(gen), 0, 1};
    const Vec4 launch{turn(gen), turn(gen), 0, 0};
    LargeWorldObject* s =
        large_world_object_init(::operator new(sizeof(LargeWorldObject)), &at, &still, &launch, 0, 0, 2880.0f);
    // About one and a half cells per step.
    s->last_position = Vec4{s->position.x - s->velocity.x / 60.0f, s->position.y - s->velocity.y / 60.0f, 0, 1};
    shots.push_back(s);
  }
  for (auto _ : state) large_objects_step();
  state.SetItemsProcessed(state.iterations() * state.range(0));
  for (LargeWorldObject* s : shots) large_world_object_delete(s, 1);
}
BENCHMARK(BM_LargeObjectsStep)->Arg(300)->Arg(600);

}  // namespace
