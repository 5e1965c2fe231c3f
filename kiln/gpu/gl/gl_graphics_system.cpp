// The "gl" plug-in: OpenGL 3.3 core on the window's SDL context. Presents
// the title's latest frame (or a cleared one) with the UI drawers on top.
//
// The title draws on its own thread through a second context that shares
// objects with the presenter's. Its present hands the finished frame over
// and waits until the UI thread has copied it, so the UI thread stays the
// only one that draws to the window and runs the overlays.
//
// The two contexts never draw at the same time: the title holds the drawing
// turn from taking its context to giving it back, except while it waits in
// its present with its frame finished, which is when the UI thread paints.
// A software driver's flush looks into every context of the process; one
// still rasterising on another thread can crash it.
#include <SDL.h>
#include <GL/glcorearb.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <system_error>
#include <vector>

#include "kiln/gfx/gl_backend.h"
#include "kiln/gfx/gl_functions.h"
#include "kiln/gpu/gl/constants.h"
#include "kiln/gpu/graphics_system.h"
#include "kiln/logging/logging.h"
#include "kiln/gpu/plugin.h"
#include "kiln/ui/immediate_drawer.h"
#include "kiln/ui/presenter.h"
#include "kiln/ui/window.h"

namespace kiln::gpu::gl {
namespace {

struct GLFunctions : kiln::gfx::GlFunctionTable {
  // Needs a current context.
  bool Load() {
    return load([](const char* name) { return SDL_GL_GetProcAddress(name); });
  }
};

GLFunctions g;

void LogWarning(const char* text) {
  if (auto* log = kiln::GetLoggerRaw(kiln::RegisterLogCategory("gpu"))) log->warn("{}", text);
}

void SetContextAttributes() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

bool IsHeadlessDriver() {
  const char* d = SDL_GetCurrentVideoDriver();
  return !d || std::strcmp(d, "dummy") == 0 || std::strcmp(d, "offscreen") == 0;
}

// Opens a hidden window with a 3.3 core context to see whether this machine
// can run the plug-in at all.
bool ProbeOpenGL() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  bool ok = false;
  if (!IsHeadlessDriver()) {
    SetContextAttributes();
    SDL_Window* w = SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    if (w) {
      SDL_GLContext c = SDL_GL_CreateContext(w);
      if (c) {
        ok = g.Load();
        SDL_GL_MakeCurrent(w, nullptr);
        SDL_GL_DeleteContext(c);
      }
      SDL_DestroyWindow(w);
    }
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return ok;
}

class GLGraphicsSystem;

class GLPresenter final : public ui::Presenter {
 public:
  ~GLPresenter() override { AttachWindow(nullptr); }

  bool AttachWindow(ui::Window* window) override {
    if (context_) {
      DetachTitle();
      auto turn = UITurn();
      if (MakeCurrent()) DeleteFrameObjects();
      SDL_GL_MakeCurrent(window_->sdl_window(), nullptr);
      SDL_GL_DeleteContext(context_);
      context_ = nullptr;
    }
    window_ = nullptr;
    if (!window) return true;
    if ((SDL_GetWindowFlags(window->sdl_window()) & SDL_WINDOW_OPENGL) == 0) return false;
    SetContextAttributes();
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
    context_ = SDL_GL_CreateContext(window->sdl_window());
    if (!context_) return false;
    if (!g.Load()) {
      SDL_GL_DeleteContext(context_);
      context_ = nullptr;
      return false;
    }
    SDL_GL_SetSwapInterval(1);
    // The title's context shares textures and fences with this one; made
    // here because sharing is with the context current on this thread.
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 1);
    SDL_GLContext title = SDL_GL_CreateContext(window->sdl_window());
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
    SDL_GL_MakeCurrent(window->sdl_window(), context_);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      title_context_ = title;
      title_window_ = window->sdl_window();
      detached_ = false;
    }
    window_ = window;
    return true;
  }

  bool MakeCurrent() {
    return context_ && window_ && SDL_GL_MakeCurrent(window_->sdl_window(), context_) == 0;
  }

  // The UI thread's turn for work outside its paint (textures made or
  // freed, the window detached): waited for a bounded time, so a title
  // that does not present never holds the UI thread up.
  std::unique_lock<std::recursive_timed_mutex> UITurn() {
    return std::unique_lock<std::recursive_timed_mutex>(
        turn_, std::chrono::milliseconds(constants::kUITurnWaitMs));
  }

