// The OpenGL 3.3 core back end of the graphics library: every target is a
// frame-buffer object in memory row order, vertex and index data stream from
// the GPU address window at draw time, programs are linked per
// (vertex shader, pixel shader, declaration), constants live in two std140
// blocks of 256 registers, and present fits the slot-0 colour surface into
// the window and draws the overlays on top. One thread: the one that made it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "kiln/gfx/gfx.h"

struct SDL_Window;

namespace kiln::gfx {

// What the back end needs of the window system. Its context must be current
// on the calling thread whenever the back end is used.
class GlHost {
 public:
  virtual ~GlHost() = default;
  virtual void* get_proc_address(const char* name) = 0;
  // Size of the window's drawable in pixels.
  virtual void drawable_size(int* width, int* height) = 0;
  // Paints the overlays over the presented picture (window framebuffer bound).
  virtual void draw_overlays(uint32_t width, uint32_t height) {}
  virtual void set_swap_interval(uint32_t interval) {}
  virtual void swap() = 0;
  // Hands the finished picture (a texture of this context's share group,
  // row 0 the title's top row; 0 when nothing is bound) to a presenter that
  // shows it from its own context. False when the back end is to show it on
  // the window itself.
  virtual bool present_surface(uint32_t texture, uint32_t width, uint32_t height) { return false; }
  // True when the last present waited for the display: a swap interval the
  // driver honours, or a presenter that took the frame at its own pace.
  virtual bool last_present_waited() const { return false; }
};

// A host over an SDL window and its current GL context; overlays (may be
// empty) are painted before every swap.
std::unique_ptr<GlHost> make_sdl_gl_host(SDL_Window* window,
                                         std::function<void(uint32_t, uint32_t)> overlays = {});

// The back end on host's current context; null (with a log line) when the
// context lacks what OpenGL 3.3 core gives.
std::unique_ptr<GfxBackend> create_gl_backend(GlHost* host);

// The GL back end installed as the library's back end on a window whose GL
// context is current on the calling thread (the title's drawing thread).
// Destroying it puts the library back to no back end.
class GlInstallation {
 public:
  GlInstallation(std::unique_ptr<GlHost> host, std::unique_ptr<GfxBackend> backend);
  ~GlInstallation();
  GfxBackend* backend() const { return backend_.get(); }

 private:
  std::unique_ptr<GlHost> host_;
  std::unique_ptr<GfxBackend> backend_;
};
// Null (and nothing installed) when the context cannot run the back end.
std::unique_ptr<GlInstallation> install_gl_backend(SDL_Window* window,
                                                   std::function<void(uint32_t, uint32_t)> overlays = {});
// The same over a host of the caller's (its context current on this thread).
std::unique_ptr<GlInstallation> install_gl_backend(std::unique_ptr<GlHost> host);

// Reads back a surface's pixels as RGBA8, row 0 first (the title's top row).
bool gl_backend_read_surface(GfxBackend* backend, Surface* surface, std::vector<uint8_t>* rgba);
// The same as four floats per pixel, for float targets.
bool gl_backend_read_surface_float(GfxBackend* backend, Surface* surface, std::vector<float>* rgba);
// Tests: every program linked from now on is treated as one the driver
// refused, with a message of its own.
void gl_backend_fail_links_for_test(GfxBackend* backend, bool fail);
// Reads back a texture's level 0 as the GPU holds it (after resolves).
bool gl_backend_read_texture(GfxBackend* backend, TextureHeader* texture, std::vector<uint8_t>* rgba);

}  // namespace kiln::gfx
