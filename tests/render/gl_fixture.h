// A real OpenGL 3.3 core context (Xvfb and Mesa in CI) with the GL back end
// installed as the library's back end, the device set up and a frame begun.
// Skipped where no display or context can be made.
#pragma once

#include <SDL.h>

#include <cstring>
#include <memory>
#include <string>

#include "api_fixture.h"
#include "kiln/gfx/gl_backend.h"
#include "support/log_capture.h"
#include "kiln/logging/logging.h"

namespace vantor {

class GlFixture : public ApiTest {
 protected:
  void SetUp() override {
    const char* driver = SDL_getenv("SDL_VIDEODRIVER");
    if (driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0))
      GTEST_SKIP() << "no display";
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no video: " << SDL_GetError();
    video_ = true;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    window_ = SDL_CreateWindow("gl test", 0, 0, 320, 240, SDL_WINDOW_OPENGL);
    if (window_ == nullptr) GTEST_SKIP() << "no GL window: " << SDL_GetError();
    context_ = SDL_GL_CreateContext(window_);
    if (context_ == nullptr) GTEST_SKIP() << "no GL 3.3 core context: " << SDL_GetError();
    host_ = kiln::gfx::make_sdl_gl_host(window_, [this](uint32_t w, uint32_t h) { on_overlays(w, h); });
    backend_ = kiln::gfx::create_gl_backend(host_.get());
    if (backend_ == nullptr) GTEST_SKIP() << "GL back end unavailable";
    kiln::gfx::set_backend(backend_.get());
    render_device_caches_reset();
    ASSERT_EQ(render_device_setup(), 1);
    frame_begin();
    render_set_viewport_transform(1);
    render_set_depth_mode(1);
    render_set_blend_mode(0, 0, nullptr);
    render_set_cull_mode(0);
  }
  // Derived fixtures release what they made first, then call this.
  void TearDown() override {
    if (backend_) {
      destroy_live_objects();
      kiln::gfx::set_backend(&dev());
      backend_.reset();
    }
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  // True when SetUp went through (a derived SetUp returns otherwise).
  bool ready() const { return backend_ != nullptr && !IsSkipped() && !HasFatalFailure(); }

  virtual void on_overlays(uint32_t, uint32_t) {}

  bool video_ = false;
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  std::unique_ptr<kiln::gfx::GlHost> host_;
  std::unique_ptr<kiln::gfx::GfxBackend> backend_;
};

}  // namespace vantor