  bool Present() override {
    // The title is drawing: this paint is left out, the window keeps what it
    // shows, and the next paint takes the frame the title hands over.
    std::unique_lock<std::recursive_timed_mutex> turn(turn_, std::try_to_lock);
    if (!turn.owns_lock()) return false;
    if (!MakeCurrent()) return false;
    TakeTitleFrame();
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_->sdl_window(), &w, &h);
    if (w <= 0 || h <= 0) return false;
    g.BindFramebuffer(GL_FRAMEBUFFER, 0);
    g.Viewport(0, 0, w, h);
    g.Disable(GL_SCISSOR_TEST);
    const bool covers = frame_texture_ != 0 && uint32_t(w) == frame_width_ && uint32_t(h) == frame_height_;
    // A frame that fills the window leaves no border to clear (a software
    // rasteriser pays for every full-window pass).
    if (!covers) {
      g.ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
      g.Clear(GL_COLOR_BUFFER_BIT);
    }
    if (frame_texture_ != 0) {
      // Fitted with its aspect kept, flipped once: row 0 is the top row.
      double scale = std::min(double(w) / frame_width_, double(h) / frame_height_);
      int dw = int(frame_width_ * scale), dh = int(frame_height_ * scale);
      int x0 = (w - dw) / 2, y0 = (h - dh) / 2;
      AttachRead(frame_texture_);
      g.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
      g.BlitFramebuffer(0, 0, GLint(frame_width_), GLint(frame_height_), x0, y0 + dh, x0 + dw, y0,
                        GL_COLOR_BUFFER_BIT, covers ? GL_NEAREST : GL_LINEAR);
      g.BindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    DrawUIDrawers(static_cast<uint32_t>(w), static_cast<uint32_t>(h));
    if (capture_enabled_) Capture(w, h);
    SDL_GL_SwapWindow(window_->sdl_window());
    // Nothing of this context is left rasterising when the title goes on.
    g.Finish();
    return true;
  }

  bool CaptureLastFrame(std::vector<uint8_t>& rgba, uint32_t& width,
                        uint32_t& height) override {
    capture_enabled_ = true;  // from now on every frame is kept
    if (captured_.empty()) return false;
    rgba = captured_;
    width = captured_width_;
    height = captured_height_;
    return true;
  }

  // --- the title's side (its drawing thread) ---

