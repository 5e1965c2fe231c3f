// The console graphics library as the render layers call it: device and
// caps, resource headers and creation, locks, declarations, shaders,
// constants, states, blend control, samplers, depth, stencil, targets,
// clears, resolves, immediate rectangle draws, fences and present.
//
// The free functions are the library. They forward to the installed back end
// (GfxBackend); with none installed (before start-up or after teardown) they
// do nothing and creation gives null, so a late release is harmless.
// Resource headers (buffer, texture) are filled by shared code here; the
// memory they point at lives in one 32-bit GPU address window.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "kiln/gfx/constants.h"

namespace kiln::gfx {

struct Caps {
  uint32_t src_blend_caps = 0;
  uint32_t dest_blend_caps = 0;
  uint32_t raster_caps = 0;
};

struct VideoMode {
  uint32_t width = 1280;
  uint32_t height = 720;
  bool interlaced = false;
  bool widescreen = true;
  bool high_definition = true;
  float refresh_rate = 60.0f;
  uint32_t video_standard = 1;  // 1 NTSC, 3 PAL
};

struct PresentParams {
  uint32_t width = 1280;
  uint32_t height = 720;
  uint32_t format = kFormatA8R8G8B8;
  uint32_t buffer_count = 2;
  uint32_t depth_format = kFormatD24S8;
  uint32_t interval = 1;
};

// One element of a vertex declaration (12 bytes); the list ends with
// {kDeclStreamEnd, 0, kDeclTypeUnused}.
struct VertexElement {
  uint16_t stream = 0;
  uint16_t offset = 0;
  uint32_t type = 0;
  uint8_t method = 0;
  uint8_t usage = 0;
  uint8_t usage_index = 0;
  uint8_t reserved = 0;
};
static_assert(sizeof(VertexElement) == 12);

// 32-byte buffer header. `fetch` holds the GPU address with the buffer type
// in its two low bits.
struct BufferHeader {
  uint32_t common = 0;
  uint32_t fetch = 0;
  uint32_t length = 0;
  uint32_t format = 0;
  uint32_t usage = 0;
  uint32_t reserved[3] = {};
};
static_assert(sizeof(BufferHeader) == kBufferHeaderBytes);
constexpr uint32_t kFetchTypeVertex = 3;
constexpr uint32_t kFetchTypeIndex = 1;
inline uint32_t buffer_address(const BufferHeader& h) { return h.fetch & ~3u; }

// 52-byte texture header, zero-filled by its owner before set-up.
struct TextureHeader {
  uint32_t common = 0;
  uint32_t width = 0;
  uint32_t height = 0;
  uint32_t levels = 0;
  uint32_t format = 0;
  uint32_t address = 0;
  uint32_t data_size = 0;
  uint32_t library_memory = 0;  // memory the image loader took, freed with the header
  uint32_t reserved[5] = {};
};
static_assert(sizeof(TextureHeader) == kTextureHeaderBytes);

struct LockedRect {
  uint8_t* bits = nullptr;
  uint32_t pitch = 0;
};

struct Rect {
  int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

enum class ResourceKind : uint8_t {
  VertexBuffer,
  IndexBuffer,
  Surface,
  DepthSurface,
  Declaration,
  VertexShader,
  PixelShader,
};

// Library-owned objects carry a reference count; d3d_resource_release drops one.
struct Resource {
  explicit Resource(ResourceKind k) : kind(k) {}
  virtual ~Resource() = default;
  ResourceKind kind;
  uint32_t refs = 1;
};

struct GpuBuffer : Resource {
  using Resource::Resource;
  BufferHeader header;
  uint32_t memory = 0;
};

struct Surface : Resource {
  using Resource::Resource;
  uint32_t width = 0, height = 0, format = 0, multisample = 0;
};

struct VertexDeclaration : Resource {
  VertexDeclaration() : Resource(ResourceKind::Declaration) {}
  std::vector<VertexElement> elements;  // without the end marker
};

struct Shader : Resource {
  using Resource::Resource;
  std::vector<uint8_t> header;     // the leading part (header and constant table)
  std::vector<uint8_t> microcode;  // program body
};

// Which operation a test makes fail.
enum class GfxOp : uint8_t {
  CreateDevice,
  CreateVertexBuffer,
  CreateIndexBuffer,
  CreateRenderTarget,
  CreateDepthStencilSurface,
  GetBackBuffer,
  GetDepthStencilSurface,
  CreateTextureFromFile,
  CreateVertexDeclaration,
  CreateVertexShader,
  CreatePixelShader,
  LockBuffer,
  LockTexture,
  BeginVertices,
  BlockOnFence,
  Count,
};

// Back-end interface: one implementation per way of reaching a GPU.
class GfxBackend {
 public:
  virtual ~GfxBackend() = default;

