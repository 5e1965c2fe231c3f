// The recording back end: draws nothing, keeps an event log and a mirror of
// every device state, counts references, hands out readable memory for
// locks, and lets tests drive fences, inject failures and set the caps.
// Deterministic and headless.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "kiln/gfx/gfx.h"

namespace kiln::gfx {

struct GfxEvent {
  const char* op = "";
  uint32_t args[4] = {};
  uint8_t count = 0;
  // The resource the event names, not in str(): the surface bound, the
  // colour target a clear clears, the texture set or resolved into, the
  // pixel shader bound.
  const void* subject = nullptr;
  // A constant upload's first register.
  float values[4] = {};
  std::string str() const;  // "op a b c"
};

struct SamplerMirror {
  TextureHeader* texture = nullptr;
  uint32_t states[kSamplerStates] = {};
  float lod_bias = 0.0f;
};

// A semantic a bound program reads that nothing supplies: a vertex element
// missing from the declaration, or a pixel input no vertex output writes.
struct BindMiss {
  bool pixel_input = false;
  uint8_t usage = 0;
  uint8_t usage_index = 0;
  bool operator==(const BindMiss&) const = default;
};

// Lock misuses the console's device faults on, counted by kind. The null
// device goes on as it always did (the lock is handed out, the draw is
// made); the count and the first few warnings are how a test or a run
// learns of them.
struct LockFaults {
  uint32_t second_lock = 0;     // a lock of a buffer that is locked already
  uint32_t locked_draw = 0;     // a draw reading a bound stream or index buffer still locked
  uint32_t locked_release = 0;  // a release of a buffer (or texture) still locked
  uint32_t stray_unlock = 0;    // an unlock of a buffer that is not locked
  uint32_t total() const { return second_lock + locked_draw + locked_release + stray_unlock; }
  bool operator==(const LockFaults&) const = default;
};

struct NullDeviceState {
  bool device_created = false;
  PresentParams present_params;
  Surface* targets[kTargetSlots] = {};
  Surface* depth_surface = nullptr;
  VertexDeclaration* declaration = nullptr;
  Shader* vertex_shader = nullptr;
  Shader* pixel_shader = nullptr;
  float vs_constants[kConstantRegisters][4] = {};
  float ps_constants[kConstantRegisters][4] = {};
  uint64_t vs_dirty = 0;  // one bit per group of four registers
  uint64_t ps_dirty = 0;
  SamplerMirror samplers[kSamplerCount];
  std::map<uint32_t, uint32_t> render_states;
  uint32_t blend_control[kBlendSlots] = {};
  uint32_t blend_factor = 0;
  uint32_t cull = 0;
  uint32_t depth[3] = {};
  float depth_bias = 0.0f;
  float slope_bias = 0.0f;
  uint32_t stencil[7] = {};
  bool viewport_transform = true;
  uint32_t mode_bit = 0;
  bool point_sprite = false;
  float point_size = 1.0f;
  BufferHeader* stream = nullptr;
  uint32_t stream_offset = 0;
  uint32_t stream_stride = 0;
  BufferHeader* indices = nullptr;
  uint32_t presents = 0;
  float clear_depth = 0.0f;  // of the last clear
};

class NullBackend final : public GfxBackend {
 public:
  NullBackend();
  ~NullBackend() override;

