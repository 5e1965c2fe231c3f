/*
 * Plays the part of a graphics device by bookkeeping alone: setters store their values in state_
 * and, while recording, append an event, and callers read both back. Resources enter live_ when
 * created and leave it through destroy. Headers of locked buffers and textures sit in a flat list
 * with bucket counts beside it, and two flags tell a draw whether its bound buffers are in that
 * list. Creations and locks log the call before they ask failing(), so an injected failure still
 * shows in the log. Fences are plain counters that move on only when a caller completes them or
 * waits.
 */
#include "kiln/gfx/null_backend.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <utility>

#include <immintrin.h>

#include "kiln/logging/logging.h"

namespace kiln::gfx {

// Joins the op and the arguments in use, e.g. "draw_primitive 4 0 12". Subject and float values
// stay out, so the text holds no addresses.
std::string GfxEvent::str() const {
  std::string s = op;
  for (uint8_t i = 0; i < count; ++i) s += " " + std::to_string(args[i]);
  return s;
}

NullBackend::NullBackend() = default;

// Walks a copy of live_, because destroy erases from the set and would invalidate the iterator of
// a direct walk.
NullBackend::~NullBackend() {
  // Whatever is still alive dies with the device; later releases are no-ops
  // because the library no longer has a back end.
  for (Resource* r : std::vector<Resource*>(live_.begin(), live_.end())) destroy(r);
}

// The event keeps op as a pointer, not a copy, so the name must outlive the log; the callers here
// pass string literals. Arguments past the fourth are dropped.
void NullBackend::record(const char* op, std::initializer_list<uint32_t> args, const void* subject) {
  GfxEvent e;
  e.op = op;
  e.subject = subject;
  for (uint32_t a : args) {
    if (e.count == 4) break;
    e.args[e.count++] = a;
  }
  events_.push_back(e);
}

size_t NullBackend::count(std::string_view op) const {
  return size_t(std::count_if(events_.begin(), events_.end(), [&](const GfxEvent& e) { return op == e.op; }));
}

std::vector<std::string> NullBackend::event_strings() const {
  std::vector<std::string> out;
  out.reserve(events_.size());
  for (const auto& e : events_) out.push_back(e.str());
  return out;
}

bool NullBackend::searched(const void* h) const {
  return std::find(locked_.begin(), locked_.end(), h) != locked_.end();
}

// An empty bucket proves the header is not locked. A filled one proves nothing, since different
// addresses can share a bucket, so the list is still searched.
bool NullBackend::listed(const void* h) const { return locked_buckets_[lock_bucket(h)] != 0 && searched(h); }

// A header is in the list at most once, so locks do not nest: after two locks of a buffer the
// first unlock removes it, and a second unlock finds nothing.
bool NullBackend::locked_add(const void* h) {
  if (listed(h)) return false;
  locked_.push_back(h);
  ++locked_buckets_[lock_bucket(h)];
  bound_lock_changed(h, true);
  return true;
}

bool NullBackend::locked_remove(const void* h) {
  if (locked_buckets_[lock_bucket(h)] == 0) return false;
  // From the end: a buffer locked for a draw is unlocked before the ones
  // held across the frame.
  const auto it = std::find(locked_.rbegin(), locked_.rend(), h);
  if (it == locked_.rend()) return false;
  *it = locked_.back();
  // The last entry has filled the gap, so nothing else shifts and the list's order is not kept:
  // removing A from A, B, C leaves C, B.
  locked_.pop_back();
  // Must match the increment in locked_add: a count that fell too low would make listed() deny a
  // header that is still in the list.
  --locked_buckets_[lock_bucket(h)];
  bound_lock_changed(h, false);
  return true;
}

// Two separate tests, because one header may be bound both as stream and as indices.
void NullBackend::bound_lock_changed(const void* h, bool locked) {
  if (h == state_.stream) stream_locked_ = locked;
  if (h == state_.indices) indices_locked_ = locked;
}

bool NullBackend::is_locked(const void* h) const { return h != nullptr && listed(h); }

// A few lines of each kind: a fault made every frame must not flood the log.
constexpr uint32_t kLoggedLockFaults = 3;

// kind picks the counter to raise, and the logging limit applies to each counter by itself. The
// count rises before the limit is tested, so lock_faults() stays exact after the warnings stop.
void NullBackend::lock_fault(uint32_t LockFaults::*kind, const char* what) {
  const uint32_t n = ++(lock_faults_.*kind);
  if (n > kLoggedLockFaults) return;
  static const LogCategoryId category = RegisterLogCategory("gpu");
  if (auto* log = GetLoggerRaw(category))
    log->warn("null device: {}{}", what, n == kLoggedLockFaults ? " (more of these go unlogged)" : "");
}

// Ends a resource whatever its reference count. The header must leave the lock list before the
// object is deleted, or a later buffer at the same address would pass for locked.
void NullBackend::destroy(Resource* r, bool released) {
  live_.erase(r);
  if (auto* b = dynamic_cast<GpuBuffer*>(r)) {
    // The device's own teardown may end a locked buffer; a release may not.
    if (locked_remove(&b->header) && released) lock_fault(&LockFaults::locked_release, "release of a locked buffer");
    gpu_physical_free(b->memory);
  }
  // Drops the mirror's pointers to this object. clear, for one, logs targets[0] as its subject and
  // would otherwise name a deleted surface.
  for (uint32_t i = 0; i < kTargetSlots; ++i)
    if (state_.targets[i] == r) state_.targets[i] = nullptr;
  if (state_.depth_surface == r) state_.depth_surface = nullptr;
  if (state_.declaration == r) state_.declaration = nullptr;
  if (state_.vertex_shader == r) state_.vertex_shader = nullptr;
  if (state_.pixel_shader == r) state_.pixel_shader = nullptr;
  // With these null the getters return null, until create_device makes new surfaces.
  if (r == back_buffer_) back_buffer_ = nullptr;
  if (r == device_depth_) device_depth_ = nullptr;
  delete r;
}

bool NullBackend::create_device(const PresentParams& p) {
  if (recording_) record("create_device", {p.width, p.height, p.format, p.depth_format});
  if (failing(GfxOp::CreateDevice)) return false;
  state_.device_created = true;
  state_.present_params = p;
  // A repeated create_device updates present_params but keeps surfaces that still exist, at the
  // size they were made with.
  if (back_buffer_ == nullptr) {
    back_buffer_ = track(new Surface(ResourceKind::Surface));
    back_buffer_->width = p.width;
    back_buffer_->height = p.height;
    back_buffer_->format = p.format;
  }
  if (device_depth_ == nullptr) {
    device_depth_ = track(new Surface(ResourceKind::DepthSurface));
    device_depth_->width = p.width;
    device_depth_->height = p.height;
    device_depth_->format = p.depth_format;
  }
  return true;
}

void NullBackend::get_device_caps(Caps* out) {
  if (recording_) record("get_device_caps");
  *out = caps_;
}

void NullBackend::present() {
  if (recording_) record("present");
  // Counted before the callback, which may throw; the count is then already right.
  ++state_.presents;
  if (on_present_) on_present_();
}

GpuBuffer* NullBackend::create_buffer(ResourceKind kind, uint32_t length, uint32_t usage, uint32_t format) {
  bool vertex = kind == ResourceKind::VertexBuffer;
  if (recording_) record(vertex ? "create_vertex_buffer" : "create_index_buffer", {length, usage});
  if (failing(vertex ? GfxOp::CreateVertexBuffer : GfxOp::CreateIndexBuffer)) return nullptr;
  GpuBuffer* b = gpu_buffer_create(kind, length, usage, format);
  return b ? track(b) : nullptr;
}

Surface* NullBackend::create_surface(ResourceKind kind, uint32_t w, uint32_t h, uint32_t fmt, uint32_t ms) {
  bool depth = kind == ResourceKind::DepthSurface;
  if (recording_) record(depth ? "create_depth_stencil_surface" : "create_render_target", {w, h, fmt, ms});
  if (failing(depth ? GfxOp::CreateDepthStencilSurface : GfxOp::CreateRenderTarget) || fmt == kFormatInvalid)
    return nullptr;
  auto* s = track(new Surface(kind));
  s->width = w;
  s->height = h;
  s->format = fmt;
  s->multisample = ms;
  return s;
}

Surface* NullBackend::get_back_buffer() {
  if (recording_) record("get_back_buffer");
  if (failing(GfxOp::GetBackBuffer) || back_buffer_ == nullptr) return nullptr;
  // The caller gets a reference of its own and gives it back through release.
  ++back_buffer_->refs;
  return back_buffer_;
}

Surface* NullBackend::get_depth_stencil_surface() {
  if (recording_) record("get_depth_stencil_surface");
  if (failing(GfxOp::GetDepthStencilSurface) || device_depth_ == nullptr) return nullptr;
  ++device_depth_->refs;
  return device_depth_;
}

int32_t NullBackend::create_texture_from_file(const char* path, uint32_t w, uint32_t h, uint32_t format,
                                              TextureHeader* out) {
  if (recording_) record("create_texture_from_file", {w, h, format});
  if (failing(GfxOp::CreateTextureFromFile)) return -1;
  return texture_from_image_file(path, w, h, format, out);
}

void NullBackend::release(Resource* r) {
  // Looks the pointer up before any use of it: a resource that has already ended is no longer in
  // live_, and reading its count would touch freed memory.
  if (!live_.count(r)) {
    if (recording_) record("release_unknown");
    return;
  }
  if (recording_) record("release", {uint32_t(r->kind), r->refs - 1});
  if (--r->refs == 0) destroy(r, true);
}

void NullBackend::resource_destroyed(const void* header) {
  if (recording_) {
    record("resource_destroyed");
    // Kept with the events: the title records nothing, and it ends dozens
    // of resources a play.
    destroyed_.push_back(header);
  }
  // The lock must go before the bindings below. locked_remove resets the draw flags by comparing
  // the header with state_.stream and state_.indices; with those already null, the flag would stay
  // set with nothing bound.
  if (locked_remove(header)) lock_fault(&LockFaults::locked_release, "release of a locked resource");
  for (auto& s : state_.samplers)
    if (s.texture == header) s.texture = nullptr;
  if (state_.stream == header) state_.stream = nullptr;
  if (state_.indices == header) state_.indices = nullptr;
}

void* NullBackend::lock_buffer(BufferHeader* h, uint32_t offset, uint32_t length, uint32_t flags) {
  if (recording_) record("lock_buffer", {offset, length, flags});
  if (failing(GfxOp::LockBuffer)) return nullptr;
  uint32_t address = buffer_address(*h);
  // An offset equal to the length passes. Each refusal comes before locked_add, so a failed lock
  // leaves nothing to unlock.
  if (address == 0 || offset > h->length) return nullptr;
  uint8_t* p = gpu_pointer(address);
  if (p == nullptr) return nullptr;
  if (!locked_add(h)) lock_fault(&LockFaults::second_lock, "second lock of a locked buffer");
  return p + offset;
}

void NullBackend::unlock_buffer(BufferHeader* h) {
  if (recording_) record("unlock_buffer");
  if (!locked_remove(h)) lock_fault(&LockFaults::stray_unlock, "unlock of a buffer that is not locked");
}

bool NullBackend::lock_texture(TextureHeader* h, uint32_t level, LockedRect* out, const Rect* rect, uint32_t flags) {
  if (recording_) record("lock_texture", {level, flags});
  if (failing(GfxOp::LockTexture) || !texture_lock_rect(*h, level, rect, out)) return false;
  // The result is ignored on purpose of no fault: locking a second level of a locked texture is
  // not counted, and the first unlock_texture takes the header off the list.
  locked_add(h);
  return true;
}

void NullBackend::unlock_texture(TextureHeader* h) {
  if (recording_) record("unlock_texture");
  locked_remove(h);
}

void NullBackend::resource_wait_idle(const void*) { if (recording_) record("resource_wait_idle"); }

VertexDeclaration* NullBackend::create_vertex_declaration(const VertexElement* elements) {
  if (recording_) record("create_vertex_declaration");
  if (failing(GfxOp::CreateVertexDeclaration)) return nullptr;
  auto* d = new VertexDeclaration();
  // Bounded walk: a list without its end marker within 64 elements is malformed.
  for (int i = 0; i < 64; ++i) {
    // The end marker itself is not stored. It must stand at index 63 at the latest, so a
    // declaration has at most 63 elements. Only a complete list is tracked; d can otherwise be
    // deleted directly.
    if (elements[i].stream == kDeclStreamEnd) {
      return track(d);
    }
    d->elements.push_back(elements[i]);
  }
  delete d;
  return nullptr;
}

Shader* NullBackend::create_shader(ResourceKind kind, std::span<const uint8_t> image) {
  bool vertex = kind == ResourceKind::VertexShader;
  if (recording_) record(vertex ? "create_vertex_shader" : "create_pixel_shader", {uint32_t(image.size())});
  if (failing(vertex ? GfxOp::CreateVertexShader : GfxOp::CreatePixelShader)) return nullptr;
  // Bytes 4 to 7 give the length of the leading part, high byte first: 00 00 01 20 makes the first
  // 288 bytes the header and the rest the microcode.
  uint32_t leading = (uint32_t(image[4]) << 24) | (uint32_t(image[5]) << 16) | (uint32_t(image[6]) << 8) | image[7];
  auto* s = track(new Shader(kind));
  s->header.assign(image.begin(), image.begin() + leading);
  s->microcode.assign(image.begin() + leading, image.end());
  return s;
}

namespace {

struct Semantic {
  uint8_t usage = 0;
  uint8_t index = 0;
};

// What a program's information section says it reads and writes: the
// vertex-element records (vertex programs) and the interpolator records
// (a vertex program's outputs, a pixel program's inputs). A leading part
// that is not a full container, or whose section runs past it, names
// nothing.
struct ProgramSemantics {
  bool known = false;
  std::vector<Semantic> elements;
  std::vector<Semantic> interpolators;
};

constexpr size_t kContainerHeaderBytes = 36;
constexpr size_t kInfoOffsetAt = 24;
constexpr size_t kConstantTableOffsetAt = 16;
constexpr size_t kInfoInterpolatorsAt = 20;
constexpr size_t kInfoElementCountAt = 28;
constexpr size_t kVertexInfoRecordsAt = 40;
constexpr size_t kPixelInfoRecordsAt = 32;

ProgramSemantics program_semantics(const Shader* s) {
  ProgramSemantics out;
  if (s == nullptr) return out;
  const std::vector<uint8_t>& h = s->header;
  auto be32 = [&](size_t at) {
    return (uint32_t(h[at]) << 24) | (uint32_t(h[at + 1]) << 16) | (uint32_t(h[at + 2]) << 8) | uint32_t(h[at + 3]);
  };
  // The size test must come first, since be32 does not check its reads. A constant table that does
  // not start right after the 36-byte header marks a leading part that is not the full container.
  if (h.size() < kContainerHeaderBytes || be32(kConstantTableOffsetAt) != kContainerHeaderBytes) return out;
  const bool vertex = s->kind == ResourceKind::VertexShader;
  const uint64_t info = be32(kInfoOffsetAt);
  // Sums are 64-bit, so a huge offset cannot wrap round and pass the test below. Records start
  // after the two count fields, so a section that reaches them has room for both counts.
  const uint64_t records = info + (vertex ? kVertexInfoRecordsAt : kPixelInfoRecordsAt);
  if (info < kContainerHeaderBytes || records > h.size()) return out;
  const uint64_t interpolators = be32(size_t(info) + kInfoInterpolatorsAt) & 31u;
  const uint64_t elements = vertex ? be32(size_t(info) + kInfoElementCountAt) : 0;
  // Each record takes four bytes. With 3 elements and 2 interpolators, 20 bytes must remain after
  // the start of the records.
  if (records + 4 * (elements + interpolators) > h.size()) return out;
  size_t at = size_t(records);
  for (uint64_t i = 0; i < elements; ++i, at += 4) {
    uint32_t r = be32(at);
    // A record of 0x00053000 gives usage 3 from bits 12 to 15 and index 5 from bits 16 to 19.
    out.elements.push_back({uint8_t((r >> 12) & 15), uint8_t((r >> 16) & 15)});
  }
  // Goes on from where the element records ended, as at is shared. Here usage and index sit in the
  // low byte: 0x52 is usage 5, index 2.
  for (uint64_t i = 0; i < interpolators; ++i, at += 4) {
    uint32_t r = be32(at);
    out.interpolators.push_back({uint8_t((r >> 4) & 15), uint8_t(r & 15)});
  }
  out.known = true;
  return out;
}

}  // namespace

// Checks and logs the link but leaves state_ alone; the bound shaders there come from the setters.
// Misses are collected even when nothing is recorded, and a repeated bind adds them again. Without
// a declaration, each element the vertex program reads is a miss.
void NullBackend::bind_vertex_shader(Shader* vs, uint32_t, VertexDeclaration* decl, const uint32_t* strides,
                                     Shader* ps) {
  if (recording_)
    record("bind_vertex_shader", {vs != nullptr, decl != nullptr, strides ? strides[0] : 0u, ps != nullptr}, ps);
  // The link fills each vertex fetch from the declaration element of the
  // same usage and index, and feeds each pixel input from the vertex output
  // of the same semantic; record what has no source.
  const ProgramSemantics v = program_semantics(vs);
  for (const Semantic& e : v.elements) {
    bool found = false;
    if (decl != nullptr)
      for (const VertexElement& d : decl->elements)
        found = found || (d.usage == e.usage && d.usage_index == e.index);
    if (!found) {
      bind_misses_.push_back({false, e.usage, e.index});
      if (recording_) record("bind_missing_element", {e.usage, e.index});
    }
  }
  const ProgramSemantics p = program_semantics(ps);
  // Both programs must be readable: an unknown vertex program has an empty output list, which
  // would turn each pixel input into a false miss.
  if (!v.known || !p.known) return;
  for (const Semantic& in : p.interpolators) {
    bool found = false;
    for (const Semantic& o : v.interpolators) found = found || (o.usage == in.usage && o.index == in.index);
    if (!found) {
      bind_misses_.push_back({true, in.usage, in.index});
      if (recording_) record("bind_missing_input", {in.usage, in.index});
    }
  }
}

void NullBackend::set_declaration(VertexDeclaration* d) {
  state_.declaration = d;
  if (recording_) record("set_declaration", {d != nullptr});
}
void NullBackend::set_vertex_shader(Shader* vs) {
  state_.vertex_shader = vs;
  if (recording_) record("set_vertex_shader", {vs != nullptr});
}
void NullBackend::set_pixel_shader(Shader* ps) {
  state_.pixel_shader = ps;
  if (recording_) record("set_pixel_shader", {ps != nullptr}, ps);
}

namespace {

// Read once: each upload only loads it.
const bool g_wide_registers = [] {
  // This runs during static initialisation, where the CPU data may not be set up yet for
  // __builtin_cpu_supports.
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") != 0;
}();

// K.size() 32-byte moves, every load ahead of the stores. Spelt out with no
// loop, which the compiler would turn back into a library copy.
template <size_t... K>
[[gnu::target("avx2"), gnu::always_inline]] inline void move_wide(uint8_t* to, const uint8_t* from,
                                                                  std::index_sequence<K...>) {
  const __m256i v[] = {_mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + 32 * K))...};
  (_mm256_storeu_si256(reinterpret_cast<__m256i*>(to + 32 * K), v[K]), ...);
}