  // The shared context for the title, made current on the calling thread;
  // the window it draws for, or null when there is none to give.
  SDL_Window* AcquireTitleContext() {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (detached_ || title_in_use_ || !title_context_) return nullptr;
      title_in_use_ = true;
      window = title_window_;
      context = title_context_;
    }
    turn_.lock();
    if (SDL_GL_MakeCurrent(window, context) == 0) return window;
    turn_.unlock();
    std::lock_guard<std::mutex> lock(mutex_);
    title_in_use_ = false;
    return nullptr;
  }

  void ReleaseTitleContext(SDL_Window* window) {
    SDL_GL_MakeCurrent(window, nullptr);
    turn_.unlock();
    std::lock_guard<std::mutex> lock(mutex_);
    title_in_use_ = false;
    // Left behind when the window went first.
    if (detached_ && title_context_) {
      SDL_GL_DeleteContext(title_context_);
      title_context_ = nullptr;
    }
  }

  // Waits (bounded) until the UI thread has copied the frame; a frame the UI
  // thread did not take in time is dropped, so the title never stalls on a
  // minimised window or a closing one. The UI thread takes frames at its
  // paint pace, which paces the title; false when nothing was waited for.
  bool HandOver(GLuint texture, uint32_t width, uint32_t height) {
    if (texture == 0 || width == 0 || height == 0) return false;
    GLsync ready = g.FenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    // The frame is finished before the UI thread gets its turn.
    g.Finish();
    TurnGivenUp given(turn_);
    std::unique_lock<std::mutex> lock(mutex_);
    if (detached_) {
      lock.unlock();
      given.take_back();
      g.DeleteSync(ready);
      return false;
    }
    offer_ = Offer{texture, width, height, ready};
    handover_ = Handover::kOffered;
    cv_.wait_for(lock, std::chrono::milliseconds(constants::kHandOverTimeoutMs),
                 [this] { return handover_ != Handover::kOffered || detached_; });
    if (handover_ == Handover::kOffered) {
      const bool waited = !detached_;
      handover_ = Handover::kNone;
      lock.unlock();
      given.take_back();
      g.DeleteSync(ready);
      return waited;
    }
    // Taken: the copy runs on the UI thread without waiting on anything.
    cv_.wait(lock, [this] { return handover_ == Handover::kCopied; });
    GLsync copied = copied_;
    copied_ = nullptr;
    handover_ = Handover::kNone;
    lock.unlock();
    given.take_back();  // once the UI thread's paint is over
    // The next frame may only overwrite the texture once the copy has read it.
    if (copied) {
      g.WaitSync(copied, 0, GL_TIMEOUT_IGNORED);
      g.DeleteSync(copied);
    }
    return true;
  }

 private:
  enum class Handover { kNone, kOffered, kTaken, kCopied };

  // The title's drawing turn given up for a wait and taken back after it,
  // on every way out.
  class TurnGivenUp {
   public:
    explicit TurnGivenUp(std::recursive_timed_mutex& turn) : turn_(turn) { turn_.unlock(); }
    ~TurnGivenUp() { take_back(); }
    void take_back() {
      if (given_) turn_.lock();
      given_ = false;
    }

   private:
    std::recursive_timed_mutex& turn_;
    bool given_ = true;
  };
  struct Offer {
    GLuint texture = 0;
    uint32_t width = 0, height = 0;
    GLsync ready = nullptr;
  };

  // UI thread, presenter's context current: copies an offered frame into the
  // presenter's own texture, which is redrawn until the next one comes.
  void TakeTitleFrame() {
    Offer offer;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (handover_ != Handover::kOffered) return;
      offer = offer_;
      handover_ = Handover::kTaken;
    }
    g.WaitSync(offer.ready, 0, GL_TIMEOUT_IGNORED);
    g.DeleteSync(offer.ready);
    if (!fbos_) {
      g.GenFramebuffers(1, &read_fbo_);
      g.GenFramebuffers(1, &draw_fbo_);
      fbos_ = true;
    }
    if (frame_texture_ == 0 || frame_width_ != offer.width || frame_height_ != offer.height) {
      if (frame_texture_ != 0) g.DeleteTextures(1, &frame_texture_);
      g.GenTextures(1, &frame_texture_);
      g.BindTexture(GL_TEXTURE_2D, frame_texture_);
      g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      g.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, GLsizei(offer.width), GLsizei(offer.height), 0,
                   GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
      frame_width_ = offer.width;
      frame_height_ = offer.height;
    }
    AttachRead(offer.texture);
    g.BindFramebuffer(GL_DRAW_FRAMEBUFFER, draw_fbo_);
    g.FramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, frame_texture_, 0);
    g.Disable(GL_SCISSOR_TEST);
    g.BlitFramebuffer(0, 0, GLint(offer.width), GLint(offer.height), 0, 0, GLint(offer.width),
                      GLint(offer.height), GL_COLOR_BUFFER_BIT, GL_NEAREST);
    g.BindFramebuffer(GL_FRAMEBUFFER, 0);
    GLsync copied = g.FenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    g.Flush();
    {
      std::lock_guard<std::mutex> lock(mutex_);
      copied_ = copied;
      handover_ = Handover::kCopied;
    }
    cv_.notify_all();
  }

  void AttachRead(GLuint texture) {
    g.BindFramebuffer(GL_READ_FRAMEBUFFER, read_fbo_);
    g.FramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
  }

  // A title still drawing keeps its context until it gives it back.
  void DetachTitle() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      detached_ = true;
      if (!title_in_use_ && title_context_) {
        SDL_GL_DeleteContext(title_context_);
        title_context_ = nullptr;
      }
    }
    cv_.notify_all();
  }

  void DeleteFrameObjects() {
    if (frame_texture_ != 0) g.DeleteTextures(1, &frame_texture_);
    if (fbos_) {
      g.DeleteFramebuffers(1, &read_fbo_);
      g.DeleteFramebuffers(1, &draw_fbo_);
    }
    frame_texture_ = read_fbo_ = draw_fbo_ = 0;
    frame_width_ = frame_height_ = 0;
    fbos_ = false;
  }

  void Capture(int w, int h) {
    std::vector<uint8_t> bottom_up(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    g.PixelStorei(GL_PACK_ALIGNMENT, 1);
    g.ReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, bottom_up.data());
    captured_.resize(bottom_up.size());
    size_t row = static_cast<size_t>(w) * 4;
    for (int y = 0; y < h; ++y) {
      std::memcpy(captured_.data() + static_cast<size_t>(y) * row,
                  bottom_up.data() + static_cast<size_t>(h - 1 - y) * row, row);
    }
    captured_width_ = static_cast<uint32_t>(w);
    captured_height_ = static_cast<uint32_t>(h);
  }

  SDL_GLContext context_ = nullptr;
  bool capture_enabled_ = false;
  std::vector<uint8_t> captured_;
  uint32_t captured_width_ = 0;
  uint32_t captured_height_ = 0;
  // The presenter's copy of the title's latest frame.
  GLuint frame_texture_ = 0, read_fbo_ = 0, draw_fbo_ = 0;
  uint32_t frame_width_ = 0, frame_height_ = 0;
  bool fbos_ = false;

  // Shared with the title's thread.
  std::recursive_timed_mutex turn_;  // the drawing turn (see the top of the file)
  std::mutex mutex_;
  std::condition_variable cv_;
  SDL_GLContext title_context_ = nullptr;
  SDL_Window* title_window_ = nullptr;
  bool title_in_use_ = false;
  bool detached_ = true;
  Handover handover_ = Handover::kNone;
  Offer offer_;
  GLsync copied_ = nullptr;
};