  // --- test controls ---
  const std::vector<GfxEvent>& events() const { return events_; }
  void clear_events() { events_.clear(); }
  size_t count(std::string_view op) const;
  std::vector<std::string> event_strings() const;
  void set_recording(bool on) { recording_ = on; }
  // Whether an upload made while nothing is recorded goes into state()'s
  // constant files and dirty masks (a recorded one always does). On at
  // first; the title's own device, whose files nobody reads, turns it off:
  // the copy of every batch's matrices was much of its cost.
  void set_constant_mirror(bool on) { constant_mirror_ = on; }
  void set_failing(GfxOp op, bool failing) { failing_[size_t(op)] = failing; }
  void set_caps(const Caps& caps) { caps_ = caps; }
  void set_video_mode(const VideoMode& mode) { video_mode_ = mode; }
  void complete_fences(uint32_t up_to) { completed_fence_ = up_to; }
  // Runs after every present is counted (it may throw to end a loop that
  // never returns).
  void set_on_present(std::function<void()> fn) { on_present_ = std::move(fn); }
  uint32_t completed_fence() const { return completed_fence_; }
  const std::vector<uint32_t>& fence_waits() const { return fence_waits_; }
  const NullDeviceState& state() const { return state_; }
  size_t live_resources() const { return live_.size(); }
  bool is_live(const Resource* r) const { return live_.count(const_cast<Resource*>(r)) != 0; }
  size_t locked_count() const { return locked_.size(); }
  const LockFaults& lock_faults() const { return lock_faults_; }
  // The headers ended while recording.
  const std::vector<const void*>& destroyed_headers() const { return destroyed_; }
  const std::vector<uint8_t>& last_vertices() const { return last_vertices_; }
  Surface* back_buffer() const { return back_buffer_; }
  Surface* device_depth_surface() const { return device_depth_; }
  // Every miss found by bind_vertex_shader since the device was made.
  const std::vector<BindMiss>& bind_misses() const { return bind_misses_; }

  // --- GfxBackend ---
  bool create_device(const PresentParams& params) override;
  void get_device_caps(Caps* out) override;
  VideoMode video_mode() override { return video_mode_; }
  void present() override;
  GpuBuffer* create_buffer(ResourceKind kind, uint32_t length, uint32_t usage, uint32_t format) override;
  Surface* create_surface(ResourceKind kind, uint32_t w, uint32_t h, uint32_t fmt, uint32_t ms) override;
  Surface* get_back_buffer() override;
  Surface* get_depth_stencil_surface() override;
  int32_t create_texture_from_file(const char* path, uint32_t w, uint32_t h, uint32_t format,
                                   TextureHeader* out) override;
  void release(Resource* r) override;
  void resource_destroyed(const void* header) override;
  void* lock_buffer(BufferHeader* h, uint32_t offset, uint32_t length, uint32_t flags) override;
  void unlock_buffer(BufferHeader* h) override;
  bool lock_texture(TextureHeader* h, uint32_t level, LockedRect* out, const Rect* rect, uint32_t flags) override;
  void unlock_texture(TextureHeader* h) override;
  void resource_wait_idle(const void* header) override;
  VertexDeclaration* create_vertex_declaration(const VertexElement* elements) override;
  Shader* create_shader(ResourceKind kind, std::span<const uint8_t> image) override;
  void bind_vertex_shader(Shader* vs, uint32_t flags, VertexDeclaration* decl, const uint32_t* strides,
                          Shader* ps) override;
  void set_declaration(VertexDeclaration* decl) override;
  void set_vertex_shader(Shader* vs) override;
  void set_pixel_shader(Shader* ps) override;
  void set_shader_constants(bool pixel, uint32_t reg, const float* data, uint32_t nregs) override;
  void set_render_state(uint32_t state, uint32_t value) override;
  void set_blend_control(uint32_t slot, uint32_t word) override;
  void set_blend_factor(uint32_t argb) override;
  void set_cull_mode(uint32_t value) override;
  void set_depth(uint32_t which, uint32_t value) override;
  void set_depth_bias(bool slope, float value) override;
  void set_stencil(uint32_t which, uint32_t value) override;
  void set_texture(uint32_t stage, TextureHeader* tex) override;
  void set_sampler(uint32_t stage, uint32_t which, uint32_t value) override;
  void set_sampler_lod_bias(uint32_t stage, float bias) override;
  void set_render_target(uint32_t slot, Surface* s) override;
  void set_depth_stencil_surface(Surface* s) override;
  void clear(uint32_t flags, uint32_t argb, float depth, uint32_t stencil) override;
  void resolve(TextureHeader* dest) override;
  void set_stream_source(uint32_t stream, BufferHeader* buf, uint32_t offset, uint32_t stride) override;
  void set_indices(BufferHeader* buf) override;
  void draw_primitive(uint32_t type, uint32_t start, uint32_t count) override;
  void draw_indexed_primitive(uint32_t type, int32_t base, uint32_t start, uint32_t count) override;
  void* begin_vertices(uint32_t type, uint32_t count, uint32_t stride) override;
  void end_vertices() override;
  void set_viewport_transform(bool on) override;
  void set_mode_bit(uint32_t value) override;
  void set_point_sprite(bool on) override;
  void set_point_size(float size) override;
  uint32_t insert_fence() override;
  bool block_on_fence(uint32_t fence) override;
  bool is_fence_pending(uint32_t fence) override;
  void block_until_idle() override;