// K 16-byte registers, in 32-byte moves but for an odd last one.
template <size_t K>
[[gnu::target("avx2")]] void move_registers(uint8_t* to, const uint8_t* from) {
  // For K = 5, two 32-byte moves take registers 0 to 3 and the 16-byte move takes register 4 at
  // offset 64. For K = 0 both branches vanish, so the table's first entry does nothing.
  if constexpr (K >= 2) move_wide(to, from, std::make_index_sequence<K / 2>());
  if constexpr (K % 2 != 0)
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 32 * (K / 2)),
                     _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 32 * (K / 2))));
}

template <size_t... K>
constexpr std::array<void (*)(uint8_t*, const uint8_t*), sizeof...(K)> register_moves(std::index_sequence<K...>) {
  return {&move_registers<K>...};
}

// What an upload has past its whole 512-byte steps, by its count of
// registers: one jump to straight moves instead of a test per size.
constexpr auto kPartMoves = register_moves(std::make_index_sequence<32>());

// A batch's matrices are most of the uploads' bytes: 512 bytes a step, then
// the rest in one go.
[[gnu::target("avx2")]] void copy_registers_wide(float* file, const float* data, uint32_t nregs) {
  uint8_t* to = reinterpret_cast<uint8_t*>(file);
  const uint8_t* from = reinterpret_cast<const uint8_t*>(data);
  // Walked up to the end of the whole steps, where the rest starts.
  const ptrdiff_t whole = ptrdiff_t(nregs / 32) * 512;
  to += whole;
  from += whole;
  // The offset runs from -whole up to zero. For 70 registers whole is 1024, so the steps are at
  // -1024 and -512, and the table entry for 6 registers copies the last 96 bytes. Below 32
  // registers the loop does not run.
  for (ptrdiff_t at = -whole; at != 0; at += 512) move_wide(to + at, from + at, std::make_index_sequence<16>());
  kPartMoves[nregs % 32](to, from);
}

