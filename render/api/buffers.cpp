/*
 * Creates, locks and frees the vertex and index buffers. A static buffer holds GPU memory from
 * creation to destruction, while a dynamic one has only a header until a lock takes memory for it
 * from the frame ring. Creation fills the fields, gets the memory and then joins the live list;
 * destruction leaves the list, unbinds, unlocks and frees in that order. Locking unbinds the
 * buffer first, so it has to be bound again before it is drawn.
 */
#include "render/api/buffers.h"

#include <algorithm>
#include <new>

#include "core/objects/vector_lists.h"
#include "platform/system/exit_table.h"
#include "render/api/constants.h"
#include "render/api/draws.h"
#include "render/device/gpu_heap.h"
#include "render/device/gpu_ring.h"

namespace vantor {
namespace gfx = kiln::gfx;
namespace ac = render_api_constants;

uint8_t drawing_hub_option_byte = 0;
uint8_t render_flag_byte = 1;
void render_flag_byte_set(uint8_t value) { render_flag_byte = value; }

namespace {
bool dynamic(uint32_t usage) { return (usage & ac::kUsageDynamic) != 0; }

// The graphics layer is told while the header still exists. The cleared pointer makes a later
// release return early.
void delete_header(gfx::BufferHeader** h) {
  gfx::OnResourceDestroyed(*h);
  delete *h;
  *h = nullptr;
}

// Fresh frame memory for a dynamic buffer of n bytes; false when the frame
// has none left.
bool take_frame_memory(gfx::BufferHeader* h, bool vertex, uint32_t n) {
  // The header is set anew for the n bytes of this lock, which may differ from the buffer's
  // length.
  if (vertex)
    gfx::xg_set_vertex_buffer_header(n, ac::kBufferHeaderDynamic, 0, h);
  else
    gfx::xg_set_index_buffer_header(n, ac::kBufferHeaderDynamic, gfx::kIndexFormat16, h);
  uint32_t address = gpu_ring_alloc(&gpu_frame_ring(), n);
  gfx::xg_offset_resource_address(h, address);
  return address != 0;
}
}  // namespace

namespace {
constinit FirstUseObject<std::vector<VertexBuffer*>> g_live_vertex_buffers{"live_vertex_buffers"};
constinit FirstUseObject<std::vector<IndexBuffer*>> g_live_index_buffers{"live_index_buffers"};
}  // namespace

std::vector<VertexBuffer*>& live_vertex_buffers() { return g_live_vertex_buffers.get(); }
std::vector<IndexBuffer*>& live_index_buffers() { return g_live_index_buffers.get(); }

namespace {
// Raised before use, so the first buffer gets 1. A creation that fails for want of memory uses up
// a number and also counts as destroyed.
uint32_t g_vertex_buffer_serial = 0;
uint32_t g_vertex_buffers_destroyed = 0;
}  // namespace

uint32_t vertex_buffer_destroy_count() { return g_vertex_buffers_destroyed; }

int vertex_buffer_alloc_memory(VertexBuffer* vb) {
  vb->resource = new (std::nothrow) gfx::BufferHeader();
  if (vb->resource == nullptr) return 0;
  bool dyn = dynamic(vb->usage);
  // A negative length is taken as 0.
  uint32_t length = uint32_t(std::max(0, vb->length));
  gfx::xg_set_vertex_buffer_header(length, dyn ? ac::kBufferHeaderDynamic : ac::kBufferHeaderStatic, 0,
                                   vb->resource);
  // A dynamic buffer is complete without memory; each lock brings its own.
  if (dyn) return 1;
  // The allocator takes the usage by pointer, so it gets a copy and the buffer's own value stays
  // as it was.
  uint32_t usage = vb->usage, address = 0;
  if (!gpu_resource_memory_alloc(ac::kAllocKindVertex, &usage, length, &address) || address == 0) {
    // Leaves resource null, so the destroy that follows in vertex_buffer_create finds no memory to
    // release.
    delete_header(&vb->resource);
    return 0;
  }
  gfx::xg_offset_resource_address(vb->resource, address);
  return 1;
}

// Works as vertex_buffer_alloc_memory does. The length is in bytes and indices are 16 bits wide,
// so 300 indices need a length of 600.
int index_buffer_alloc_memory(IndexBuffer* ib) {
  ib->resource = new (std::nothrow) gfx::BufferHeader();
  if (ib->resource == nullptr) return 0;
  bool dyn = dynamic(ib->usage);
  uint32_t length = uint32_t(std::max(0, ib->length));
  gfx::xg_set_index_buffer_header(length, dyn ? ac::kBufferHeaderDynamic : ac::kBufferHeaderStatic,
                                  gfx::kIndexFormat16, ib->resource);
  if (dyn) return 1;
  uint32_t usage = ib->usage, address = 0;
  if (!gpu_resource_memory_alloc(ac::kAllocKindIndex, &usage, length, &address) || address == 0) {
    delete_header(&ib->resource);
    return 0;
  }
  gfx::xg_offset_resource_address(ib->resource, address);
  return 1;
}

void vertex_buffer_release_memory(VertexBuffer* vb) {
  if (vb->resource == nullptr) return;
  // Stream 0 has to let go of the header before it is deleted.
  render_unbind_stream0(vb->resource);
  if (vb->locked) {
    gfx::d3d_vertex_buffer_unlock(vb->resource);
    vb->locked = 0;
  }
  uint32_t address = gfx::buffer_address(*vb->resource);
  // Only static memory goes back to the heap; a dynamic buffer's address lies in the frame ring.
  // The size freed is the current length, so length must not change between creation and release.
  if (!dynamic(vb->usage) && vb->length > 0 && address != 0) gpu_memory_free(uint32_t(vb->length), address);
  delete_header(&vb->resource);
}

void index_buffer_release_memory(IndexBuffer* ib) {
  if (ib->resource == nullptr) return;
  render_unbind_indices(ib->resource);
  // Unlocked first, as a vertex buffer is: the device must not keep a lock on
  // a header that is about to go.
  if (ib->locked) {
    gfx::d3d_index_buffer_unlock(ib->resource);
    ib->locked = 0;
  }
  uint32_t address = gfx::buffer_address(*ib->resource);
  if (!dynamic(ib->usage) && ib->length > 0 && address != 0) gpu_memory_free(uint32_t(ib->length), address);
  delete_header(&ib->resource);
}

VertexBuffer* vertex_buffer_create(int32_t length, uint32_t format, uint32_t usage) {
  auto* vb = new (std::nothrow) VertexBuffer();
  if (vb == nullptr) return nullptr;
  vertex_buffer_fields_init(vb, length, format, usage);
  vb->serial = ++g_vertex_buffer_serial;
  if (!vertex_buffer_alloc_memory(vb)) {
    // The buffer is not in the live list yet, but destroy still frees it and clears the pointer.
    vertex_buffer_destroy(&vb);
    return nullptr;
  }
  live_vertex_buffers().push_back(vb);
  return vb;
}

IndexBuffer* index_buffer_create(int32_t length, uint32_t usage) {
  auto* ib = new (std::nothrow) IndexBuffer();
  if (ib == nullptr) return nullptr;
  index_buffer_fields_init(ib, length, usage);
  if (!index_buffer_alloc_memory(ib)) {
    index_buffer_destroy(&ib);
    return nullptr;
  }
  live_index_buffers().push_back(ib);
  return ib;
}

// Takes the address of the caller's pointer in order to clear it, so a second call does nothing.
// Other copies of the pointer are not cleared.
void vertex_buffer_destroy(VertexBuffer** handle) {
  if (handle == nullptr || *handle == nullptr) return;
  list_remove_first(live_vertex_buffers(), *handle);
  ++g_vertex_buffers_destroyed;
  vertex_buffer_release_memory(*handle);
  delete *handle;
  *handle = nullptr;
}

void index_buffer_destroy(IndexBuffer** handle) {
  if (handle == nullptr || *handle == nullptr) return;
  list_remove_first(live_index_buffers(), *handle);
  index_buffer_release_memory(*handle);
  delete *handle;
  *handle = nullptr;
}

// The offset is ignored and the lock begins at the buffer's start. For a static buffer the size is
// ignored too.
void* vertex_buffer_lock(VertexBuffer* vb, int32_t, int32_t size) {
  if (vb == nullptr || vb->resource == nullptr) return nullptr;
  StreamCache& s = render_stream0_cache();
  if (vb->resource == s.resource && (s.resource != nullptr || s.offset != 0 || s.stride != 0))
    render_clear_stream0();
  uint32_t flags = 0;
  if (dynamic(vb->usage)) {
    // Size 0 means the whole buffer: with a length of 4096, size 0 takes 4096 bytes and size 256
    // takes 256. Each lock takes new memory, so the caller must write everything it will draw, not
    // just what changed.
    int32_t n = size != 0 ? size : vb->length;
    if (n <= 0 || !take_frame_memory(vb->resource, true, uint32_t(n))) return nullptr;
    // Nothing drawn earlier this frame reads the newly taken bytes, so the lock need not wait for
    // the GPU.
    flags = gfx::kLockNoOverwrite;
  }
  void* p = gfx::d3d_vertex_buffer_lock(vb->resource, 0, 0, flags);
  // Set only on success, so unlock passes on only what the device really locked.
  if (p != nullptr) vb->locked = 1;
  return p;
}

// Only a locked buffer reaches the device: it faults on a second unlock.
void vertex_buffer_unlock(VertexBuffer* vb) {
  if (vb == nullptr || vb->resource == nullptr || !vb->locked) return;
  gfx::d3d_vertex_buffer_unlock(vb->resource);
  vb->locked = 0;
}

// Follows the same steps as vertex_buffer_lock, with the index binding dropped whether or not this
// buffer holds it.
void* index_buffer_lock(IndexBuffer* ib, int32_t, int32_t size) {
  if (ib == nullptr || ib->resource == nullptr) return nullptr;
  render_unbind_indices(ib->resource);
  uint32_t flags = 0;
  if (dynamic(ib->usage)) {
    int32_t n = size != 0 ? size : ib->length;
    if (n <= 0 || !take_frame_memory(ib->resource, false, uint32_t(n))) return nullptr;
    flags = gfx::kLockNoOverwrite;
  }
  void* p = gfx::d3d_index_buffer_lock(ib->resource, 0, 0, flags);
  if (p != nullptr) ib->locked = 1;
  return p;
}

void index_buffer_unlock(IndexBuffer* ib) {
  if (ib == nullptr || ib->resource == nullptr || !ib->locked) return;
  gfx::d3d_index_buffer_unlock(ib->resource);
  ib->locked = 0;
}

// Returns 1 even when there was nothing to release.
int vertex_buffer_holder_release(VertexBuffer** handle) {
  vertex_buffer_destroy(handle);
  return 1;
}

// The old buffer goes before the new one is made, so the two never hold memory together and the
// contents are not carried over. The result is 1 in either case; a failed creation shows as a null
// ref->buffer.
int vertex_buffer_holder_recreate(VertexBufferRef* ref, int32_t length, uint32_t format, uint32_t usage) {
  ref->usage = usage;
  vertex_buffer_destroy(&ref->buffer);
  ref->buffer = vertex_buffer_create(length, format, usage);
  return 1;
}

uint8_t buffer_is_locked(const VertexBuffer* b) { return b->locked; }
uint8_t buffer_is_locked(const IndexBuffer* b) { return b->locked; }
// The reference must hold a buffer; an empty one is not checked for.
uint8_t vertex_buffer_ref_is_locked(const VertexBufferRef* ref) { return ref->buffer->locked; }

// Overwrites resource without releasing it, so this is for a buffer that holds no memory. The
// serial is left to vertex_buffer_create.
void vertex_buffer_fields_init(VertexBuffer* vb, int32_t length, uint32_t format, uint32_t usage) {
  vb->resource = nullptr;
  vb->locked = 0;
  vb->length = length;
  vb->format = format;
  vb->usage = usage;
}
void index_buffer_fields_init(IndexBuffer* ib, int32_t length, uint32_t usage) {
  ib->resource = nullptr;
  ib->locked = 0;
  ib->length = length;
  ib->usage = usage;
}
uint32_t render_query_zero() { return 0; }
void render_noop() {}

}  // namespace vantor