  virtual bool create_device(const PresentParams& params) = 0;
  virtual void get_device_caps(Caps* out) = 0;
  virtual VideoMode video_mode() = 0;
  virtual void present() = 0;
  // True when the last present already waited for the display (a honoured
  // swap interval, or a presenter that took the frame at its own pace);
  // otherwise d3d_present waits for the display clock's next tick.
  virtual bool present_waited_for_display() const { return false; }

  virtual GpuBuffer* create_buffer(ResourceKind kind, uint32_t length, uint32_t usage, uint32_t format) = 0;
  virtual Surface* create_surface(ResourceKind kind, uint32_t w, uint32_t h, uint32_t fmt, uint32_t ms) = 0;
  virtual Surface* get_back_buffer() = 0;
  virtual Surface* get_depth_stencil_surface() = 0;
  virtual int32_t create_texture_from_file(const char* path, uint32_t w, uint32_t h, uint32_t format,
                                           TextureHeader* out) = 0;
  virtual void release(Resource* r) = 0;
  virtual void resource_destroyed(const void* header) = 0;

  virtual void* lock_buffer(BufferHeader* h, uint32_t offset, uint32_t length, uint32_t flags) = 0;
  virtual void unlock_buffer(BufferHeader* h) = 0;
  virtual bool lock_texture(TextureHeader* h, uint32_t level, LockedRect* out, const Rect* rect,
                            uint32_t flags) = 0;
  virtual void unlock_texture(TextureHeader* h) = 0;
  virtual void resource_wait_idle(const void* header) = 0;

  virtual VertexDeclaration* create_vertex_declaration(const VertexElement* elements) = 0;
  virtual Shader* create_shader(ResourceKind kind, std::span<const uint8_t> image) = 0;
  virtual void bind_vertex_shader(Shader* vs, uint32_t flags, VertexDeclaration* decl, const uint32_t* strides,
                                  Shader* ps) = 0;
  // Whether the pair bound with this declaration makes one program (the
  // driver's message in *log when not); back ends that link nothing say yes.
  virtual bool shaders_linked(Shader* vs, VertexDeclaration* decl, Shader* ps, std::string* log) { return true; }
  virtual void set_declaration(VertexDeclaration* decl) = 0;
  virtual void set_vertex_shader(Shader* vs) = 0;
  virtual void set_pixel_shader(Shader* ps) = 0;
  virtual void set_shader_constants(bool pixel, uint32_t reg, const float* data, uint32_t nregs) = 0;

  virtual void set_render_state(uint32_t state, uint32_t value) = 0;
  virtual void set_blend_control(uint32_t slot, uint32_t word) = 0;
  virtual void set_blend_factor(uint32_t argb) = 0;
  virtual void set_cull_mode(uint32_t value) = 0;
  virtual void set_depth(uint32_t which, uint32_t value) = 0;  // z enable/write/func
  virtual void set_depth_bias(bool slope, float value) = 0;
  virtual void set_stencil(uint32_t which, uint32_t value) = 0;
  virtual void set_texture(uint32_t stage, TextureHeader* tex) = 0;
  virtual void set_sampler(uint32_t stage, uint32_t which, uint32_t value) = 0;
  virtual void set_sampler_lod_bias(uint32_t stage, float bias) = 0;

  virtual void set_render_target(uint32_t slot, Surface* s) = 0;
  virtual void set_depth_stencil_surface(Surface* s) = 0;
  virtual void clear(uint32_t flags, uint32_t argb, float depth, uint32_t stencil) = 0;
  virtual void resolve(TextureHeader* dest) = 0;
  virtual void set_stream_source(uint32_t stream, BufferHeader* buf, uint32_t offset, uint32_t stride) = 0;
  virtual void set_indices(BufferHeader* buf) = 0;
  virtual void draw_primitive(uint32_t type, uint32_t start, uint32_t count) = 0;
  virtual void draw_indexed_primitive(uint32_t type, int32_t base, uint32_t start, uint32_t count) = 0;
  virtual void* begin_vertices(uint32_t type, uint32_t count, uint32_t stride) = 0;
  virtual void end_vertices() = 0;
  virtual void set_viewport_transform(bool on) = 0;
  virtual void set_mode_bit(uint32_t value) = 0;
  virtual void set_point_sprite(bool on) = 0;
  virtual void set_point_size(float size) = 0;