// Into the mirror's file of the stage, with the groups it touched.
inline void mirror_constants(NullDeviceState& s, bool pixel, uint32_t reg, const float* data, uint32_t nregs) {
  // With nregs 0 the subtraction wraps to the largest value, so the second test refuses it too.
  // Comparing against the room left, instead of adding reg and nregs, avoids an overflow. An
  // upload that runs past the end is dropped whole, not cut short, and marks nothing dirty.
  if (reg >= kConstantRegisters || nregs - 1 >= kConstantRegisters - reg) return;  // none, or out of the file
  // The groups from the first register's to the last one's, in one mask:
  // a matrix upload spans dozens of groups (past the last group the shift
  // leaves nothing, and the difference is every group from the first).
  uint64_t& dirty = pixel ? s.ps_dirty : s.vs_dirty;
  // For reg 4 and nregs 8, first is 1 and last is 2: 8 - 2 = 6 sets bits 1 and 2.
  const uint32_t first = reg / 4, last = (reg + nregs - 1) / 4;
  dirty |= (uint64_t(2) << last) - (uint64_t(1) << first);
  auto& file = pixel ? s.ps_constants : s.vs_constants;
  if (g_wide_registers) return copy_registers_wide(file[reg], data, nregs);
  // Hidden from the compiler's range, so the copy is the library's wide one:
  // bounded by the file, it is inlined as a string move slow to start here.
  size_t bytes = size_t(nregs) * 16;
  asm("" : "+r"(bytes));
  std::memcpy(file[reg], data, bytes);
}

}  // namespace

