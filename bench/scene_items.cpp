// The scene's line items in a busy level: a steady crowd of them (the
// argument), each living its second, a sixtieth of them spawned and as many
// retired every frame. Between frames the rest of the frame's work pushes
// the items' records out of the caches: a buffer of that size is walked.
#include <benchmark/benchmark.h>

#include <vector>

#include "render/api/scene_items.h"
#include "render/api/scene_view.h"

namespace {
using namespace vantor;

template <void (*Update)(SceneView*, float)>
void scene_items_crowd(benchmark::State& st) {
  const int crowd = int(st.range(0));
  const int per_frame = crowd / 60 > 0 ? crowd / 60 : 1;
  SceneView view;
  Mat44 m;
  mat44_identity(&m);
  const float colour[4] = {1, 1, 1, 1};
  const Vec4 dir{0, 1, 0, 0};
  std::vector<unsigned char> other(8u << 20, 1);
  unsigned sum = 0;
  auto frame = [&] {
    for (int i = 0; i < per_frame; ++i) scene_spawn_line_item(&view, &m, colour, &dir, 1.0f, 1.0f, 1.0f);
    Update(&view, 1.0f / 60.0f);
  };
  for (int i = 0; i < 90; ++i) frame();
  for (auto _ : st) {
    st.PauseTiming();
    for (size_t at = 0; at < other.size(); at += 64) sum += other[at]++;
    for (int i = 0; i < per_frame; ++i) scene_spawn_line_item(&view, &m, colour, &dir, 1.0f, 1.0f, 1.0f);
    st.ResumeTiming();
    Update(&view, 1.0f / 60.0f);
  }
  benchmark::DoNotOptimize(sum);
  st.counters["items"] = double(view.active_items.size());
  scene_items_release_all(&view);
  scene_view_teardown(&view);
}
void BM_SceneItemsUpdate(benchmark::State& st) { scene_items_crowd<&scene_items_update>(st); }
void BM_SceneItemsUpdatePlain(benchmark::State& st) { scene_items_crowd<&scene_items_update_plain>(st); }
BENCHMARK(BM_SceneItemsUpdate)->Arg(1500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SceneItemsUpdatePlain)->Arg(1500)->Unit(benchmark::kMicrosecond);

}  // namespace
