// Per-frame cost of the front end's model views on the recording device:
// one view's mesh build alone, and whole lists of views of the sample model
// (a cube and a pyramid) rebuilt and drawn by their layer, the time a view.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench_device.h"
#include "frontend/model_views/model_view.h"
#include "tools/sample_model_read.h"

namespace {
using namespace vantor;
namespace mvc = model_view_constants;

using Model = tools::SampleModelDefinition;

void BM_MeshBuild(benchmark::State& st) {
  Model model;
  ModelView view;
  view.definition = &model.definition;
  std::vector<float> faces(mvc::kFaceBufferBytes / sizeof(float)), edges(mvc::kEdgeBufferBytes / sizeof(float));
  Mat44 m;
  mat44_identity(&m);
  const float axis[3] = {0, 0, 1};
  for (auto _ : st) {
    view.face_vertex_count = 0;
    benchmark::DoNotOptimize(model_view_build_mesh(&view, &m, axis, faces.data(), edges.data()));
    benchmark::ClobberMemory();
  }
  st.counters["face vertices"] = double(view.face_vertex_count);
}
BENCHMARK(BM_MeshBuild)->Unit(benchmark::kMicrosecond);

// range(0) views of one layer, each a frame.
void BM_DrawLayer(benchmark::State& st) {
  bench::RecordingDevice device;
  if (!device.ok) return st.SkipWithError("device set-up failed");
  Model model;
  ModelViewList list;
  const int n = int(st.range(0));
  for (int i = 0; i < n; ++i) {
    auto* v = new ModelView;
    model_view_setup(v, &model.definition, 1, 0);
    v->visible = 1;
    v->layer = 6;
    v->spin_angle = 0.1f * float(i);
    v->transform.m[3][0] = float(40 * (i % 30));
    list.slots[list.count++] = v;
  }
  for (auto _ : st) {
    gpu_frame_begin();
    model_view_list_draw_layer(&list, 6);
    gpu_frame_end();
  }
  st.SetItemsProcessed(int64_t(st.iterations()) * n);  // items/s: views
  st.counters["views"] = double(n);
  model_view_list_release(&list);
}
BENCHMARK(BM_DrawLayer)->Arg(1)->Arg(10)->Arg(30)->Unit(benchmark::kMicrosecond);

}  // namespace