void NullBackend::record_constants(bool pixel, uint32_t reg, const float* data, uint32_t nregs) {
  record(pixel ? "set_pixel_shader_constants" : "set_vertex_shader_constants", {reg, nregs}, nullptr);
  // Writes into the event just appended, so it must directly follow record. Sixteen bytes are the
  // four floats of one register; longer uploads keep only their first in the log.
  if (nregs > 0 && data != nullptr) std::memcpy(events_.back().values, data, 16);
  mirror_constants(state_, pixel, reg, data, nregs);
}

void NullBackend::set_shader_constants(bool pixel, uint32_t reg, const float* data, uint32_t nregs) {
  // The recording path apart: the upload of a run that records nothing
  // saves no registers, and of one that keeps no files copies nothing.
  if (recording_) return record_constants(pixel, reg, data, nregs);
  if (constant_mirror_) mirror_constants(state_, pixel, reg, data, nregs);
}

void NullBackend::set_render_state(uint32_t s, uint32_t v) {
  state_.render_states[s] = v;
  if (recording_) record("set_render_state", {s, v});
}
void NullBackend::set_blend_control(uint32_t slot, uint32_t w) {
  // An out-of-range slot is not stored but still logged, as with the texture, sampler and target
  // setters.
  if (slot < kBlendSlots) state_.blend_control[slot] = w;
  if (recording_) record("set_blend_control", {slot, w});
}
void NullBackend::set_blend_factor(uint32_t argb) {
  state_.blend_factor = argb;
  if (recording_) record("set_blend_factor", {argb});
}
void NullBackend::set_cull_mode(uint32_t v) {
  state_.cull = v;
  if (recording_) record("set_cull_mode", {v});
}
void NullBackend::set_depth(uint32_t which, uint32_t v) {
  // which selects both the mirror entry and the event name, so the order here must match the
  // callers' numbering.
  static const char* const names[] = {"set_z_enable", "set_z_write_enable", "set_z_func"};
  state_.depth[which] = v;
  if (recording_) record(names[which], {v});
}
void NullBackend::set_depth_bias(bool slope, float v) {
  (slope ? state_.slope_bias : state_.depth_bias) = v;
  // Event arguments are integers, so the bias is not logged; its value is found only in state().
  if (recording_) record(slope ? "set_slope_scale_depth_bias" : "set_depth_bias");
}
void NullBackend::set_stencil(uint32_t which, uint32_t v) {
  static const char* const names[] = {"set_stencil_enable", "set_stencil_func", "set_stencil_pass",
                                      "set_stencil_fail",   "set_stencil_zfail", "set_stencil_ref",
                                      "set_stencil_mask"};
  state_.stencil[which] = v;
  if (recording_) record(names[which], {v});
}
void NullBackend::set_texture(uint32_t stage, TextureHeader* t) {
  if (stage < kSamplerCount) state_.samplers[stage].texture = t;
  if (recording_) record("set_texture", {stage, t != nullptr}, t);
}
void NullBackend::set_sampler(uint32_t stage, uint32_t which, uint32_t v) {
  static const char* const names[] = {"set_sampler_mag_filter", "set_sampler_min_filter",  "set_sampler_mip_filter",
                                      "set_sampler_address_u",  "set_sampler_address_v",   "set_sampler_border_colour"};
  // The name table below is indexed by the same which: 0 logs the mag filter, 5 the border colour.
  if (stage < kSamplerCount) state_.samplers[stage].states[which] = v;
  if (recording_) record(names[which], {stage, v});
}
void NullBackend::set_sampler_lod_bias(uint32_t stage, float bias) {
  if (stage < kSamplerCount) state_.samplers[stage].lod_bias = bias;
  if (recording_) record("set_sampler_lod_bias", {stage});
}