 private:
  // The helpers are hidden: no caller outside this library has them, so a
  // call among the members is direct and may be inlined, not made through
  // the library's symbol table.
  //
  // Called as `if (recording_) record(...)`: most runs record nothing, and
  // an event's arguments are laid out only when one is kept. A setter
  // records after it stores, so its path that records nothing keeps no
  // frame for the call.
  [[gnu::visibility("hidden")]] void record(const char* op, std::initializer_list<uint32_t> args = {},
                                            const void* subject = nullptr);
  [[gnu::visibility("hidden")]] void record_constants(bool pixel, uint32_t reg, const float* data, uint32_t nregs);
  bool failing(GfxOp op) const { return failing_[size_t(op)]; }
  template <class T>
  T* track(T* r) {
    live_.insert(r);
    return r;
  }
  // released: the last release ended it (a locked buffer then is a fault).
  [[gnu::visibility("hidden")]] void destroy(Resource* r, bool released = false);

  std::vector<GfxEvent> events_;
  bool recording_ = true;
  bool constant_mirror_ = true;
  bool failing_[size_t(GfxOp::Count)] = {};
  Caps caps_;
  VideoMode video_mode_;
  NullDeviceState state_;
  std::set<Resource*> live_;
  // Few at a time, locked and unlocked at every draw: a flat list keeps its
  // room, where a set would allocate a node per lock.
  std::vector<const void*> locked_;
  // How many of the list fall in each bucket of their address. A dozen
  // stay locked across the frame: a bind or a lock of a buffer whose bucket
  // is empty knows it is not in the list without a search.
  uint32_t locked_buckets_[256] = {};
  // The top eight bits of a Fibonacci hash of the address.
  static uint32_t lock_bucket(const void* h) { return uint32_t((uintptr_t(h) * 0x9E3779B97F4A7C15u) >> 56); }
  [[gnu::visibility("hidden")]] bool listed(const void* h) const;  // the bucket, then the search
  [[gnu::visibility("hidden")]] bool searched(const void* h) const;
  [[gnu::visibility("hidden")]] bool locked_add(const void* h);     // false: it was locked already
  [[gnu::visibility("hidden")]] bool locked_remove(const void* h);  // false: it was not locked
  [[gnu::visibility("hidden")]] bool is_locked(const void* h) const;
  // Whether the bound stream and indices are locked, kept up by the binds
  // and by every change to the list: a draw, far more frequent than a lock,
  // reads two flags instead of searching the list twice.
  bool stream_locked_ = false;
  bool indices_locked_ = false;
  [[gnu::visibility("hidden")]] void bound_lock_changed(const void* h, bool locked);
  LockFaults lock_faults_;
  [[gnu::visibility("hidden")]] void lock_fault(uint32_t LockFaults::*kind, const char* what);
  std::vector<const void*> destroyed_;
  std::vector<uint8_t> vertex_scratch_;
  std::vector<uint8_t> last_vertices_;
  Surface* back_buffer_ = nullptr;
  Surface* device_depth_ = nullptr;
  uint32_t next_fence_ = 1;
  uint32_t completed_fence_ = 0;
  std::vector<uint32_t> fence_waits_;
  std::vector<BindMiss> bind_misses_;
  std::function<void()> on_present_;
};

// Helper for tests: installs a fresh NullBackend for its lifetime.
class ScopedNullBackend {
 public:
  ScopedNullBackend() { set_backend(&backend_); }
  ~ScopedNullBackend() { set_backend(nullptr); }
  NullBackend* operator->() { return &backend_; }
  NullBackend& operator*() { return backend_; }

 private:
  NullBackend backend_;
};

}  // namespace kiln::gfx