// The graphics library's window side on the title's thread: frames go to
// the presenter, which swaps and draws the overlays.
class TitleGlHost final : public gfx::GlHost {
 public:
  explicit TitleGlHost(GLPresenter* presenter) : presenter_(presenter) {}
  void* get_proc_address(const char* name) override { return SDL_GL_GetProcAddress(name); }
  void drawable_size(int* width, int* height) override { *width = *height = 0; }
  void swap() override {}
  bool present_surface(uint32_t texture, uint32_t width, uint32_t height) override {
    waited_ = presenter_->HandOver(texture, width, height);
    return true;
  }
  bool last_present_waited() const override { return waited_; }

 private:
  GLPresenter* presenter_;
  bool waited_ = false;
};

class GLTitleBackend final : public TitleBackend {
 public:
  GLTitleBackend(GLPresenter* presenter, SDL_Window* window,
                 std::unique_ptr<gfx::GlInstallation> installation)
      : presenter_(presenter), window_(window), installation_(std::move(installation)) {}
  ~GLTitleBackend() override {
    installation_.reset();  // its objects go while the context is current
    presenter_->ReleaseTitleContext(window_);
  }

 private:
  GLPresenter* presenter_;
  SDL_Window* window_;
  std::unique_ptr<gfx::GlInstallation> installation_;
};

class GLTexture final : public ui::ImmediateTexture {
 public:
  GLTexture(GLPresenter* presenter, uint32_t w, uint32_t h, GLuint id)
      : ImmediateTexture(w, h), presenter_(presenter), id_(id) {}
  ~GLTexture() override {
    auto turn = presenter_->UITurn();
    if (presenter_->MakeCurrent()) g.DeleteTextures(1, &id_);
  }
  GLuint id() const { return id_; }

 private:
  GLPresenter* presenter_;
  GLuint id_;
};

constexpr const char* kVertexShader = R"(#version 330 core
uniform vec4 u_transform;
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
out vec2 v_uv;
out vec4 v_color;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = vec4(a_position * u_transform.xy + u_transform.zw, 0.0, 1.0);
}
)";

constexpr const char* kFragmentShader = R"(#version 330 core
uniform sampler2D u_texture;
in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;
void main() { o_color = v_color * texture(u_texture, v_uv); }
)";

class GLImmediateDrawer final : public ui::ImmediateDrawer {
 public:
  explicit GLImmediateDrawer(GLPresenter* presenter) : gl_presenter_(presenter) {}
  ~GLImmediateDrawer() override {
    auto turn = gl_presenter_->UITurn();
    if (!created_ || !gl_presenter_->MakeCurrent()) return;
    g.DeleteProgram(program_);
    g.DeleteBuffers(1, &vbo_);
    g.DeleteBuffers(1, &ebo_);
    g.DeleteVertexArrays(1, &vao_);
    g.DeleteTextures(1, &white_);
  }

