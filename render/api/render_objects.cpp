/*
 * Owns the live render objects and the batches they draw through, one batch for each name hash.
 * Objects only point at their batch, so the table must outlive them. render_batch_table_build
 * should run before named objects are made: binding a name inserts an empty batch when there is
 * none, and the build then skips that name. In a frame the draw handler opens the batches, lets
 * each object write its quad, closes them and draws them; removals wait in a queue until the
 * flush.
 */
#include "render/api/render_objects.h"

#include <algorithm>
#include <new>

#include "core/objects/hashes.h"
#include "platform/system/exit_table.h"
#include "render/api/constants.h"
#include "render/api/draws.h"
#include "render/api/scene_view.h"
#include "render/api/state_cache.h"
#include "render/api/textures.h"
#include "render/api/view_constants.h"
#include "render/camera/game_camera.h"
#include "render/camera/projection.h"
#include "render/device/shader_object.h"
#include "render/loader/resource_loader.h"
#include "render/math/render_math.h"
#include "render/play/play_source.h"
#include "render/resources/drawables.h"

namespace vantor {

namespace rac = render_api_constants;

// Batch buffers take their size from this when they are made, so raising it afterwards would let
// more objects live than an existing buffer has room for.
uint32_t render_objects_max = rac::kRenderObjectsMax;

namespace {
// Built by the title's start-up table (or at first use); the thunks free
// the storage only, the start-up row's own thunk releases the objects.
constinit FirstUseObject<std::vector<RenderObject*>> g_live{"render_object_live_list"};
constinit FirstUseObject<std::vector<RenderObject*>> g_pending{"render_object_pending_removals"};
constinit FirstUseObject<std::map<uint32_t, RenderBatch>> g_batches{"render_batch_table"};

void copy_colour(float out[4], const float in[4]) {
  for (int i = 0; i < 4; ++i) out[i] = in[i];
}

// The batch of a definition's name, made with its buffer and resource when
// the name has none yet; an existing batch is left as it is.
void batch_for_name(const char* name) {
  // Unnamed definitions share the batch of hash 0, which gets a buffer but no resource.
  const uint32_t hash = name ? string_hash31(name) : 0u;
  auto& table = render_batch_table();
  // Tested with count because render_batch_get would insert the entry and hide whether it was new.
  if (table.count(hash) != 0) return;
  RenderBatch* batch = render_batch_get(hash);
  (void)vertex_buffer_holder_recreate(&batch->buffer, int32_t(render_objects_max * rac::kRenderObjectQuadBytes),
                                      rac::kRenderObjectVertexFormat, rac::kUsageDefaultRef);
  batch->vertex_count = 0;
  batch->quad_count = 0;
  batch->write_cursor = nullptr;
  if (name != nullptr) {
    ResourceLoader* loader = resource_loader_get();
    batch->resource = loader != nullptr ? resource_request(loader, name, 0) : nullptr;
  }
}

void render_object_lists_exit() {
  // Objects go first: they hold pointers into the batch table, which the next step empties.
  render_objects_release_handler(scene_view_existing());
  if (g_batches.peek() != nullptr) render_batch_table_clear();
}
}  // namespace

std::vector<RenderObject*>& render_object_live_list() { return g_live.get(); }
std::vector<RenderObject*>& render_object_pending_removals() { return g_pending.get(); }
std::map<uint32_t, RenderBatch>& render_batch_table() { return g_batches.get(); }

void render_object_lists_init() {
  (void)render_batch_table();
  (void)render_object_live_list();
  (void)render_object_pending_removals();
  exit_thunk_register(&render_object_lists_exit, "render_objects_release");
}

RenderBatch* render_batch_get(uint32_t name_hash) {
  // Inserting into a std::map does not move its other nodes, which lets objects keep the returned
  // pointer for as long as the table is not cleared.
  auto [it, added] = render_batch_table().try_emplace(name_hash);
  if (added) vertex_holder_init(&it->second);
  return &it->second;
}

void render_batch_table_clear() {
  auto& table = render_batch_table();
  for (auto& [hash, batch] : table) {
    (void)vertex_buffer_holder_release(&batch.buffer.buffer);
    if (batch.resource != nullptr) texture_release(&batch.resource);
  }
  table.clear();
}

void render_batch_table_build() {
  RenderPlaySource& source = render_play_source();
  std::vector<const RenderObjectDef*> defs;
  source.registry_part_descriptions(&defs);
  for (const RenderObjectDef* def : defs)
    if (def != nullptr) batch_for_name(def->resource_name);
  std::vector<const RenderObjectDef*> linked;
  source.shared_part_descriptions(&linked);
  for (const RenderObjectDef* def : linked)
    if (def != nullptr) batch_for_name(def->resource_name);
}

void render_object_init(RenderObject* object, const RenderObjectDef* def) {
  *object = RenderObject{};
  object->part = def;
  render_object_bind_default_def(object, def);
}

void render_object_bind_default_def(RenderObject* object, const RenderObjectDef* def) {
  object->part = def;
  // Without a definition the object keeps its colour, extents and batch as they were; straight
  // after render_object_init that means the defaults and no batch.
  if (def == nullptr) return;
  const float k = rac::kExtentConstant;
  object->size[0] = k * def->scale[0];
  object->size[1] = k * def->scale[1];
  object->size[2] = k * def->scale[2];
  object->size[3] = 1.0f;
  copy_colour(object->colour, def->colour);
  if (def->resource_name == nullptr) return;
  object->name_hash = string_hash31(def->resource_name);
  object->batch = render_batch_get(object->name_hash);
}

void render_object_apply_def(RenderObject* object, const RenderObjectDef* def) {
  object->override_part = def;
  // Null falls back to the definition given at creation, while override_part itself stays null to
  // record that no override is in force.
  const RenderObjectDef* e = def != nullptr ? def : object->part;
  if (e == nullptr) return;
  copy_colour(object->colour, e->colour);
  // An unnamed definition changes the colour alone: hash, batch and current extents stay those of
  // the definition before it.
  if (e->resource_name == nullptr) return;
  object->name_hash = string_hash31(e->resource_name);
  object->batch = render_batch_get(object->name_hash);
  // The base extents already carry the default definition's scale, so the two scales multiply.
  // With extent constant k, a default scale of 2 and an applied scale of 3 give 2k x 3 = 6k; going
  // back to the default gives 2k x 2 = 4k.
  object->half_width = object->size[0] * e->scale[0];
  object->half_height = object->size[1] * e->scale[1];
}

RenderObject* render_object_create(const RenderObjectDef* def) {
  auto& live = render_object_live_list();
  // The same limit sizes each batch's buffer, so even when every live object shares one name their
  // quads fit.
  if (live.size() >= size_t(render_objects_max)) return nullptr;
  auto* object = new (std::nothrow) RenderObject;
  if (object == nullptr) return nullptr;
  render_object_init(object, def);
  live.push_back(object);
  return object;
}

void render_object_schedule_removal(RenderObject* object) {
  auto& live = render_object_live_list();
  // Pointer values only: an object no longer listed is not read.
  if (std::find(live.begin(), live.end(), object) == live.end()) return;
  // The object stays in the live list, and its memory stays valid, until
  // render_objects_flush_removals runs. Scheduling it again queues the pointer a second time.
  object->removal_pending = 1;
  render_object_pending_removals().push_back(object);
}

void render_objects_flush_removals() {
  auto& live = render_object_live_list();
  auto& pending = render_object_pending_removals();
  for (RenderObject* object : pending) {
    // The search compares addresses without reading the object, which a repeated queue entry may
    // already have had deleted.
    auto it = std::find(live.begin(), live.end(), object);
    // Scheduled twice, or already released: deleted once.
    if (it == live.end()) continue;
    live.erase(it);
    delete object;
  }
  pending.clear();
}

void render_objects_release_all() {
  auto& live = render_object_live_list();
  // Queued removals are pointers to these same objects, so the queue is emptied below without
  // deleting anything through it.
  for (RenderObject* object : live) delete object;
  live.clear();
  render_object_pending_removals().clear();
  for (auto& [hash, batch] : render_batch_table()) {
    if (vertex_buffer_ref_get(&batch.buffer) == nullptr) continue;
    (void)vertex_buffer_holder_release(&batch.buffer.buffer);
    // The cursor pointed into the buffer just released, and the counts described quads that went
    // with it.
    batch.write_cursor = nullptr;
    batch.vertex_count = 0;
    batch.quad_count = 0;
  }
}

void render_objects_release_handler(SceneView* owner) {
  render_objects_release_all();
  if (owner != nullptr) vertex_buffer_destroy(&owner->overlay_buffer);
}

size_t render_objects_live_count() { return render_object_live_list().size(); }
size_t render_objects_pending_count() { return render_object_pending_removals().size(); }

uint32_t render_objects_draw_handler(uint32_t) {
  auto& live = render_object_live_list();
  if (live.empty()) return 0;
  auto& table = render_batch_table();
  // Every batch is opened before the first quad is emitted, because the live list is not sorted by
  // name and the next object may write to any of them.
  for (auto& [hash, batch] : table) sprite_batch_begin(&batch);
  // An emission may change the list: its length is read every time.
  for (size_t i = 0; i < live.size(); ++i) drawable_emit_quad(live[i]);
  for (auto& [hash, batch] : table) sprite_batch_end(&batch);
  shader_object_bind(&built_in_shader_objects()[rac::kRenderObjectShader], 1, 1, 1);
  // Must precede the copy below, which reads camera_view_matrix.
  camera_update(0, 1);
  // The camera's orientation (its world-to-view rows) with no translation;
  // the vertex program turns each corner by the upload, facing the camera.
  Mat44 m;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) m.m[r][c] = camera_view_matrix.m[r][c];
  m.m[3][0] = m.m[3][1] = m.m[3][2] = 0.0f;
  m.m[3][3] = 1.0f;
  Mat44 r;
  // The inverse of a pure rotation is its transpose, so the transpose that follows brings back the
  // rows of m. Clearing the translation above keeps the camera's position out of the upload.
  matrix_invert_rigid(&r, &m);
  Mat44 t;
  matrix4_transpose(&t, &r);
  shader_constants_set(0, rac::kRenderObjectFacingHandle, &t.m[0][0], 16);
  render_set_cull_mode(0);
  for (auto& [hash, batch] : table) {
    render_set_texture(0, batch.resource);
    render_set_filter_mode(0, rac::kRenderObjectFilterMode);
    render_set_depth_mode(rac::kRenderObjectDepthMode);
    render_set_blend_mode(0, rac::kRenderObjectBlendMode, nullptr);
    draw_quads(vertex_buffer_ref_get(&batch.buffer), int32_t(sizeof(SpriteVertex)), int32_t(batch.vertex_count), 0);
  }
  // Leaves no batch's texture bound in slot 0 for whatever draws next.
  render_set_texture(0, nullptr);
  return 1;
}

}  // namespace vantor