void NullBackend::set_render_target(uint32_t slot, Surface* s) {
  if (slot < kTargetSlots) state_.targets[slot] = s;
  if (recording_) record("set_render_target", {slot, s != nullptr}, s);
}
void NullBackend::set_depth_stencil_surface(Surface* s) {
  state_.depth_surface = s;
  if (recording_) record("set_depth_stencil_surface", {s != nullptr}, s);
}
void NullBackend::clear(uint32_t flags, uint32_t argb, float depth, uint32_t stencil) {
  state_.clear_depth = depth;
  // The subject is the surface bound to slot 0 at this moment; a later set_render_target does not
  // change the logged event.
  if (recording_) record("clear", {flags, argb, stencil}, state_.targets[0]);
}
void NullBackend::resolve(TextureHeader* dest) { if (recording_) record("resolve", {dest != nullptr}, dest); }
void NullBackend::set_stream_source(uint32_t stream, BufferHeader* b, uint32_t off, uint32_t stride) {
  state_.stream = b;
  // The buffer may have been locked before this bind, so the flag is looked up afresh. From then
  // on bound_lock_changed keeps it current. A null buffer counts as unlocked.
  stream_locked_ = is_locked(b);
  state_.stream_offset = off;
  state_.stream_stride = stride;
  if (recording_) record("set_stream_source", {stream, off, stride});
}
void NullBackend::set_indices(BufferHeader* b) {
  state_.indices = b;
  indices_locked_ = is_locked(b);
  if (recording_) record("set_indices", {b != nullptr});
}
void NullBackend::draw_primitive(uint32_t t, uint32_t s, uint32_t c) {
  if (recording_) record("draw_primitive", {t, s, c});
  if (stream_locked_) lock_fault(&LockFaults::locked_draw, "draw from a locked vertex buffer");
}
void NullBackend::draw_indexed_primitive(uint32_t t, int32_t b, uint32_t s, uint32_t c) {
  // The signed base is logged as its unsigned bits: -1 appears as 4294967295.
  if (recording_) record("draw_indexed_primitive", {t, uint32_t(b), s, c});
  // One draw raises one fault, even when both buffers are locked.
  if (stream_locked_ || indices_locked_)
    lock_fault(&LockFaults::locked_draw, "draw from a locked vertex or index buffer");
}
void* NullBackend::begin_vertices(uint32_t type, uint32_t count, uint32_t stride) {
  if (recording_) record("begin_vertices", {type, count, stride});
  // The product is taken in 64 bits, as 65536 x 65536 would wrap to zero in 32. The limit is
  // inclusive: 65536 vertices of 16 bytes are exactly 1 << 20 and pass.
  if (failing(GfxOp::BeginVertices) || count == 0 || stride == 0 || uint64_t(count) * stride > (1u << 20))
    return nullptr;
  // Zeroed each time, so no earlier vertices show through. The pointer returned holds until the
  // next begin_vertices, which may move the storage.
  vertex_scratch_.assign(size_t(count) * stride, 0);
  return vertex_scratch_.data();
}
void NullBackend::end_vertices() {
  if (recording_) record("end_vertices");
  last_vertices_ = vertex_scratch_;
}
void NullBackend::set_viewport_transform(bool on) {
  state_.viewport_transform = on;
  if (recording_) record("set_viewport_transform", {on});
}
void NullBackend::set_mode_bit(uint32_t v) {
  state_.mode_bit = v;
  if (recording_) record("set_mode_bit", {v});
}

