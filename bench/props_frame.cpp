// Per-frame cost of the script props on the recording device: every prop's
// step and draw (its effect advanced, its triangles into the open batch)
// for a few dozen props, half emitter boxes and cylinders, half crosses.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench_device.h"
#include "game/props/prop_templates.h"
#include "game/props/script_prop.h"
#include "render/sim/sim_mesh.h"

namespace {
using namespace vantor;

class Device : public bench::RecordingDevice {
 public:
  Device() : RecordingDevice(0x2000000, true) {}
  ~Device() override {
    prop_list_clear();
    while (!sim_mesh_list.empty()) (void)sim_object_destroy(sim_mesh_list.back());
  }
};

void BM_PropStepAndDraw(benchmark::State& st) {
  Device device;
  if (!device.ok) return st.SkipWithError("device set-up failed");
  PropTemplate emitter, cross;
  emitter.size[0] = emitter.size[1] = emitter.size[2] = 2.0f;
  cross.kind = 1;
  cross.size[0] = 0.5f;
  cross.size[1] = 3.0f;
  const int32_t words[3] = {0, 0, 0};
  const int n = int(st.range(0));
  for (int i = 0; i < n; ++i) {
    ScriptProp* p = i % 2 ? static_cast<ScriptProp*>(new CrossProp(&cross))
                          : new EmitterProp(&emitter, 0.5f, words, uint8_t(i % 4 == 0), 2, 2, 3, 1);
    p->build();
    p->shape_transform.position = Vec4{float(i % 8) * 10.0f, float(i / 8) * 10.0f, 0.0f, 1.0f};
    p->mode = i % 3 == 0 ? 1 : 0;
  }
  for (auto _ : st) {
    gpu_frame_begin();
    batch_frame_begin();
    batch_open_next_buffer(&primitive_batches[14]);
    prop_list_step(1.0f / 60.0f);
    const PropListNode& list = prop_list();
    for (const PropListNode* node = list.next; node->owner; node = node->next) prop_draw(node->owner);
    batch_close_buffer(&primitive_batches[14]);
    gpu_frame_end();
  }
  st.counters["props"] = double(n);
}
BENCHMARK(BM_PropStepAndDraw)->Arg(12)->Arg(48)->Unit(benchmark::kMicrosecond);

}  // namespace