  std::unique_ptr<ui::ImmediateTexture> CreateTexture(uint32_t w, uint32_t h,
                                                      const uint8_t* rgba) override {
    if (w == 0 || h == 0 || !rgba || w > 16384 || h > 16384) return nullptr;
    auto turn = gl_presenter_->UITurn();
    if (!gl_presenter_->MakeCurrent()) return nullptr;
    GLuint id = MakeTexture(w, h, rgba);
    return std::make_unique<GLTexture>(gl_presenter_, w, h, id);
  }

  void Begin(ui::UIDrawContext& context, float cw, float ch) override {
    active_ = cw > 0 && ch > 0 && EnsureCreated();
    if (!active_) return;
    target_height_ = static_cast<int>(context.render_target_height);
    g.Viewport(0, 0, static_cast<GLsizei>(context.render_target_width), target_height_);
    g.Enable(GL_BLEND);
    g.BlendEquation(GL_FUNC_ADD);
    g.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    g.Enable(GL_SCISSOR_TEST);
    g.UseProgram(program_);
    g.Uniform4f(transform_location_, 2.0f / cw, -2.0f / ch, -1.0f, 1.0f);
    g.Uniform1i(texture_location_, 0);
    g.ActiveTexture(GL_TEXTURE0);
    g.BindVertexArray(vao_);
  }

  void BeginDrawBatch(const ui::ImmediateDrawBatch& batch) override {
    batch_ = batch;
    if (!active_) return;
    g.BindBuffer(GL_ARRAY_BUFFER, vbo_);
    g.BufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(sizeof(ui::ImmediateVertex)) * batch.vertex_count,
                 batch.vertices, GL_STREAM_DRAW);
    if (batch.indices) {
      g.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
      g.BufferData(GL_ELEMENT_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(sizeof(uint16_t)) * batch.index_count, batch.indices,
                   GL_STREAM_DRAW);
    }
  }

  void Draw(const ui::ImmediateDraw& draw) override {
    if (!active_ || draw.count <= 0 || draw.index_offset < 0) return;
    int limit = batch_.indices ? batch_.index_count : batch_.vertex_count;
    if (draw.index_offset + draw.count > limit) return;
    if (draw.scissor) {
      g.Scissor(draw.scissor_left, target_height_ - (draw.scissor_top + draw.scissor_height),
                draw.scissor_width, draw.scissor_height);
    } else {
      g.Scissor(0, 0, 16384, 16384);
    }
    auto* texture = static_cast<GLTexture*>(draw.texture);
    g.BindTexture(GL_TEXTURE_2D, texture ? texture->id() : white_);
    GLenum mode = draw.primitive_type == ui::ImmediatePrimitiveType::kLines ? GL_LINES
                                                                            : GL_TRIANGLES;
    if (batch_.indices) {
      g.DrawElementsBaseVertex(
          mode, draw.count, GL_UNSIGNED_SHORT,
          reinterpret_cast<const void*>(static_cast<uintptr_t>(draw.index_offset) * 2),
          draw.base_vertex);
    } else {
      g.DrawArrays(mode, draw.base_vertex + draw.index_offset, draw.count);
    }
  }

  void EndDrawBatch() override {}

  void End() override {
    if (!active_) return;
    g.Disable(GL_SCISSOR_TEST);
    g.Disable(GL_BLEND);
    g.BindVertexArray(0);
    g.UseProgram(0);
    active_ = false;
  }

 private:
  GLuint MakeTexture(uint32_t w, uint32_t h, const uint8_t* rgba) {
    GLuint id = 0;
    g.GenTextures(1, &id);
    g.BindTexture(GL_TEXTURE_2D, id);
    g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    g.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    g.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, static_cast<GLsizei>(w), static_cast<GLsizei>(h), 0,
                 GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return id;
  }

  static GLuint Compile(GLenum type, const char* source) {
    GLuint s = g.CreateShader(type);
    g.ShaderSource(s, 1, &source, nullptr);
    g.CompileShader(s);
    GLint ok = 0;
    g.GetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
      g.DeleteShader(s);
      return 0;
    }
    return s;
  }

  bool EnsureCreated() {
    if (created_) return true;
    if (failed_) return false;
    GLuint vs = Compile(GL_VERTEX_SHADER, kVertexShader);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, kFragmentShader);
    if (!vs || !fs) {
      if (vs) g.DeleteShader(vs);
      if (fs) g.DeleteShader(fs);
      failed_ = true;
      return false;
    }
    program_ = g.CreateProgram();
    g.AttachShader(program_, vs);
    g.AttachShader(program_, fs);
    g.LinkProgram(program_);
    g.DeleteShader(vs);
    g.DeleteShader(fs);
    GLint linked = 0;
    g.GetProgramiv(program_, GL_LINK_STATUS, &linked);
    if (!linked) {
      g.DeleteProgram(program_);
      failed_ = true;
      return false;
    }
    transform_location_ = g.GetUniformLocation(program_, "u_transform");
    texture_location_ = g.GetUniformLocation(program_, "u_texture");
    g.GenVertexArrays(1, &vao_);
    g.GenBuffers(1, &vbo_);
    g.GenBuffers(1, &ebo_);
    g.BindVertexArray(vao_);
    g.BindBuffer(GL_ARRAY_BUFFER, vbo_);
    auto stride = static_cast<GLsizei>(sizeof(ui::ImmediateVertex));
    g.EnableVertexAttribArray(0);
    g.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(ui::ImmediateVertex, x)));
    g.EnableVertexAttribArray(1);
    g.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(ui::ImmediateVertex, u)));
    g.EnableVertexAttribArray(2);
    g.VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(ui::ImmediateVertex, color)));
    g.BindVertexArray(0);
    const uint8_t white[4] = {255, 255, 255, 255};
    white_ = MakeTexture(1, 1, white);
    created_ = true;
    return true;
  }

  GLPresenter* gl_presenter_;
  bool created_ = false;
  bool failed_ = false;
  bool active_ = false;
  GLuint program_ = 0, vao_ = 0, vbo_ = 0, ebo_ = 0, white_ = 0;
  GLint transform_location_ = -1, texture_location_ = -1;
  int target_height_ = 0;
  ui::ImmediateDrawBatch batch_{};
};