void NullBackend::set_point_sprite(bool on) {
  state_.point_sprite = on;
  if (recording_) record("set_point_sprite_enable", {on});
}
void NullBackend::set_point_size(float size) {
  state_.point_size = size;
  if (recording_) record("set_point_size");
}

uint32_t NullBackend::insert_fence() {
  // Inserting completes nothing: the fence stays pending until complete_fences, block_on_fence or
  // block_until_idle moves completed_fence_ up to it.
  uint32_t f = next_fence_++;
  if (next_fence_ == kNoFence) next_fence_ = 1;
  if (recording_) record("insert_fence", {f});
  return f;
}
bool NullBackend::block_on_fence(uint32_t f) {
  if (recording_) record("block_on_fence", {f});
  // Noted before the failure test, so fence_waits() also lists waits that failed.
  fence_waits_.push_back(f);
  if (failing(GfxOp::BlockOnFence)) return false;
  // Waiting on an older fence must not make newer ones pending again: with 5 completed, a wait on
  // 3 leaves 5.
  completed_fence_ = std::max(completed_fence_, f);
  return true;
}
bool NullBackend::is_fence_pending(uint32_t f) { return f > completed_fence_; }
void NullBackend::block_until_idle() {
  if (recording_) record("block_until_idle");
  // next_fence_ is the number to hand out next, so after fences 1 to 3 this completes up to 3.
  completed_fence_ = next_fence_ - 1;
}

}  // namespace kiln::gfx
