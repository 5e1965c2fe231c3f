/*
 * Turns the vertices an immediate builder has gathered in memory into one device draw, and owns
 * the device objects that takes. Setup must succeed before quads can be drawn, since they depend
 * on an index buffer filled once there. A draw reads the builder's format flags, checks the stream
 * against them, and looks up a declaration and two shaders in caches that fill on demand. It then
 * copies the vertices into the frame's ring buffer and binds and draws from that copy. Release
 * gives back the index buffer, the cached objects and both memories.
 */
#include "render/immediate/imm_device.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "render/api/render_api.h"
#include "render/device/gpu_ring.h"
#include "render/device/shader_object.h"
#include "render/immediate/constants.h"
#include "render/shaders/built_in_shaders.h"
#include "render/shaders/shader_catalogue.h"

namespace vantor {
namespace gfx = kiln::gfx;
namespace ic = immediate_constants;

namespace {

// What a format is, with the packed form of an attribute winning over the
// float form.
struct Format {
  // Number of position components; declarations exist for 1 to 4, shader rows just for 2 and 3.
  uint32_t n;
  bool packed_normal, normal, packed_colour, colour, texcoord;
};

// The initialiser is positional and five of its values are bools, so a swapped pair would still
// compile; keep it in the order of the fields.
Format current_format(const ImmediateBuilder* b) {
  return {b->position_size, b->has_packed_normal != 0, b->has_normal != 0, b->has_packed_colour != 0,
          b->has_colour != 0, b->has_texcoord != 0};
}

// Lays the attributes out back to back in stream 0, in the fixed order position, normal, colour,
// texcoord. For three position components, a packed colour and a texcoord the offsets are 0, 12
// and 16, and the vertex takes 24 bytes.
std::vector<gfx::VertexElement> decl_elements(const Format& f) {
  std::vector<gfx::VertexElement> list;
  uint16_t offset = 0;
  auto add = [&](uint16_t size, uint32_t type, uint8_t usage) {
    gfx::VertexElement e;
    e.stream = 0;
    e.offset = offset;
    e.type = type;
    e.method = 0;
    e.usage = usage;
    e.usage_index = 0;
    list.push_back(e);
    offset = uint16_t(offset + size);
  };
  const bool known = f.n >= 1 && f.n <= 4;
  add(uint16_t(4 * f.n), known ? ic::kPositionTypes[f.n - 1] : ic::kPositionTypeNone, gfx::kUsagePosition);
  if (f.packed_normal)
    add(4, ic::kPackedNormalType, gfx::kUsageNormal);
  else if (f.normal)
    add(12, ic::kNormalType, gfx::kUsageNormal);
  if (f.packed_colour)
    add(4, ic::kPackedColourType, gfx::kUsageColour);
  else if (f.colour)
    add(16, ic::kColourType, gfx::kUsageColour);
  if (f.texcoord) add(8, ic::kTexcoordType, gfx::kUsageTexcoord);
  // The creating call gets a bare pointer without a count, so this end element is what marks where
  // the list stops.
  list.push_back(gfx::VertexElement{gfx::kDeclStreamEnd, 0, gfx::kDeclTypeUnused, 0, 0, 0, 0});
  return list;
}

// The program of a row's stage, from the catalogue's embedded source.
gfx::Shader* shader_from_row(int32_t row, ShaderStage stage) {
  // The error text is dropped; callers see a null shader as the one sign of failure.
  std::vector<uint8_t> blob;
  std::string error;
  if (!built_in_shader_blob(row, stage, &blob, &error)) return nullptr;
  return stage == ShaderStage::Vertex ? gfx::d3d_create_vertex_shader(blob) : gfx::d3d_create_pixel_shader(blob);
}

void cache_clear(ImmObjectCache* cache, void (*unbind)(gfx::Resource*)) {
  for (auto& [key, object] : *cache) {
    // Unbinding comes before the release, so that the device's current binding doesn't outlive the
    // object.
    unbind(object);
    if (object != nullptr) gfx::d3d_resource_release(object);
    object = nullptr;
  }
  cache->clear();
}

// Clearing the pointer makes a second call do nothing, which lets both a failed setup and the
// release call it freely.
void release_quad_index_buffer(ImmediateBuilder* b) {
  if (b->quad_index_buffer == nullptr) return;
  render_unbind_indices(&b->quad_index_buffer->header);
  gfx::d3d_resource_release(b->quad_index_buffer);
  b->quad_index_buffer = nullptr;
}

bool fill_quad_index_buffer(gfx::GpuBuffer* buffer, uint32_t length) {
  auto* p = static_cast<uint16_t*>(gfx::d3d_index_buffer_lock(&buffer->header, 0, 0, 0));
  if (p == nullptr) return false;
  // Never past the buffer, whatever its length.
  const uint32_t quads = std::min(ic::kQuadIndexQuads, length / 12);
  for (uint32_t k = 0; k < quads; ++k) {
    // Each quad owns four consecutive vertices and is split along the diagonal from its first to
    // its third. Quad 2 starts at vertex 8 and gives 8, 9, 10 and 8, 10, 11.
    const uint16_t v = uint16_t(4 * k);
    const uint16_t six[6] = {v, uint16_t(v + 1), uint16_t(v + 2), v, uint16_t(v + 2), uint16_t(v + 3)};
    std::memcpy(p + size_t(k) * 6, six, sizeof six);
  }
  gfx::d3d_index_buffer_unlock(&buffer->header);
  return true;
}

uint32_t setup_fail(ImmediateBuilder* b) {
  release_quad_index_buffer(b);
  b->vertex_memory.reset();
  b->index_memory.reset();
  b->setup_failed = 1;
  return 0;
}

}  // namespace

uint32_t imm_builder_device_setup(ImmediateBuilder* b) {
  b->setup_failed = 0;
  if (int32_t(b->vertex_capacity) > 0) {
    // The non-throwing form gives null on failure, so running out of memory takes the same
    // setup_fail path as a refused buffer. The bytes aren't initialised.
    b->vertex_memory.reset(new (std::nothrow) uint8_t[b->vertex_capacity]);
    if (b->vertex_memory == nullptr) return setup_fail(b);
  }
  if (int32_t(b->index_capacity) > 0) {
    b->index_memory.reset(new (std::nothrow) uint8_t[b->index_capacity]);
    if (b->index_memory == nullptr) return setup_fail(b);
  }
  // The index capacity is also this buffer's length in bytes. The pointer is stored in the builder
  // before filling, so setup_fail can release the buffer when the lock fails.
  b->quad_index_buffer = gfx::d3d_create_index_buffer(b->index_capacity, ic::kIndexUsage, ic::kIndexFormat,
                                                      ic::kIndexPool);
  if (b->quad_index_buffer == nullptr || !fill_quad_index_buffer(b->quad_index_buffer, b->index_capacity))
    return setup_fail(b);
  return 1;
}

bool imm_builder_setup_failed(const ImmediateBuilder* b) { return b->setup_failed != 0; }

void imm_builder_release(ImmediateBuilder* b) {
  release_quad_index_buffer(b);
  imm_pixel_shader_cache_clear(&b->pixel_shader_cache);
  imm_vertex_shader_cache_clear(&b->vertex_shader_cache);
  imm_decl_cache_clear(&b->decl_cache);
  b->vertex_memory.reset();
  b->index_memory.reset();
}

void imm_decl_cache_clear(ImmObjectCache* cache) {
  cache_clear(cache, [](gfx::Resource* r) { render_unbind_declaration(static_cast<gfx::VertexDeclaration*>(r)); });
}
void imm_vertex_shader_cache_clear(ImmObjectCache* cache) {
  cache_clear(cache, [](gfx::Resource* r) { render_unbind_vertex_shader(static_cast<gfx::Shader*>(r)); });
}
void imm_pixel_shader_cache_clear(ImmObjectCache* cache) {
  cache_clear(cache, [](gfx::Resource* r) { render_unbind_pixel_shader(static_cast<gfx::Shader*>(r)); });
}

// Packed and float attributes have separate bits, because they differ in size and type and so need
// different declarations. Sizes 1 to 4 fill the low two bits: three components, packed colour and
// texcoord give 2 + 16 + 64 = 82.
uint32_t imm_decl_key(uint32_t n, bool packed_normal, bool normal, bool packed_colour, bool colour, bool texcoord) {
  return (n - 1) | (packed_normal ? 4u : 0u) | (normal ? 8u : 0u) | (packed_colour ? 16u : 0u) |
         (colour ? 32u : 0u) | (texcoord ? 64u : 0u);
}

// Packed and float forms share a bit here, since the row is chosen without regard to packing. The
// format that gives declaration key 82 gives 2 + 8 + 16 = 26.
uint32_t imm_vertex_shader_key(uint32_t n, bool packed_normal, bool normal, bool packed_colour, bool colour,
                               bool texcoord) {
  return (n - 1) | ((packed_normal || normal) ? 4u : 0u) | ((packed_colour || colour) ? 8u : 0u) |
         (texcoord ? 16u : 0u);
}

// Position size is left out, so 2- and 3-component streams share one pixel shader entry.
uint32_t imm_pixel_shader_key(bool packed_normal, bool normal, bool packed_colour, bool colour, bool texcoord) {
  return ((packed_normal || normal) ? 4u : 0u) | ((packed_colour || colour) ? 8u : 0u) | (texcoord ? 16u : 0u);
}

// Rows run colour, texcoord, both, first for two components and then for three. Three components
// with both attributes give the first row plus 5. Normals, or a position alone, have no row.
int32_t imm_vertex_shader_row(uint32_t n, bool normal, bool colour, bool texcoord) {
  if (normal || (!colour && !texcoord) || (n != 2 && n != 3)) return -1;
  const int32_t kind = colour && texcoord ? 2 : texcoord ? 1 : 0;
  return kFirstImmediateShaderRow + (n == 3 ? 3 : 0) + kind;
}

// The pixel programs come from the first three rows for either position size.
int32_t imm_pixel_shader_row(bool normal, bool colour, bool texcoord) {
  if (normal || (!colour && !texcoord)) return -1;
  return kFirstImmediateShaderRow + (colour && texcoord ? 2 : texcoord ? 1 : 0);
}

gfx::VertexDeclaration* imm_vertex_decl_get(ImmObjectCache* cache, uint32_t n, bool packed_normal, bool normal,
                                            bool packed_colour, bool colour, bool texcoord) {
  const uint32_t key = imm_decl_key(n, packed_normal, normal, packed_colour, colour, texcoord);
  auto it = cache->find(key);
  if (it != cache->end()) return static_cast<gfx::VertexDeclaration*>(it->second);
  const std::vector<gfx::VertexElement> elements =
      decl_elements({n, packed_normal, normal, packed_colour, colour, texcoord});
  gfx::VertexDeclaration* decl = gfx::d3d_create_vertex_declaration(elements.data());
  // A declaration the device refused is asked for again next time.
  if (decl != nullptr) (*cache)[key] = decl;
  return decl;
}

gfx::Shader* imm_vertex_shader_get(ImmObjectCache* cache, uint32_t n, bool packed_normal, bool normal,
                                   bool packed_colour, bool colour, bool texcoord) {
  const uint32_t key = imm_vertex_shader_key(n, packed_normal, normal, packed_colour, colour, texcoord);
  auto it = cache->find(key);
  if (it != cache->end()) return static_cast<gfx::Shader*>(it->second);
  const int32_t row = imm_vertex_shader_row(n, packed_normal || normal, packed_colour || colour, texcoord);
  if (row < 0) return nullptr;
  gfx::Shader* shader = shader_from_row(row, ShaderStage::Vertex);
  // As with declarations, a failure isn't cached, so the next request tries again.
  if (shader != nullptr) (*cache)[key] = shader;
  return shader;
}

gfx::Shader* imm_pixel_shader_get(ImmObjectCache* cache, uint32_t, bool packed_normal, bool normal,
                                  bool packed_colour, bool colour, bool texcoord) {
  const uint32_t key = imm_pixel_shader_key(packed_normal, normal, packed_colour, colour, texcoord);
  auto it = cache->find(key);
  if (it != cache->end()) return static_cast<gfx::Shader*>(it->second);
  const int32_t row = imm_pixel_shader_row(packed_normal || normal, packed_colour || colour, texcoord);
  if (row < 0) return nullptr;
  gfx::Shader* shader = shader_from_row(row, ShaderStage::Pixel);
  if (shader != nullptr) (*cache)[key] = shader;
  return shader;
}

bool imm_builder_draw(ImmediateBuilder* b) {
  const Format f = current_format(b);
  const uint32_t stride = imm_vertex_size(b, f.n);
  // The product is taken in 64 bits so that a large count can't wrap round and match by chance.
  // Three vertices of 24 bytes must have emitted exactly 72.
  if (b->vertex_count == 0 || stride == 0 || b->vertex_memory == nullptr ||
      uint64_t(b->vertex_count) * stride != b->vertex_bytes)
    return false;
  uint32_t count = b->vertex_count;
  // Vertices that don't complete a primitive are dropped from the end: 7 become 6 for triangles
  // and 4 for quads. Quads beyond the index limit are dropped too.
  switch (b->primitive_type) {
    case ic::kLineList: count -= count % 2; break;
    case ic::kTriangleList: count -= count % 3; break;
    case ic::kQuads:
      count = std::min(count / 4, ic::kQuadIndexQuads) * 4;
      if (b->quad_index_buffer == nullptr) return false;
      break;
    default: return false;
  }
  if (count == 0) return false;
  gfx::VertexDeclaration* decl =
      imm_vertex_decl_get(&b->decl_cache, f.n, f.packed_normal, f.normal, f.packed_colour, f.colour, f.texcoord);
  gfx::Shader* vs =
      imm_vertex_shader_get(&b->vertex_shader_cache, f.n, f.packed_normal, f.normal, f.packed_colour, f.colour,
                            f.texcoord);
  gfx::Shader* ps =
      imm_pixel_shader_get(&b->pixel_shader_cache, f.n, f.packed_normal, f.normal, f.packed_colour, f.colour,
                           f.texcoord);
  // All three objects are checked before ring space is requested, so a format that can't be drawn
  // uses none.
  if (decl == nullptr || vs == nullptr || ps == nullptr) return false;
  const uint32_t bytes = count * stride;
  gfx::BufferHeader* vertices = gpu_ring_vertex_buffer(&gpu_frame_ring(), bytes);
  uint8_t* memory = vertices ? gfx::gpu_pointer(gfx::buffer_address(*vertices)) : nullptr;
  if (memory == nullptr) return false;
  // The draw reads the ring's copy, and the builder's own memory is left as it was.
  std::memcpy(memory, b->vertex_memory.get(), bytes);

  Mat44 transposed;
  // The transposed matrix goes to a local, leaving the builder's matrix unchanged, and fills four
  // vertex constant registers from register 0.
  matrix4_transpose(&transposed, f.n == 2 ? &b->screen_projection : &b->camera_matrix);
  gfx::d3d_set_vertex_shader_constants(0, &transposed.m[0][0], 4);
  render_bind_declaration(decl);
  render_bind_vertex_shader(vs);
  render_bind_pixel_shader(ps);
  // The program objects' bind cache no longer names what the device holds.
  current_shader_object = nullptr;
  current_shader_program = nullptr;
  render_set_stream_source(0, vertices, 0, stride);
  if (b->primitive_type == ic::kQuads) {
    render_set_indices(&b->quad_index_buffer->header);
    // Six indices for every four vertices: 8 vertices draw 12 indices, as a triangle list.
    gfx::d3d_draw_indexed_primitive(uint32_t(ic::kTriangleList), 0, 0, count / 4 * 6);
  } else {
    gfx::d3d_draw_primitive(uint32_t(b->primitive_type), 0, count);
  }
  return true;
}

}  // namespace vantor
