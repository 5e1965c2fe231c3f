// Render objects: the drawable parts world objects make from their kind's
// part descriptions. Each is one coloured, textured quad drawn through the
// batch of its description's name: every part of one name shares a batch,
// whose vertex buffer the draw handler fills and draws with one call a
// frame. Objects are deleted by the render layer, never by their maker: the
// maker schedules them for removal and a pass handler flushes the list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "platform/maths/vector_math.h"
#include "render/api/buffers.h"

namespace vantor {

struct SceneView;
struct Texture;

// 48 bytes in the title's data: the name (its hash picks the batch, the
// batch's texture is the resource of that name), an offset the owner places
// the part by, the extents and the colour.
struct PartDescription {
  const char* resource_name = nullptr;
  float offset[3] = {};
  float scale[3] = {1.0f, 1.0f, 1.0f};  // the extents
  float colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  float param = 0.0f;
};
// The definition a render object is made from and bound to.
using RenderObjectDef = PartDescription;

// The quads of every live object of one name, written at the cursor while
// the draw handler has the buffer locked.
struct RenderBatch {
  Texture* resource = nullptr;  // null for an unnamed definition or a batch made by a lookup
  uint8_t* write_cursor = nullptr;
  VertexBufferRef buffer;  // render_objects_max quads of four 48-byte vertices
  uint32_t vertex_count = 0;
  uint32_t quad_count = 0;
};

// By the 31-hash of the name; entries are only added while the program
// runs, so a batch's address stays valid.
std::map<uint32_t, RenderBatch>& render_batch_table();
// Every batch gone, each resource's use given back (at exit; a batch's
// buffer goes first, with the render objects).
void render_batch_table_clear();
// The batch of the hash, inserted empty (no resource, no buffer) when absent.
RenderBatch* render_batch_get(uint32_t name_hash);
// A batch with its buffer and its named resource for every part description
// the loaded data knows (the named registry's kinds, then those the shared
// parameter block links to); names that have a batch already are skipped.
void render_batch_table_build();

struct RenderObject {
  RenderBatch* batch = nullptr;  // null while no named definition was bound
  float size[4] = {};            // the base extents
  float half_width = 0.0f;       // the current extents
  float half_height = 0.0f;
  float extent_spare[2] = {};
  Mat44 matrix = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
  float colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  const RenderObjectDef* part = nullptr;           // the default definition, given at creation
  uint32_t name_hash = 0;
  const RenderObjectDef* override_part = nullptr;  // the applied definition; null: the default is in force
  uint8_t removal_pending = 0;
  uint8_t hidden = 0;  // set by the owner
  uint8_t culled = 0;  // faces away from the camera
};

// The most render objects alive at once, and the quads of a batch's buffer.
extern uint32_t render_objects_max;

// Every field at its start, the definition stored and bound.
void render_object_init(RenderObject* object, const RenderObjectDef* def);
// Base extents (the extent constant times the definition's, w 1) and colour
// from the definition, and, when it is named, its hash and batch.
void render_object_bind_default_def(RenderObject* object, const RenderObjectDef* def);
// The definition applied (null: the default again): its colour and, when it
// is named, its hash, batch and the current extents scaled from the base.
void render_object_apply_def(RenderObject* object, const RenderObjectDef* def);

// A new object in the live list; null when the list is full or no memory.
RenderObject* render_object_create(const RenderObjectDef* def);
// Flags a listed object and queues it for deletion; others are not touched.
void render_object_schedule_removal(RenderObject* object);
// Deletes every queued object still listed (each once) and empties the queue.
void render_objects_flush_removals();
// Every object deleted, both lists emptied, and every batch's buffer
// released (the batches and their resources stay).
void render_objects_release_all();
// render_objects_release_all, then the owner's overlay buffer destroyed.
void render_objects_release_handler(SceneView* owner);

std::vector<RenderObject*>& render_object_live_list();
std::vector<RenderObject*>& render_object_pending_removals();
size_t render_objects_live_count();
size_t render_objects_pending_count();
// The start-up table's entry: both lists and the batch table built; at exit
// every render object, the batches' buffers and the scene view's overlay
// buffer are released and the table emptied.
void render_object_lists_init();

// Scene draw handler: every live object's quad into its batch, then one draw
// per batch in the order of the name hashes. 0 when nothing is live.
uint32_t render_objects_draw_handler(uint32_t argument);

}  // namespace vantor
