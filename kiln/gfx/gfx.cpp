/*
 * Forwards the graphics library's calls to one installed back end and does the rest itself: a 256
 * MiB window of GPU addresses, resource headers, texture layout and image loading. A back end is
 * installed first, then d3d_create_device records the presentation interval that d3d_present later
 * reads. Memory is named by 32-bit addresses from gpu_physical_alloc, which gpu_pointer turns into
 * host pointers. With no back end the forwarding calls do nothing or return an empty result, while
 * the link check and the fence wait report success so that callers go on.
 */
#include "kiln/gfx/gfx.h"

#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <iterator>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "kiln/gfx/image_decode.h"
#include "kiln/logging/logging.h"

#include "kiln/cvar/cvar.h"
#include "kiln/gfx/display_clock.h"

namespace kiln::gfx {
namespace {

// Not owned and not atomic: set_backend neither deletes the old one nor guards the swap, so it
// must not run while another thread is inside a call that uses the back end.
GfxBackend* g_backend = nullptr;
// The presentation interval of the device made on the installed back end;
// 0 (present at once) until one is made.
std::atomic<uint32_t> g_present_interval{0};

// Milliseconds slept after each present: a title run slower than the
// display, as on a machine whose cores are all busy.
std::atomic<int32_t> g_present_delay_ms{0};

// Takes one to four decimal digits up to kPresentDelayMaxMs: "0005" gives 5, "1000" passes,
// "1001", "-1" and "" are refused. The length limit also keeps std::stoi from throwing on a number
// too large for it. On refusal *out is left alone.
bool parse_delay(const std::string& text, int32_t* out) {
  if (text.empty() || text.size() > 4 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  const int32_t v = std::stoi(text);
  if (v > kPresentDelayMaxMs) return false;
  *out = v;
  return true;
}

// Registered during static initialisation and unregistered at exit. The lambdas capture nothing
// and work on the file's atomic, so copies of the entry all act on the same value.
cvar::FlagRegistrar g_present_delay_flag([] {
  cvar::FlagEntry e;
  e.name = "present_delay_ms";
  e.type = cvar::FlagType::kInt32;
  e.group = "Display";
  e.help = "Milliseconds slept after every present (0 to 1000): runs the title slower than the display.";
  // Shares parse_delay with the setter, so both refuse exactly the same texts; a change to the
  // range belongs there.
  e.validator = [](const std::string& v) {
    int32_t n = 0;
    return parse_delay(v, &n);
  };
  e.setter = [](const std::string& v) {
    int32_t n = 0;
    if (!parse_delay(v, &n)) return false;
    g_present_delay_ms.store(n, std::memory_order_relaxed);
    return true;
  };
  e.getter = [] { return std::to_string(g_present_delay_ms.load(std::memory_order_relaxed)); };
  e.on_applied = [] {};
  e.default_value = "0";
  return e;
}());

// The window's mapping once made, never moved or unmapped: read with no
// lock and no start-up guard by every pointer lookup, many a frame.
std::atomic<uint8_t*> g_window_base{nullptr};

// Maps a window address to a host pointer: 0x00010000 is byte 0 of the mapping and 0x1000FFFF the
// last one. The lower bound is tested first because the subtraction would wrap for smaller
// addresses, 0 included. Only this one address is checked, not the length of what the caller goes
// on to touch.
uint8_t* window_pointer(uint8_t* base, uint32_t address) {
  if (base == nullptr || address < kGpuWindowBase || uint64_t(address - kGpuWindowBase) >= kGpuWindowBytes)
    return nullptr;
  return base + (address - kGpuWindowBase);
}

// First-fit allocator over the window; blocks never move.
class GpuWindow {
 public:
  // Returns the address of a zero-filled block, or 0 for a zero size, a failed mapping, a failure
  // asked for by fail_next or no range large enough. 0 can stand for failure because the window
  // starts above it.
  uint32_t alloc(uint32_t size, uint32_t alignment, uint32_t protection) {
    std::lock_guard lock(mutex_);
    if (!ensure_mapped() || size == 0) return 0;
    // Comes after the size and mapping checks, so a request those refuse does not use up one of
    // the requested failures.
    if (fail_next_ > 0) {
      --fail_next_;
      return 0;
    }
    // The rounding below masks with alignment - 1, which works only for powers of two; anything
    // else becomes 4096.
    if (alignment == 0 || (alignment & (alignment - 1)) != 0) alignment = 4096;
    for (auto it = free_.begin(); it != free_.end(); ++it) {
      uint64_t start = it->first, length = it->second;
      // Rounds up in 64 bits so that no sum wraps. A free range starting at 0x10064 with alignment
      // 4096 gives 0x11000, and the 0xF9C bytes before it go back to the free list.
      uint64_t aligned = (start + alignment - 1) & ~uint64_t(alignment - 1);
      if (aligned + size > start + length) continue;
      // Must come before the leftovers are stored: the leading one reuses the key start, so a
      // later erase would drop it. start and length were copied out above because it is invalid
      // from here on.
      free_.erase(it);
      if (aligned > start) free_[uint32_t(start)] = uint32_t(aligned - start);
      if (aligned + size < start + length) free_[uint32_t(aligned + size)] = uint32_t(start + length - aligned - size);
      // Keeps the size exactly as asked, which free needs to give back the same range. The
      // protection is only remembered for lookups; the pages stay readable and writable.
      live_[uint32_t(aligned)] = {size, protection};
      // Past every block handed out before, the mapping was never written
      // and reads zero already: only what lies below that mark is cleared.
      const uint64_t end = aligned + size;
      if (aligned < untouched_)
        std::memset(pointer(uint32_t(aligned)), 0, size_t(std::min(end, untouched_) - aligned));
      // Never moves down: a block reused below the mark says nothing about the bytes between it
      // and the mark.
      untouched_ = std::max(untouched_, end);
      return uint32_t(aligned);
    }
    return 0;
  }

  // An address that is not the start of a live block, such as 0, one inside a block or one already
  // freed, is ignored. The bytes are not cleared here; alloc does that when it hands them out
  // again.
  void free(uint32_t address) {
    std::lock_guard lock(mutex_);
    auto it = live_.find(address);
    if (it == live_.end()) return;
    uint32_t size = it->second.size;
    live_.erase(it);
    // The map is ordered by address, so only the entries on either side can touch the new range.
    // With 0x10000 to 0x11000 and everything from 0x12000 free, freeing 0x11000 to 0x12000 joins
    // all three into one entry. Without the joining, large requests would fail on a window that is
    // free but cut into pieces.
    auto ins = free_.emplace(address, size).first;
    auto next = std::next(ins);
    if (next != free_.end() && ins->first + ins->second == next->first) {
      ins->second += next->second;
      free_.erase(next);
    }
    if (ins != free_.begin()) {
      auto prev = std::prev(ins);
      if (prev->first + prev->second == ins->first) {
        prev->second += ins->second;
        free_.erase(ins);
      }
    }
  }

  // Reads base_ without locking; alloc calls it with the mutex held. Lookups from outside go
  // through gpu_pointer and g_window_base instead.
  uint8_t* pointer(uint32_t address) const { return window_pointer(base_, address); }

  uint32_t protection(uint32_t address) {
    std::lock_guard lock(mutex_);
    auto it = live_.find(address);
    return it == live_.end() ? 0 : it->second.protection;
  }
  uint32_t live_blocks() {
    std::lock_guard lock(mutex_);
    return uint32_t(live_.size());
  }
  // Replaces the count of coming allocations to fail rather than adding to it; 0 cancels what is
  // left.
  void fail_next(uint32_t n) {
    std::lock_guard lock(mutex_);
    fail_next_ = n;
  }

 private:
  struct Block {
    uint32_t size;
    uint32_t protection;
  };
  // Call with mutex_ held. A failed mmap leaves base_ null, so the next allocation tries again.
  // MAP_NORESERVE asks for no swap to be set aside for the whole window, and pages take memory
  // only once touched.
  bool ensure_mapped() {
    if (base_ != nullptr) return true;
    void* p = mmap(nullptr, kGpuWindowBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (p == MAP_FAILED) return false;
    base_ = static_cast<uint8_t*>(p);
    // Pairs with the acquire load in gpu_pointer. Until the first allocation maps the window, that
    // function returns null for every address.
    g_window_base.store(base_, std::memory_order_release);
    free_[kGpuWindowBase] = uint32_t(kGpuWindowBytes);
    return true;
  }
  std::mutex mutex_;
  uint8_t* base_ = nullptr;
  // Where the never-written end of the mapping starts.
  uint64_t untouched_ = kGpuWindowBase;
  // Start address to length. Free ranges neither overlap nor touch, because free joins neighbours
  // and alloc leaves its block between the two leftovers.
  std::map<uint32_t, uint32_t> free_;
  // Start address to block; free and protection find a block only by its exact start.
  std::map<uint32_t, Block> live_;
  uint32_t fail_next_ = 0;
};

GpuWindow& window() {
  static GpuWindow* w = new GpuWindow();  // lives to process end: late frees stay valid
  return *w;
}

// Checks the first three big-endian words: the magic for this kind, the length of the leading part
// (these 12 bytes included) and the length of the part after it. The back end gets exactly the
// sum, so 100 bytes with lengths 40 and 48 pass on the first 88. The sum is taken in 64 bits, so
// two large lengths cannot wrap past the size check.
Shader* create_shader_checked(ResourceKind kind, std::span<const uint8_t> image) {
  if (g_backend == nullptr || image.size() < 12) return nullptr;
  auto be32 = [&](size_t at) {
    return (uint32_t(image[at]) << 24) | (uint32_t(image[at + 1]) << 16) | (uint32_t(image[at + 2]) << 8) |
           uint32_t(image[at + 3]);
  };
  uint32_t want = kind == ResourceKind::VertexShader ? kVertexShaderMagic : kPixelShaderMagic;
  uint64_t leading = be32(4), micro = be32(8);
  if (be32(0) != want || leading < 12 || leading + micro > image.size()) return nullptr;
  return g_backend->create_shader(kind, image.first(size_t(leading + micro)));
}

}  // namespace

// Clearing the interval keeps a value from the former back end's device from pacing the new one
// before it has a device of its own.
void set_backend(GfxBackend* b) {
  g_backend = b;
  g_present_interval.store(0, std::memory_order_relaxed);
}
GfxBackend* backend() { return g_backend; }

uint32_t gpu_physical_alloc(uint32_t size, uint32_t alignment, uint32_t protection) {
  return window().alloc(size, alignment, protection);
}
void gpu_physical_free(uint32_t address) { window().free(address); }
// Takes no lock, so it may run while another thread allocates. It does not tell whether the
// address lies in a live block.
uint8_t* gpu_pointer(uint32_t address) {
  return window_pointer(g_window_base.load(std::memory_order_acquire), address);
}
uint32_t gpu_physical_protection(uint32_t address) { return window().protection(address); }
uint32_t gpu_physical_live_blocks() { return window().live_blocks(); }
void gpu_physical_fail_next(uint32_t count) { window().fail_next(count); }

// Overwrites the whole header, so any address set before is lost; call xg_offset_resource_address
// afterwards.
void xg_set_vertex_buffer_header(uint32_t length, uint32_t usage, uint32_t, BufferHeader* h) {
  if (h == nullptr) return;
  *h = BufferHeader{};
  h->common = kFetchTypeVertex;
  h->fetch = kFetchTypeVertex;
  h->length = length;
  h->usage = usage;
}

void xg_set_index_buffer_header(uint32_t length, uint32_t usage, uint32_t format, BufferHeader* h) {
  if (h == nullptr) return;
  *h = BufferHeader{};
  h->common = kFetchTypeIndex;
  h->fetch = kFetchTypeIndex;
  h->length = length;
  h->format = format;
  h->usage = usage;
}

// The low two bits of fetch stay and the rest is replaced by the address, whose own low two bits
// are dropped: 0x00012000 over low bits 3 gives 0x00012003. The old address is replaced, not added
// to, so repeated calls do not pile up.
void xg_offset_resource_address(BufferHeader* h, uint32_t address) {
  if (h != nullptr) h->fetch = (address & ~3u) | (h->fetch & 3u);
}
// A texture header has the address in a field of its own, so it is stored whole.
void xg_offset_resource_address(TextureHeader* h, uint32_t address) {
  if (h != nullptr) h->address = address;
}

// Gets the window memory before the object, so a failure leaves nothing to undo. Returns null for
// a zero length or a full window.
GpuBuffer* gpu_buffer_create(ResourceKind kind, uint32_t length, uint32_t usage, uint32_t format) {
  if (length == 0) return nullptr;
  const uint32_t memory = gpu_physical_alloc(length, 4096, kProtectWriteCombined);
  if (memory == 0) return nullptr;
  auto* b = new GpuBuffer(kind);
  if (kind == ResourceKind::VertexBuffer)
    xg_set_vertex_buffer_header(length, usage, 0, &b->header);
  else
    xg_set_index_buffer_header(length, usage, format, &b->header);
  // Must follow the header fill, which resets fetch; memory keeps the plain address without the
  // type bits, the form gpu_physical_free takes.
  xg_offset_resource_address(&b->header, memory);
  b->memory = memory;
  return b;
}

// Bytes per texel. Formats not listed, unknown ones included, count as 4, and level offsets, lock
// pitches, allocation sizes and tile counts all build on the result.
uint32_t texture_format_bytes(uint32_t format) {
  switch (format) {
    case kFormatL8: return 1;
    case kFormatKind4High: case kFormatKind4: case kFormatKind5High: case kFormatKind5: case kFormatKind9High:
      return 8;
    default: return 4;
  }
}

static uint64_t level_bytes(uint32_t w, uint32_t h, uint32_t bpp) { return uint64_t(w) * h * bpp; }

// Levels lie one after another without padding, each side halved but never below 1. For 64 by 32
// texels of 4 bytes, level 1 starts at 8192 and level 2 at 10240. The halving must stay the same
// as in xg_set_texture_header, or offsets would no longer fit the size allocated.
uint32_t texture_level_offset(const TextureHeader& h, uint32_t level) {
  uint64_t off = 0;
  uint32_t w = h.width, ht = h.height, bpp = texture_format_bytes(h.format);
  for (uint32_t l = 0; l < level; ++l) {
    off += level_bytes(w, ht, bpp);
    w = std::max(1u, w / 2);
    ht = std::max(1u, ht / 2);
  }
  return uint32_t(std::min<uint64_t>(off, UINT32_MAX));
}

// Gives the host address and row pitch of a level. A level count of 0 is taken as 1. out must not
// be null, and it is written only on success.
bool texture_lock_rect(const TextureHeader& h, uint32_t level, const Rect* rect, LockedRect* out) {
  if (level >= std::max(1u, h.levels)) return false;
  uint8_t* p = gpu_pointer(h.address);
  if (p == nullptr) return false;
  const uint32_t bpp = texture_format_bytes(h.format);
  const uint32_t w = std::max(1u, h.width >> level);
  const uint32_t ht = std::max(1u, h.height >> level);
  p += texture_level_offset(h, level);
  // Only the rectangle's top left corner matters. In a level 64 texels wide with 4 bytes each, x1
  // = 3 and y1 = 2 move the pointer by (2 * 64 + 3) * 4 = 524 bytes, while the pitch stays that of
  // the full row, 256.
  if (rect != nullptr) {
    if (rect->x1 < 0 || rect->y1 < 0 || uint32_t(rect->x1) >= w || uint32_t(rect->y1) >= ht) return false;
    p += (uint64_t(uint32_t(rect->y1)) * w + uint32_t(rect->x1)) * bpp;
  }
  out->bits = p;
  out->pitch = w * bpp;
  return true;
}

// Works out the bytes for all levels and fills the header when there is one; a null h only asks
// for the sizes. Returns 0 when the total does not fit 32 bits, which callers must take as a
// failure.
uint32_t xg_set_texture_header(uint32_t width, uint32_t height, uint32_t levels, uint32_t, uint32_t format,
                               uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, TextureHeader* h,
                               uint32_t* base_size, uint32_t* mip_size) {
  uint32_t bpp = texture_format_bytes(format);
  uint64_t total = 0, base = 0;
  uint32_t w = width, ht = height;
  for (uint32_t l = 0; l < levels; ++l) {
    uint64_t b = level_bytes(w, ht, bpp);
    if (l == 0) base = b;
    total += b;
    w = std::max(1u, w / 2);
    ht = std::max(1u, ht / 2);
  }
  if (total > UINT32_MAX) total = 0;  // unrepresentable: nothing can be allocated for it
  if (h != nullptr) {
    // The block recorded here may still have to be freed, so its address survives the reset of the
    // header.
    uint32_t keep = h->library_memory;
    *h = TextureHeader{};
    h->common = 2;
    h->width = width;
    h->height = height;
    h->levels = levels;
    h->format = format;
    h->data_size = uint32_t(total);
    h->library_memory = keep;
  }
  if (base_size != nullptr) *base_size = uint32_t(std::min<uint64_t>(base, UINT32_MAX));
  // base can exceed a total that was set to 0 above; taking the smaller of the two keeps the
  // subtraction from wrapping and gives 0.
  if (mip_size != nullptr) *mip_size = uint32_t(total - std::min(total, base));
  return uint32_t(total);
}

// Rounds up to whole tiles before the multisample factor is applied: 1280 by 720 at 4 bytes is
// 3,686,400 bytes or 720 tiles, 1440 with multisample 1 and 2880 with 2. Other values leave the
// count as it is.
uint32_t edram_tile_count(uint32_t width, uint32_t height, uint32_t format, uint32_t multisample) {
  uint64_t bytes = uint64_t(width) * height * texture_format_bytes(format);
  uint64_t tiles = (bytes + kEdramTileBytes - 1) / kEdramTileBytes;
  if (multisample == 1) tiles *= 2;
  if (multisample == 2) tiles *= 4;
  return uint32_t(std::min<uint64_t>(tiles, UINT32_MAX));
}

bool d3d_create_device(uint32_t, uint32_t, void*, uint32_t, const PresentParams& p) {
  if (g_backend == nullptr || !g_backend->create_device(p)) return false;
  // Recorded only once the back end has its device; a failed creation leaves the earlier interval
  // in force.
  g_present_interval.store(p.interval, std::memory_order_relaxed);
  return true;
}
void d3d_get_device_caps(Caps* out) {
  if (out == nullptr) return;
  *out = Caps{};
  if (g_backend) g_backend->get_device_caps(out);
}
void XGetVideoMode(VideoMode* out) {
  if (out == nullptr) return;
  *out = g_backend ? g_backend->video_mode() : VideoMode{};
}
void d3d_present() {
  if (!g_backend) return;
  g_backend->present();
  // All three must hold: the device asked for an interval, the pacing flag is on, and the back end
  // did not already wait. Without the last test such a frame could wait twice.
  if (g_present_interval.load(std::memory_order_relaxed) != 0 && cvar::present_pacing() &&
      !g_backend->present_waited_for_display()) {
    display_clock().wait_next_tick();
  }
  // Added on top of any pacing wait, and also applied when the interval is 0.
  if (const int32_t delay = g_present_delay_ms.load(std::memory_order_relaxed); delay > 0)
    std::this_thread::sleep_for(std::chrono::milliseconds(delay));
}

GpuBuffer* d3d_create_vertex_buffer(uint32_t length, uint32_t usage, uint32_t) {
  return g_backend ? g_backend->create_buffer(ResourceKind::VertexBuffer, length, usage, 0) : nullptr;
}
GpuBuffer* d3d_create_index_buffer(uint32_t length, uint32_t usage, uint32_t format, uint32_t) {
  return g_backend ? g_backend->create_buffer(ResourceKind::IndexBuffer, length, usage, format) : nullptr;
}
Surface* d3d_create_render_target(uint32_t w, uint32_t h, uint32_t f, uint32_t ms, const void*) {
  return g_backend ? g_backend->create_surface(ResourceKind::Surface, w, h, f, ms) : nullptr;
}
Surface* d3d_create_depth_stencil_surface(uint32_t w, uint32_t h, uint32_t f, uint32_t ms, const void*) {
  return g_backend ? g_backend->create_surface(ResourceKind::DepthSurface, w, h, f, ms) : nullptr;
}
Surface* d3d_get_back_buffer() { return g_backend ? g_backend->get_back_buffer() : nullptr; }
Surface* d3d_get_depth_stencil_surface() { return g_backend ? g_backend->get_depth_stencil_surface() : nullptr; }
void d3d_resource_release(Resource* r) {
  if (g_backend && r) g_backend->release(r);
}
void OnResourceDestroyed(const void* header) {
  if (g_backend && header) g_backend->resource_destroyed(header);
}
// Frees only memory the library itself gave the texture. The field is cleared at once, because a
// second call could otherwise free a block that has since been handed out again. The back end is
// told last.
void OnTextureDestroyed(TextureHeader* h) {
  if (h == nullptr) return;
  if (h->library_memory != 0) {
    gpu_physical_free(h->library_memory);
    h->library_memory = 0;
  }
  OnResourceDestroyed(h);
}
int32_t d3dx_create_texture_from_file(const char* path, uint32_t w, uint32_t h, uint32_t, uint32_t, uint32_t format,
                                      uint32_t, uint32_t, uint32_t, uint32_t, void*, void*, TextureHeader* out) {
  if (!g_backend || !path || !out) return -1;
  return g_backend->create_texture_from_file(path, w, h, format, out);
}

// Decodes an image into a new one-level texture; returns 0, or -1 after logging the reason. path
// and out must not be null: d3dx_create_texture_from_file checks them before it calls the back
// end.
int32_t texture_from_image_file(const char* path, uint32_t w, uint32_t h, uint32_t format, TextureHeader* out) {
  auto refuse = [path](const std::string& why) {
    if (auto* log = GetLoggerRaw(RegisterLogCategory("gpu")))
      log->error("d3dx_create_texture_from_file: {}: {}", path, why);
    return -1;
  };
  if (format != kFormatA8R8G8B8) return refuse("the loader does not write this texture format");
  DecodedImage image;
  std::string why;
  if (!image_decode_file(path, &image, &why)) return refuse(why);
  if (w == 0 || w == kSizeFromFile) w = image.width;
  if (h == 0 || h == kSizeFromFile) h = image.height;
  if (w > kImageMaxSide || h > kImageMaxSide) return refuse("the requested size is too large");
  // The old block goes only after the image and size were accepted, so an earlier refusal leaves
  // the texture usable. The field is cleared because the header fill below would carry the freed
  // address over.
  if (out->library_memory != 0) gpu_physical_free(out->library_memory);
  out->library_memory = 0;
  const uint32_t size = xg_set_texture_header(w, h, 1, 0, format, 0, 1, 0, 0, 0, out, nullptr, nullptr);
  const uint32_t memory = size ? gpu_physical_alloc(size, 4096, kProtectReadWrite) : 0;
  if (memory == 0) return refuse("no memory for the texture");
  out->library_memory = memory;
  xg_offset_resource_address(out, memory);
  // Fresh memory is zero: what the image does not cover stays transparent black.
  uint8_t* texels = gpu_pointer(memory);
  // The image is cropped or padded, never scaled: 64 by 64 pixels in a 128 by 32 texture fill 32
  // rows of 64 columns, and the right half stays zero. Source and target rows therefore step by
  // different widths.
  const uint32_t rows = std::min(h, image.height), columns = std::min(w, image.width);
  for (uint32_t y = 0; y < rows; ++y) {
    const uint8_t* s = &image.rgba[size_t(y) * image.width * 4];
    uint8_t* d = texels + size_t(y) * w * 4;
    for (uint32_t x = 0; x < columns; ++x, s += 4, d += 4) {
      // Reorders R, G, B, A bytes to the A, R, G, B order of the texture format: 10, 20, 30, 255
      // becomes 255, 10, 20, 30.
      d[0] = s[3];
      d[1] = s[0];
      d[2] = s[1];
      d[3] = s[2];
    }
  }
  return 0;
}

void* d3d_vertex_buffer_lock(BufferHeader* h, uint32_t o, uint32_t l, uint32_t f) {
  return g_backend && h ? g_backend->lock_buffer(h, o, l, f) : nullptr;
}
void* d3d_index_buffer_lock(BufferHeader* h, uint32_t o, uint32_t l, uint32_t f) {
  return g_backend && h ? g_backend->lock_buffer(h, o, l, f) : nullptr;
}
void d3d_vertex_buffer_unlock(BufferHeader* h) { if (g_backend && h) g_backend->unlock_buffer(h); }
void d3d_index_buffer_unlock(BufferHeader* h) { if (g_backend && h) g_backend->unlock_buffer(h); }
bool d3d_texture_lock_rect(TextureHeader* h, uint32_t level, LockedRect* out, const Rect* rect, uint32_t flags) {
  // Cleared first, so without a back end or a header the caller finds an empty result and not old
  // pointers.
  if (out) *out = LockedRect{};
  return g_backend && h && out && g_backend->lock_texture(h, level, out, rect, flags);
}
void d3d_texture_unlock(TextureHeader* h) { if (g_backend && h) g_backend->unlock_texture(h); }
void d3d_resource_wait_idle(const void* h) { if (g_backend && h) g_backend->resource_wait_idle(h); }

VertexDeclaration* d3d_create_vertex_declaration(const VertexElement* e) {
  return g_backend && e ? g_backend->create_vertex_declaration(e) : nullptr;
}
Shader* d3d_create_vertex_shader(std::span<const uint8_t> image) {
  return create_shader_checked(ResourceKind::VertexShader, image);
}
Shader* d3d_create_pixel_shader(std::span<const uint8_t> image) {
  return create_shader_checked(ResourceKind::PixelShader, image);
}
void d3d_bind_vertex_shader(Shader* vs, uint32_t f, VertexDeclaration* d, const uint32_t* s, Shader* ps) {
  if (g_backend) g_backend->bind_vertex_shader(vs, f, d, s, ps);
}
// With no back end or with either shader missing there is no pair to check, so the answer is true
// and log is not written.
bool shaders_linked(Shader* vs, VertexDeclaration* d, Shader* ps, std::string* log) {
  return !g_backend || !vs || !ps || g_backend->shaders_linked(vs, d, ps, log);
}
void d3d_store_state_word(VertexDeclaration* d) { if (g_backend) g_backend->set_declaration(d); }
// Slot a takes the pixel shader and slot b the vertex shader; the two share one type, so a mix-up
// would compile.
void d3d_set_shader_slot_a(Shader* ps) { if (g_backend) g_backend->set_pixel_shader(ps); }
void d3d_set_shader_slot_b(Shader* vs) { if (g_backend) g_backend->set_vertex_shader(vs); }
// The first argument of set_shader_constants picks the stage: false for vertex, true for pixel.
void d3d_set_vertex_shader_constants(uint32_t reg, const float* data, uint32_t n) {
  if (g_backend && data) g_backend->set_shader_constants(false, reg, data, n);
}
void d3d_set_pixel_shader_constants(uint32_t reg, const float* data, uint32_t n) {
  if (g_backend && data) g_backend->set_shader_constants(true, reg, data, n);
}

void d3d_set_render_state(uint32_t s, uint32_t v) { if (g_backend) g_backend->set_render_state(s, v); }
void d3d_set_cull_mode(uint32_t v) { if (g_backend) g_backend->set_cull_mode(v); }
void d3d_set_blend_control(uint32_t slot, uint32_t w) { if (g_backend) g_backend->set_blend_control(slot, w); }
void d3d_set_blend_factor(uint32_t argb) { if (g_backend) g_backend->set_blend_factor(argb); }
void d3d_set_depth_enable(uint32_t v) { if (g_backend) g_backend->set_depth(kZEnable, v); }
void d3d_set_z_write_enable(uint32_t v) { if (g_backend) g_backend->set_depth(kZWriteEnable, v); }
void d3d_set_z_func(uint32_t v) { if (g_backend) g_backend->set_depth(kZFunc, v); }
// The flag tells the back end which bias is meant: false for the constant one, true for the
// slope-scaled one.
void d3d_set_depth_bias(float v) { if (g_backend) g_backend->set_depth_bias(false, v); }
void d3d_set_slope_scale_depth_bias(float v) { if (g_backend) g_backend->set_depth_bias(true, v); }
void d3d_set_stencil_enable(uint32_t v) { if (g_backend) g_backend->set_stencil(kStencilEnable, v); }
void d3d_set_stencil_func(uint32_t v) { if (g_backend) g_backend->set_stencil(kStencilFunc, v); }
void d3d_set_stencil_pass(uint32_t v) { if (g_backend) g_backend->set_stencil(kStencilPass, v); }
void d3d_set_stencil_fail(uint32_t v) { if (g_backend) g_backend->set_stencil(kStencilFail, v); }
void d3d_set_stencil_zfail(uint32_t v) { if (g_backend) g_backend->set_stencil(kStencilZFail, v); }
void d3d_set_stencil_ref(uint32_t v) { if (g_backend) g_backend->set_stencil(kStencilRef, v); }
void d3d_set_stencil_mask(uint32_t v) { if (g_backend) g_backend->set_stencil(kStencilMask, v); }
void d3d_set_texture(uint32_t stage, TextureHeader* t) { if (g_backend) g_backend->set_texture(stage, t); }
void d3d_set_sampler_mag_filter(uint32_t s, uint32_t v) { if (g_backend) g_backend->set_sampler(s, kMagFilter, v); }
void d3d_set_sampler_min_filter(uint32_t s, uint32_t v) { if (g_backend) g_backend->set_sampler(s, kMinFilter, v); }
void d3d_set_sampler_mip_filter(uint32_t s, uint32_t v) { if (g_backend) g_backend->set_sampler(s, kMipFilter, v); }
void d3d_set_sampler_lod_bias(uint32_t s, float v) { if (g_backend) g_backend->set_sampler_lod_bias(s, v); }
void d3d_set_sampler_address_u(uint32_t s, uint32_t v) { if (g_backend) g_backend->set_sampler(s, kAddressU, v); }
void d3d_set_sampler_address_v(uint32_t s, uint32_t v) { if (g_backend) g_backend->set_sampler(s, kAddressV, v); }
void d3d_set_sampler_border_colour(uint32_t s, uint32_t v) {
  if (g_backend) g_backend->set_sampler(s, kBorderColour, v);
}

void d3d_set_render_target(uint32_t slot, Surface* s) { if (g_backend) g_backend->set_render_target(slot, s); }
void d3d_set_depth_stencil_surface(Surface* s) { if (g_backend) g_backend->set_depth_stencil_surface(s); }
// The unnamed count and rectangle arguments are not passed on; the back end sees only flags and
// clear values.
void d3d_device_clear(uint32_t, const Rect*, uint32_t flags, uint32_t argb, float depth, uint32_t stencil) {
  if (g_backend) g_backend->clear(flags, argb, depth, stencil);
}
void d3d_resolve(uint32_t, const Rect*, TextureHeader* dest) { if (g_backend) g_backend->resolve(dest); }
void d3d_set_stream_source(uint32_t s, BufferHeader* b, uint32_t o, uint32_t st) {
  if (g_backend) g_backend->set_stream_source(s, b, o, st);
}
void d3d_set_indices(BufferHeader* b) { if (g_backend) g_backend->set_indices(b); }
void d3d_draw_primitive(uint32_t t, uint32_t s, uint32_t c) { if (g_backend) g_backend->draw_primitive(t, s, c); }
void d3d_draw_indexed_primitive(uint32_t t, int32_t b, uint32_t s, uint32_t c) {
  if (g_backend) g_backend->draw_indexed_primitive(t, b, s, c);
}
// Returns null without a back end, so check the pointer before writing vertices; d3d_end_vertices
// closes what this opens.
void* d3d_begin_vertices(uint32_t t, uint32_t c, uint32_t s) {
  return g_backend ? g_backend->begin_vertices(t, c, s) : nullptr;
}
void d3d_end_vertices() { if (g_backend) g_backend->end_vertices(); }
void d3d_set_viewport_transform_enable(uint32_t on) { if (g_backend) g_backend->set_viewport_transform(on != 0); }
void d3d_set_option_word(uint32_t v) { if (g_backend) g_backend->set_mode_bit(v); }
void d3d_set_point_sprite_enable(uint32_t on) { if (g_backend) g_backend->set_point_sprite(on != 0); }
void d3d_set_point_size(float size) { if (g_backend) g_backend->set_point_size(size); }

// Without a back end the three fence calls agree: the fence is 0, blocking on it succeeds and it
// is never pending, so a loop that waits for it ends.
uint32_t d3d_insert_fence() { return g_backend ? g_backend->insert_fence() : 0; }
bool d3d_block_on_fence(uint32_t f) { return g_backend == nullptr || g_backend->block_on_fence(f); }
bool d3d_is_fence_pending(uint32_t f) { return g_backend != nullptr && g_backend->is_fence_pending(f); }
void d3d_block_until_idle() { if (g_backend) g_backend->block_until_idle(); }

}  // namespace kiln::gfx
