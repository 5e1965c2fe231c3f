// Cost of applying a render state through the cached setters, with the
// device already holding every value and with every value changing.
#include <benchmark/benchmark.h>

#include "kiln/gfx/null_backend.h"
#include "render/api/render_api.h"
#include "render/device/render_state.h"
#include "render/device/shader_object.h"
#include "render/device/surfaces.h"

namespace {

// Times render_state_apply on one state applied again and again, then on two states taken in turn;
// both runs start from reset caches and reset them again while the program and textures still
// exist.
void BM_ApplyUnchanged(benchmark::State& st) {
  kiln::gfx::ScopedNullBackend dev;
  dev->set_recording(false);
  vantor::render_device_caches_reset();
  vantor::ShaderProgram program;
  vantor::Texture texture;
  vantor::RenderState r;
  r.program = &program;
  r.texture = &texture;
  // Fills the reset caches before timing starts, so the timed applies repeat values already set.
  vantor::render_state_apply(&r);
  for (auto _ : st) vantor::render_state_apply(&r);
  vantor::render_device_caches_reset();
}
BENCHMARK(BM_ApplyUnchanged);

void BM_ApplyChanging(benchmark::State& st) {
  kiln::gfx::ScopedNullBackend dev;
  dev->set_recording(false);
  vantor::render_device_caches_reset();
  vantor::ShaderProgram program;
  vantor::Texture a, b;
  vantor::RenderState r[2];
  r[0].program = r[1].program = &program;
  r[0].texture = &a;
  r[1].texture = &b;
  vantor::render_state_set_blend_bits(&r[1], 3);
  vantor::render_state_set_filter_bits(&r[1], 3);
  vantor::render_state_set_depth_bits(&r[1], 0);
  vantor::render_state_set_cull_bits(&r[1], 0);
  int i = 0;
  // i runs 1, 0, 1, 0, so each timed apply follows the other state; r[0] keeps its default bits
  // while r[1] has its own texture, blend, filter, depth and cull settings.
  for (auto _ : st) vantor::render_state_apply(&r[i ^= 1]);
  vantor::render_device_caches_reset();
}
BENCHMARK(BM_ApplyChanging);

}  // namespace