  virtual uint32_t insert_fence() = 0;
  virtual bool block_on_fence(uint32_t fence) = 0;
  virtual bool is_fence_pending(uint32_t fence) = 0;
  virtual void block_until_idle() = 0;
};

// Which sub-state set_depth / set_stencil / set_sampler change.
enum DepthState : uint32_t { kZEnable, kZWriteEnable, kZFunc };
enum StencilState : uint32_t { kStencilEnable, kStencilFunc, kStencilPass, kStencilFail, kStencilZFail, kStencilRef, kStencilMask };
enum SamplerState : uint32_t { kMagFilter, kMinFilter, kMipFilter, kAddressU, kAddressV, kBorderColour, kSamplerStates };

// Installs the back end the library forwards to (null: none, calls do nothing).
void set_backend(GfxBackend* backend);
GfxBackend* backend();

// --- GPU address window ---------------------------------------------------
// Physically contiguous memory in one 32-bit window; 0 is never an address.
uint32_t gpu_physical_alloc(uint32_t size, uint32_t alignment, uint32_t protection);
void gpu_physical_free(uint32_t address);
uint8_t* gpu_pointer(uint32_t address);           // null for 0 or outside the window
uint32_t gpu_physical_protection(uint32_t address);  // 0 when not a live block
uint32_t gpu_physical_live_blocks();
void gpu_physical_fail_next(uint32_t count);  // the next count allocations fail

// --- Headers (shared by every back end) -----------------------------------
void xg_set_vertex_buffer_header(uint32_t length, uint32_t usage, uint32_t pool, BufferHeader* header);
void xg_set_index_buffer_header(uint32_t length, uint32_t usage, uint32_t format, BufferHeader* header);
void xg_offset_resource_address(BufferHeader* header, uint32_t address);
void xg_offset_resource_address(TextureHeader* header, uint32_t address);
// A buffer of the kind in fresh write-combined physical memory, its header
// set (the format only for an index buffer); null for a zero length or when
// the memory runs out.
GpuBuffer* gpu_buffer_create(ResourceKind kind, uint32_t length, uint32_t usage, uint32_t format);
// Fills a texture header; returns the data size (sum over the levels).
uint32_t xg_set_texture_header(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, uint32_t format,
                               uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t e, TextureHeader* header,
                               uint32_t* base_size, uint32_t* mip_size);
uint32_t texture_format_bytes(uint32_t format);
uint32_t texture_level_offset(const TextureHeader& h, uint32_t level);
// Points `out` at a level of a texture's memory (or at a rectangle inside it);
// false for a missing level, no memory or a rectangle outside the level.
bool texture_lock_rect(const TextureHeader& h, uint32_t level, const Rect* rect, LockedRect* out);
uint32_t edram_tile_count(uint32_t width, uint32_t height, uint32_t format, uint32_t multisample);

// --- Device ------------------------------------------------------------------
bool d3d_create_device(uint32_t adapter, uint32_t device_type, void* window, uint32_t flags,
                       const PresentParams& params);
void d3d_get_device_caps(Caps* out);
void XGetVideoMode(VideoMode* out);
// Shows the frame. With the device's presentation interval 1 it returns at
// the display's next tick at the earliest (display_clock.h), unless the
// present_pacing flag is off.
void d3d_present();

// --- Resources -----------------------------------------------------------------
GpuBuffer* d3d_create_vertex_buffer(uint32_t length, uint32_t usage, uint32_t pool);
GpuBuffer* d3d_create_index_buffer(uint32_t length, uint32_t usage, uint32_t format, uint32_t pool);
Surface* d3d_create_render_target(uint32_t w, uint32_t h, uint32_t format, uint32_t multisample, const void* params);
Surface* d3d_create_depth_stencil_surface(uint32_t w, uint32_t h, uint32_t format, uint32_t multisample,
                                          const void* params);
Surface* d3d_get_back_buffer();
Surface* d3d_get_depth_stencil_surface();
void d3d_resource_release(Resource* r);
// The owner of a buffer or texture header is about to free it.
void OnResourceDestroyed(const void* header);
// The same for a texture header; also frees memory the image loader took.
void OnTextureDestroyed(TextureHeader* header);
// Loads a PNG or JPEG file into one level of `format` (only kFormatA8R8G8B8,
// stored [A, R, G, B]); negative for a file that cannot be read or decoded,
// with a log line saying why. A width or height of 0 or kSizeFromFile takes
// the image's; the image is placed unscaled at the top-left, cut off where the
// texture is smaller and transparent black where it is larger.
int32_t d3dx_create_texture_from_file(const char* path, uint32_t w, uint32_t h, uint32_t levels, uint32_t usage,
                                      uint32_t format, uint32_t pool, uint32_t filter, uint32_t mip_filter,
                                      uint32_t colour_key, void* info, void* palette, TextureHeader* out);
// The part of it the back ends share: decodes, sets the header up and fills
// memory the header owns (freed by OnTextureDestroyed).
int32_t texture_from_image_file(const char* path, uint32_t w, uint32_t h, uint32_t format, TextureHeader* out);

// --- CPU access ------------------------------------------------------------------
void* d3d_vertex_buffer_lock(BufferHeader* h, uint32_t offset, uint32_t length, uint32_t flags);
void* d3d_index_buffer_lock(BufferHeader* h, uint32_t offset, uint32_t length, uint32_t flags);
void d3d_vertex_buffer_unlock(BufferHeader* h);
void d3d_index_buffer_unlock(BufferHeader* h);
bool d3d_texture_lock_rect(TextureHeader* h, uint32_t level, LockedRect* out, const Rect* rect, uint32_t flags);
void d3d_texture_unlock(TextureHeader* h);
void d3d_resource_wait_idle(const void* header);

// --- Shaders -------------------------------------------------------------------
VertexDeclaration* d3d_create_vertex_declaration(const VertexElement* elements);
Shader* d3d_create_vertex_shader(std::span<const uint8_t> image);
Shader* d3d_create_pixel_shader(std::span<const uint8_t> image);
void d3d_bind_vertex_shader(Shader* vs, uint32_t flags, VertexDeclaration* decl, const uint32_t* strides, Shader* ps);
// After a bind: whether the back end made one program of the pair; false with
// the driver's message in *log when it could not link them.
bool shaders_linked(Shader* vs, VertexDeclaration* decl, Shader* ps, std::string* log);
void d3d_store_state_word(VertexDeclaration* decl);
void d3d_set_shader_slot_a(Shader* ps);
void d3d_set_shader_slot_b(Shader* vs);
void d3d_set_vertex_shader_constants(uint32_t reg, const float* data, uint32_t nregs);
void d3d_set_pixel_shader_constants(uint32_t reg, const float* data, uint32_t nregs);

// --- States, blend, depth, stencil, samplers ---------------------------------------
void d3d_set_render_state(uint32_t state, uint32_t value);
void d3d_set_cull_mode(uint32_t value);
void d3d_set_blend_control(uint32_t slot, uint32_t word);
void d3d_set_blend_factor(uint32_t argb);
void d3d_set_depth_enable(uint32_t v);
void d3d_set_z_write_enable(uint32_t v);
void d3d_set_z_func(uint32_t v);
void d3d_set_depth_bias(float v);
void d3d_set_slope_scale_depth_bias(float v);
void d3d_set_stencil_enable(uint32_t v);
void d3d_set_stencil_func(uint32_t v);
void d3d_set_stencil_pass(uint32_t v);
void d3d_set_stencil_fail(uint32_t v);
void d3d_set_stencil_zfail(uint32_t v);
void d3d_set_stencil_ref(uint32_t v);
void d3d_set_stencil_mask(uint32_t v);
void d3d_set_texture(uint32_t stage, TextureHeader* tex);
void d3d_set_sampler_mag_filter(uint32_t stage, uint32_t v);
void d3d_set_sampler_min_filter(uint32_t stage, uint32_t v);
void d3d_set_sampler_mip_filter(uint32_t stage, uint32_t v);
void d3d_set_sampler_lod_bias(uint32_t stage, float v);
void d3d_set_sampler_address_u(uint32_t stage, uint32_t v);
void d3d_set_sampler_address_v(uint32_t stage, uint32_t v);
void d3d_set_sampler_border_colour(uint32_t stage, uint32_t v);

// --- Targets, draws ----------------------------------------------------------------
void d3d_set_render_target(uint32_t slot, Surface* s);
void d3d_set_depth_stencil_surface(Surface* s);
void d3d_device_clear(uint32_t count, const Rect* rects, uint32_t flags, uint32_t argb, float depth, uint32_t stencil);
void d3d_resolve(uint32_t flags, const Rect* rect, TextureHeader* dest);
void d3d_set_stream_source(uint32_t stream, BufferHeader* buf, uint32_t offset, uint32_t stride);
void d3d_set_indices(BufferHeader* buf);
void d3d_draw_primitive(uint32_t type, uint32_t start, uint32_t count);
void d3d_draw_indexed_primitive(uint32_t type, int32_t base, uint32_t start, uint32_t count);
void* d3d_begin_vertices(uint32_t type, uint32_t count, uint32_t stride);
void d3d_end_vertices();
void d3d_set_viewport_transform_enable(uint32_t on);
void d3d_set_option_word(uint32_t value);
void d3d_set_point_sprite_enable(uint32_t on);
void d3d_set_point_size(float size);

// --- Synchronisation ------------------------------------------------------------------
uint32_t d3d_insert_fence();
// False when the wait gave up before the GPU passed the fence.
bool d3d_block_on_fence(uint32_t fence);
bool d3d_is_fence_pending(uint32_t fence);
void d3d_block_until_idle();

}  // namespace kiln::gfx
