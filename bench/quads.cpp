// Frame time of 10,000 quads a frame through the render API layer, on the
// recording device and on the OpenGL back end (when a GL 3.3 core context
// can be made, e.g. under Xvfb), side by side.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <memory>

#include "bench/bench_device.h"
#include "kiln/gfx/gl_backend.h"
#include "kiln/gfx/null_backend.h"
#include "render/device/gpu_heap.h"
#include "render/device/gpu_ring.h"
#include "render/api/render_api.h"
#include "render/device/target_cache.h"

namespace {
namespace gfx = kiln::gfx;
using namespace vantor;

// Draws a grid of coloured quads in 100 batches a frame and times whole frames. The two benchmarks
// share one loop: each puts its own back end in place and then calls run_frames, which works
// through whichever back end is current. run_frames sets up the device, makes the shaders and the
// vertex buffer, and releases them after the loop. The back end therefore has to be current before
// that call and stay so until it returns.
constexpr int kQuads = 10000;
constexpr int kQuadsPerDraw = 100;  // a widget batch's worth

// 32 bytes without padding: position at offset 0, colour at 16. The vertex declaration in
// run_frames repeats these offsets by hand, so a change here needs one there.
struct Vertex {
  float x, y, z, w, r, g, b, a;
};

std::vector<uint8_t> blob(uint32_t magic, const char* glsl) {
  std::string text = glsl;
  std::vector<uint8_t> out(12);
  // Three big-endian words: the magic, 12 (where the text begins) and the text's length with its
  // closing zero. A text of 5 characters gives 6 as the last word, stored as 0 0 0 6, and an image
  // of 18 bytes.
  uint32_t words[3] = {magic, 12, uint32_t(text.size() + 1)};
  for (int w = 0; w < 3; ++w)
    for (int i = 0; i < 4; ++i) out[size_t(w) * 4 + i] = uint8_t(words[w] >> (24 - 8 * i));
  out.insert(out.end(), text.begin(), text.end());
  out.push_back(0);
  return out;
}

// Device set-up, one program, one dynamic buffer; every frame fills and
// draws the quads between frame begin and present.
void run_frames(benchmark::State& st) {
  if (!bench::device_setup()) {
    st.SkipWithError("device set-up failed");
    return;
  }
  auto vs_image = blob(gfx::kVertexShaderMagic, R"(#version 330 core
layout(location = 0) in vec4 i_POSITION0;
layout(location = 2) in vec4 i_COLOR0;
out vec4 COLOR0;
void main() { gl_Position = i_POSITION0; COLOR0 = i_COLOR0; }
)");
  auto ps_image = blob(gfx::kPixelShaderMagic, R"(#version 330 core
in vec4 COLOR0;
layout(location = 0) out vec4 o_COLOR0;
void main() { o_COLOR0 = COLOR0; }
)");
  gfx::Shader* vs = gfx::d3d_create_vertex_shader(vs_image);
  gfx::Shader* ps = gfx::d3d_create_pixel_shader(ps_image);
  gfx::VertexElement e[3] = {{0, 0, gfx::kDeclTypeFloat4, 0, gfx::kUsagePosition, 0, 0},
                             {0, 16, gfx::kDeclTypeFloat4, 0, gfx::kUsageColour, 0, 0},
                             {gfx::kDeclStreamEnd, 0, gfx::kDeclTypeUnused, 0, 0, 0, 0}};
  gfx::VertexDeclaration* decl = gfx::d3d_create_vertex_declaration(e);
  render_bind_declaration(decl);
  render_bind_vertex_shader(vs);
  render_bind_pixel_shader(ps);
  VertexBuffer* vb = vertex_buffer_create(kQuadsPerDraw * 4 * int32_t(sizeof(Vertex)), 13, 0x200);
  for (auto _ : st) {
    gpu_frame_begin();
    frame_begin();
    render_set_blend_mode(0, 3, nullptr);
    for (int d = 0; d < kQuads / kQuadsPerDraw; ++d) {
      auto* v = static_cast<Vertex*>(vertex_buffer_lock(vb, 0, 0));
      if (v == nullptr) break;
      for (int q = 0; q < kQuadsPerDraw; ++q) {
        // The index modulo 100 is just q, so x steps with q and y with d: d = 1, q = 25 gives x =
        // -0.5, y = -0.98. The steps and the quads' sides are both 0.02, so the grid tiles clip
        // space from -1 to 1.
        float x = float((d * kQuadsPerDraw + q) % 100) / 50.0f - 1.0f, y = float(d) / 50.0f - 1.0f;
        const float c[4][2] = {{x, y + 0.02f}, {x + 0.02f, y + 0.02f}, {x + 0.02f, y}, {x, y}};
        for (int i = 0; i < 4; ++i) v[q * 4 + i] = {c[i][0], c[i][1], 0.5f, 1.0f, 1.0f, 0.5f, 0.0f, 0.5f};
      }
      vertex_buffer_unlock(vb);
      draw_quads(vb, sizeof(Vertex), kQuadsPerDraw * 4, 0);
    }
    frame_end_present();
    gpu_frame_end();
  }
  st.counters["quads"] = kQuads;
  vertex_buffer_destroy(&vb);
  render_unbind_declaration(decl);
  render_unbind_vertex_shader(vs);
  render_unbind_pixel_shader(ps);
  for (gfx::Resource* r : {static_cast<gfx::Resource*>(decl), static_cast<gfx::Resource*>(vs),
                           static_cast<gfx::Resource*>(ps)})
    gfx::d3d_resource_release(r);
  bench::frame_surfaces_release();
  bench::device_release();
}

void BM_QuadsNull(benchmark::State& st) {
  gfx::ScopedNullBackend dev;
  dev->set_recording(false);
  run_frames(st);
}
BENCHMARK(BM_QuadsNull)->Unit(benchmark::kMillisecond);

void BM_QuadsGl(benchmark::State& st) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    st.SkipWithError("no video");
    return;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_Window* w = SDL_CreateWindow("quads", 0, 0, 640, 360, SDL_WINDOW_OPENGL);
  SDL_GLContext ctx = w ? SDL_GL_CreateContext(w) : nullptr;
  if (ctx == nullptr) {
    if (w) SDL_DestroyWindow(w);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    st.SkipWithError("no GL 3.3 core context");
    return;
  }
  // Without this a present could wait for the display, and the times would show its refresh rate.
  SDL_GL_SetSwapInterval(0);
  {
    // Declared in this order inside the block, the back end is destroyed before the host it was
    // made from, and both before the context is deleted.
    auto host = gfx::make_sdl_gl_host(w);
    auto backend = gfx::create_gl_backend(host.get());
    if (backend) {
      gfx::set_backend(backend.get());
      run_frames(st);
      gfx::set_backend(nullptr);
    } else {
      st.SkipWithError("GL back end unavailable");
    }
  }
  SDL_GL_DeleteContext(ctx);
  SDL_DestroyWindow(w);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_QuadsGl)->Unit(benchmark::kMillisecond);

}  // namespace