class GLDrawerProvider final : public ui::ImmediateDrawerProvider {
 public:
  explicit GLDrawerProvider(GLPresenter* presenter) : presenter_(presenter) {}
  std::unique_ptr<ui::ImmediateDrawer> CreateImmediateDrawer() override {
    return std::make_unique<GLImmediateDrawer>(presenter_);
  }

 private:
  GLPresenter* presenter_;
};

class GLGraphicsSystem final : public GraphicsSystem {
 public:
  std::string_view name() const override { return "gl"; }

  kernel::X_STATUS SetupPresentation(ui::WindowedAppContext&) override {
    ui::Window::SetOpenGLWindowsRequested(true);
    SetContextAttributes();
    if (!presenter_) {
      presenter_ = std::make_unique<GLPresenter>();
      provider_ = std::make_unique<GLDrawerProvider>(presenter_.get());
    }
    return kernel::X_STATUS_SUCCESS;
  }

  ui::Presenter* presenter() override { return presenter_.get(); }
  ui::ImmediateDrawerProvider* immediate_drawer_provider() override { return provider_.get(); }

  std::unique_ptr<TitleBackend> InstallTitleBackend() override {
    if (!presenter_) return nullptr;
    SDL_Window* window = presenter_->AcquireTitleContext();
    if (!window) {
      LogWarning("gl plug-in: no drawing context for the title; its frames are not shown");
      return nullptr;
    }
    auto installation =
        gfx::install_gl_backend(std::make_unique<TitleGlHost>(presenter_.get()));
    if (!installation) {
      presenter_->ReleaseTitleContext(window);
      LogWarning("gl plug-in: the title's back end could not start; its frames are not shown");
      return nullptr;
    }
    return std::make_unique<GLTitleBackend>(presenter_.get(), window, std::move(installation));
  }

  bool InitializeShaderStorage(const std::filesystem::path& cache_root, uint32_t title_id,
                               bool) override {
    if (cache_root.empty()) return false;
    std::error_code ec;
    std::filesystem::create_directories(ShaderStoragePath(cache_root, title_id), ec);
    return !ec;
  }

 private:
  std::unique_ptr<GLPresenter> presenter_;
  std::unique_ptr<GLDrawerProvider> provider_;
};

}  // namespace
}  // namespace kiln::gpu::gl

extern "C" __attribute__((visibility("default"))) kiln::gpu::GraphicsSystem*
kiln_gpu_create_graphics_system(uint32_t abi_version) {
  if (abi_version != kiln::gpu::kPluginAbiVersion) return nullptr;
  if (!kiln::gpu::gl::ProbeOpenGL()) return nullptr;
  return new kiln::gpu::gl::GLGraphicsSystem();
}
