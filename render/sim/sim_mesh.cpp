/*
 * Builds, updates and tears down simulated meshes. sim_mesh_build fills the elements from a
 * definition, counts their nodes and links and sizes two rings of vertex buffers from these
 * counts, ring a for nodes and ring b for links. sim_geometry_update then locks one buffer of each
 * ring and has the geometry written inline or by the worker. buffers_locked marks a pair in use: a
 * job that holds one must be finished before nodes, elements or rings go away.
 */
#include "render/sim/sim_mesh.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "data/formats/data_arena.h"
#include "render/api/buffers.h"
#include "core/bases/shaped_kind.h"
#include "render/api/scene_setup.h"
#include "render/camera/projection.h"
#include "render/sim/sim_constants.h"
#include "render/sim/sim_generate.h"
#include "render/sim/sim_worker.h"

namespace vantor {

namespace sc = sim_constants;

SimMesh sim_job_mesh;
SimMesh sim_mesh_scene;
SimMesh sim_mesh_third;
// Holds the meshes made by sim_mesh_create; sim_object_destroy acts on these alone.
std::vector<SimMesh*> sim_mesh_list;
uint8_t sim_layout64_allowed = sc::kLayout64Allowed;

namespace {

// size must be the one the ring was made with. The pointer is nulled through the reference, so a
// second call does nothing.
void destroy_ring(VertexBuffer**& ring, int32_t size) {
  if (!ring) return;
  for (int32_t i = 0; i < size; ++i) vertex_buffer_destroy(&ring[i]);
  delete[] ring;
  ring = nullptr;
}

// A ring of size buffers of bytes each; false (ring kept for the release)
// when a buffer could not be made.
bool create_ring(VertexBuffer**& ring, int32_t size, int32_t bytes, uint32_t format, uint32_t usage) {
  // The trailing parentheses null all slots, so a ring abandoned halfway can still be released.
  ring = new VertexBuffer*[size_t(size)]();
  for (int32_t i = 0; i < size; ++i) {
    ring[i] = vertex_buffer_create(bytes, format, usage);
    if (!ring[i]) return false;
  }
  return true;
}

bool resource_resolves(const SimMeshDef* definition) {
  return definition && definition->resource && data_handle_resolve(definition->resource->handle) != nullptr;
}

// u x k - 1.0 as one fused step in double precision, rounded to single.
float signed_draw(RandomMt19937* g) {
  return float(std::fma(double(mt19937_next(g)), double(sc::kSignedDrawFactor), -1.0));
}

// Box jitter, the radius's direction and the camera line, in that order.
void centre_move(Vec4* c, const SimMeshDef* d, RandomMt19937* g) {
  const float jitter = d->centre_jitter;
  // A jitter other than 0 replaces the centre the description came with; 0 keeps that centre and
  // takes no draws.
  if (jitter != 0.0f) {
    const float r1 = signed_draw(g), r2 = signed_draw(g), r3 = signed_draw(g);
    *c = Vec4{jitter * r3, jitter * r2, jitter * r1, 0.0f};
  }
  // These three draws are taken even when the radius is 0, so the radius does not shift the draws
  // that follow.
  float s1 = signed_draw(g), s2 = signed_draw(g), s3 = signed_draw(g);
  const float length = std::sqrt(std::fma(s1, s1, s3 * s3 + s2 * s2));
  if (length > sc::kNormaliseEpsilon) {
    const float inv = 1.0f / length;
    s1 *= inv;
    s2 *= inv;
    s3 *= inv;
  }
  // Pushes the centre along the drawn direction: from (5, 0, 0) with radius 2 and direction (1, 0,
  // 0) it lands on (7, 0, 0).
  const float r = d->centre_radius;
  c->z += s1 * r;
  c->y += s2 * r;
  c->x += s3 * r;
  c->w += 0.0f * r;
  // Moves the centre onto the camera's view axis, at the distance vec4_normalize returns for the
  // vector between camera and centre.
  if (sc::kBuildCameraLineA && sc::kBuildCameraLineB) {
    const float* p = camera_world_matrix.m[3];
    const float* v = camera_world_matrix.m[2];
    Vec4 to{p[0] - c->x, p[1] - c->y, p[2] - c->z, 0.0f};
    const float t = vec4_normalize(&to);
    *c = Vec4{p[0] + v[0] * t, p[1] + v[1] * t, p[2] + v[2] * t, 0.0f * t};
  }
}

}  // namespace

SimMesh::SimMesh() { sim_mesh_construct(this); }
SimMesh::~SimMesh() { sim_mesh_static_destroy(this); }

// Overwrites the fields without releasing anything, so it is for a mesh that owns nothing yet.
void sim_mesh_construct(SimMesh* m) {
  m->elements = nullptr;
  m->element_count = 0;
  m->element_capacity = 0;
  m->definition = nullptr;
  m->job_on_worker = 0;
  m->buffers_locked = 0;
  // -1 means that no pair has been started; the first sim_geometry_update that gets past its
  // checks sets both indices to 0.
  m->write_index = -1;
  m->ready_index = -1;
  m->ring_size = 0;
  m->ring_a = nullptr;
  m->ring_b = nullptr;
  m->write_a48 = m->write_b48 = m->write_a64 = m->write_b64 = nullptr;
  m->write_a_end = m->write_b_end = nullptr;
  m->quad_count_a = 0;
  m->item_count_b = 0;
  mat44_identity(&m->world_matrix);
  m->scale = Vec4{1.0f, 1.0f, 1.0f, 1.0f};
  m->scale2 = Vec4{1.0f, 1.0f, 1.0f, 1.0f};
  m->enabled = 1;
  m->enabled2 = 1;
  m->elements_held = 0;
  m->layout = 0;
  m->worker = nullptr;
}

void sim_mesh_def_construct(SimMeshDef* d) {
  *d = SimMeshDef{};
  d->object_count = sc::kDefObjectCount;
  d->centre_radius = sc::kDefCentreRadius;
  d->centre_jitter = sc::kDefCentreJitter;
  d->half_extents[0] = sc::kDefHalfExtentX;
  d->half_extents[1] = sc::kDefHalfExtentY;
  d->half_extents[2] = sc::kDefHalfExtentZ;
  d->half_extents[3] = 0.0f;
}

void sim_mesh_unlock_pair(SimMesh* m, int32_t index) {
  // A mesh may have only one of the two rings: only the rings it has count.
  // After an inline update the pair is unlocked already; the unlock skips it.
  if (m->ring_a) vertex_buffer_unlock(m->ring_a[index]);
  if (m->ring_b) vertex_buffer_unlock(m->ring_b[index]);
}

// Finishes the job still running, locks the pair at write_index, sets the write pointers and then
// updates inline or hands the mesh to the worker.
void sim_geometry_update(SimMesh* m, uint8_t force, float dt) {
  if (!m->definition) return;
  if (!m->enabled && !m->enabled2 && !force) return;
  // A single-buffer mesh is written when forced, as sim_mesh_build does once, and keeps that
  // geometry afterwards.
  if (m->definition->single_buffer && !force) return;
  if (m->ring_size == 0) return;
  const bool on_worker = m->worker != nullptr && sim_worker_enabled != 0;
  if (m->write_index < 0) {
    m->write_index = 0;
    m->ready_index = 0;
    // The inner call hands over a job that this call then finishes before
    // handing over the next: a finished pair exists before the first draw.
    if (on_worker) sim_geometry_update(m, force, dt);
  }
  // Must come before the locks below: the earlier job still writes through the pointers that are
  // about to be replaced.
  if (m->job_on_worker && m->buffers_locked) sim_job_finish(m);
  if (on_worker) {
    m->job_on_worker = 1;
    phase_gate_wait_arrivals(m->worker->gate);
  } else {
    m->job_on_worker = 0;
  }

  const int32_t w = m->write_index;
  void* a = m->ring_a ? vertex_buffer_lock(m->ring_a[w], 0, 0) : nullptr;
  void* b = m->ring_b ? vertex_buffer_lock(m->ring_b[w], 0, 0) : nullptr;
  // A ring the mesh does not have counts as locked; one it has must have given a pointer.
  const bool locked = (!m->ring_a || a) && (!m->ring_b || b);
  // Both locks or none: the one that succeeded is undone. buffers_locked is not set on this path,
  // so no later call waits for a job that was not started.
  if (!locked) {
    if (a) vertex_buffer_unlock(m->ring_a[w]);
    if (b) vertex_buffer_unlock(m->ring_b[w]);
    m->job_on_worker = 0;
    return;
  }
  const int32_t stride = int32_t(m->layout == 1 ? sc::kVertexSize64 : sc::kVertexSize48);
  // One past the last byte the stream may take. The count is widened first so that the product
  // does not overflow 32 bits.
  m->write_a_end = a ? static_cast<uint8_t*>(a) + int64_t(m->quad_count_a) * sc::kVerticesPerPoint * stride : nullptr;
  m->write_b_end = b ? static_cast<uint8_t*>(b) + int64_t(m->item_count_b) * sc::kVerticesPerLink * stride : nullptr;
  // One layout's pointers are set and the other's nulled, so none stays behind from an earlier
  // lock.
  if (m->layout == 1) {
    m->write_a64 = a;
    m->write_b64 = b;
    m->write_a48 = m->write_b48 = nullptr;
  } else {
    m->write_a48 = a;
    m->write_b48 = b;
    m->write_a64 = m->write_b64 = nullptr;
  }
  // Set before the update starts, because the release and clear paths test this flag to learn
  // whether a job must be finished.
  m->buffers_locked = 1;
  if (!m->job_on_worker) {
    sim_update_inline(m, dt);
    sim_mesh_unlock_pair(m, w);
    return;
  }
  sim_job_hand_over(m, dt);
}

// Needs the final node and link counts, and rings already released, since create_ring overwrites
// the pointers. A mesh with neither nodes nor links gets no rings, and with ring_size 0 its
// updates return early.
void sim_mesh_create_buffers(SimMesh* m) {
  if (m->quad_count_a == 0 && m->item_count_b == 0) return;
  // Chosen before the sizes, as stride and format follow from it. Without a definition whose
  // resource resolves, the layout is 0.
  m->layout = sim_layout64_allowed && resource_resolves(m->definition) ? 1 : 0;
  // A mesh that is written once needs one buffer; the others get two.
  m->ring_size = m->definition && m->definition->single_buffer ? 1 : 2;
  const int32_t v = int32_t(m->layout == 1 ? sc::kVertexSize64 : sc::kVertexSize48);
  const uint32_t format = m->layout == 1 ? sc::kVertexFormat64 : sc::kVertexFormat48;
  const uint32_t usage = m->ring_size == 2 ? sc::kUsageRingOfTwo : sc::kUsageRingOfOne;
  // A stream with no content keeps a null ring, which the lock and unlock code accepts.
  if (m->quad_count_a != 0 &&
      !create_ring(m->ring_a, m->ring_size, m->quad_count_a * sc::kVerticesPerPoint * v, format, usage)) {
    // Releases both rings, so that a mesh does not stay with one stream built and the other
    // missing.
    sim_mesh_release_buffers(m);
    return;
  }
  if (m->item_count_b != 0 &&
      !create_ring(m->ring_b, m->ring_size, m->item_count_b * sc::kVerticesPerLink * v, format, usage)) {
    sim_mesh_release_buffers(m);
    return;
  }
  m->write_index = -1;
  m->ready_index = -1;
}

void sim_mesh_release_buffers(SimMesh* m) {
  // A job still holding a pair ends first: a lock left standing would be
  // finished later against rings made anew, or none.
  if (m->buffers_locked) sim_job_finish(m);
  // A ring left half made by a failed creation has null slots; destroy
  // ignores them.
  destroy_ring(m->ring_a, m->ring_size);
  destroy_ring(m->ring_b, m->ring_size);
  // Zeroed after both rings are gone, since destroy_ring needs the size to reach the buffers.
  m->ring_size = 0;
  m->write_index = -1;
  m->ready_index = -1;
}

void sim_mesh_def_release(SimMesh* m) {
  if (!m->definition) return;
  // Releases the list of descriptions; sim_element_generate has handed the descriptions themselves
  // to the elements.
  pow2_array_release(&m->definition->descs);
  delete m->definition;
  m->definition = nullptr;
}

void sim_mesh_delete_nodes(SimMesh* m) {
  for (int32_t i = 0; i < m->element_count; ++i) {
    SimElement& e = m->elements[i];
    for (int32_t k = 0; k < e.nodes.count; ++k) {
      sim_node_destruct(e.nodes.data[k]);
      delete e.nodes.data[k];
      e.nodes.data[k] = nullptr;
    }
    e.nodes.count = 0;
    // Links point at the nodes just deleted, so they are dropped in the same step.
    e.links.count = 0;
  }
}

void sim_mesh_clear(SimMesh* m) {
  // Comes first, because the worker may still be reading the nodes deleted next.
  if (m->worker && m->buffers_locked) sim_job_finish(m);
  sim_mesh_delete_nodes(m);
  // Zeroed after the deletion, which loops up to this count. The element block itself stays and
  // can be reused by the next build.
  m->element_count = 0;
  m->item_count_b = 0;
  m->quad_count_a = 0;
  sim_mesh_release_buffers(m);
  sim_mesh_def_release(m);
}

uint8_t sim_job_pending() { return sim_job_mesh.buffers_locked; }

// A missing ring does not make the mesh unready; a null buffer in a ring it has does.
uint32_t sim_mesh_buffers_ready(const SimMesh* m) {
  if (m->ring_size <= 0) return 0;
  if (m->ring_a)
    for (int32_t i = 0; i < m->ring_size; ++i)
      if (!m->ring_a[i]) return 0;
  if (!m->ring_b) return 1;
  for (int32_t i = 0; i < m->ring_size; ++i)
    if (!m->ring_b[i]) return 0;
  return 1;
}

// Takes the definition over and returns 1. An empty one gives 0 and leaves both the mesh and the
// definition untouched.
int32_t sim_mesh_build(SimMesh* m, SimMeshDef* d) {
  if (d->descs.count == 0) return 0;
  // d must not be the definition the mesh already holds, because that one is deleted here.
  sim_mesh_def_release(m);
  if (m->element_count > 0) sim_mesh_clear(m);
  m->definition = d;
  m->item_count_b = 0;
  m->quad_count_a = 0;
  // Comes before the loop takes element pointers, since a resize moves the block.
  sim_element_array_resize(m, d->descs.count);
  m->element_count = d->descs.count;
  RandomMt19937* g = &game_random();
  for (int32_t i = 0; i < d->descs.count; ++i) {
    SimElement* e = &m->elements[i];
    SimElementDesc* desc = d->descs.data[i];
    // Must precede the generation, which places cloud and box frame nodes around this centre.
    centre_move(&desc->bounds_centre, d, g);
    sim_element_generate(e, desc, g);
    // Counted after the generation, so pruned nodes take no room in the buffers.
    m->quad_count_a += e->nodes.count;
    m->item_count_b += e->links.count;
  }
  sim_mesh_create_buffers(m);
  // Forced, so that single-buffer meshes get their geometry too; a delta of 0 lets no time pass.
  sim_geometry_update(m, 1, 0.0f);
  return 1;
}

int32_t sim_mesh_set_install(SimMesh* job, SimMeshDef* set) {
  if (set->descs.count == 0) return 0;
  // Needed although the build clears as well: the build does so only when the mesh has elements.
  sim_mesh_clear(job);
  return sim_mesh_build(job, set);
}

SimMesh* sim_mesh_create(SimMeshDef* d) {
  auto* m = new SimMesh;
  (void)sim_mesh_build(m, d);
  // The mesh is listed and returned even when the build declined an empty definition; it then has
  // no elements.
  sim_mesh_list.push_back(m);
  return m;
}

// Makes the mesh that follows the play field's outline: one description in the free bounds mode,
// with zero extents, which sends the generator to the segment walk.
SimMesh* sim_field_mesh_create() {
  auto* d = new SimMeshDef;
  sim_mesh_def_construct(d);
  d->object_count = 0;
  d->centre_radius = 0.0f;
  d->centre_jitter = 0.0f;
  for (float& h : d->half_extents) h = 0.0f;
  d->use_game_depth = 0;
  auto* e = new SimElementDesc;
  sim_element_desc_init(e);
  // Used when there is no play field shape or its kind is neither 4 nor 9.
  float density = sc::kFieldDensityOther;
  int32_t links = sc::kFieldLinksOther;
  if (ShapedKind* field = play_field_shape) {
    if (field->get_kind() == 4) {
      density = sc::kFieldDensityKind4;
      links = sc::kFieldLinksKind4;
    } else if (field->get_kind() == 9) {
      density = sc::kFieldDensityKind9;
      links = sc::kFieldLinksKind9;
    }
  }
  // Where a second entry is multiplied by the first, the table holds a ratio: 4 and 0.5 pass 4 and
  // 2.
  const float* v = sc::kFieldValues;  // V1 to V18 at v[1] to v[18]
  e->bounds_mode = sc::kBoundsFree;
  e->sprite_scale = Vec4{sc::kFieldScaleA, sc::kFieldScaleB, 1.0f, 1.0f};
  (void)random_range_float_draw(&e->brightness_range, v[1], v[2]);
  (void)random_range_float_draw(&e->size_range, v[3], v[4] * v[3]);
  (void)random_range_float_draw(&e->pulse_rate_range, v[5], v[6] * v[5]);
  (void)random_range_float_draw(&e->pulse_amplitude_range, v[7], v[8] * v[7]);
  (void)random_triple_float_draw(&e->wander_rate_range, v[9], v[10], sc::kFieldSteps);
  (void)random_triple_float_draw(&e->wander_offset_range, v[11], v[12], sc::kFieldSteps);
  for (int i = 0; i < 4; ++i) e->half_extents[i] = d->half_extents[i];
  e->inner_box[0] = e->inner_box[1] = v[13];
  e->inner_box[2] = e->inner_box[3] = 0.0f;
  e->frame_enabled = 0;
  e->wander_enabled = sim_detail_level > sc::kFieldWanderDetail ? 1 : 0;
  e->pulse_modulation_enabled = sim_detail_level > sc::kFieldPulseDetail ? 1 : 0;
  // With neither wandering nor pulse modulation the mesh is written once at its build, and later
  // unforced updates skip it.
  if (!e->wander_enabled && !e->pulse_modulation_enabled) d->single_buffer = 1;
  (void)random_range_float_draw(&e->density_range, density, 0.0f);
  (void)random_range_int_draw(&e->max_links_range, 1, links);
  (void)random_range_int_draw(&e->node_count_range, 0, 0);
  e->ribbon_scale = Vec4{sc::kFieldScaleA, sc::kFieldScaleB, 1.0f, 1.0f};
  (void)random_range_float_draw(&e->link_end_width_range, v[14], 0.0f);
  e->spare[0] = e->ribbon_scale.x * sc::kFieldSpareScale;
  e->spare[1] = e->ribbon_scale.y * sc::kFieldSpareScale;
  e->spare[2] = e->ribbon_scale.z * sc::kFieldSpareScale;
  e->spare[3] = e->ribbon_scale.w * sc::kFieldSpareScale;
  (void)random_range_float_draw(&e->link_middle_width_range, v[15], 0.0f);
  (void)random_range_float_draw(&e->link_brightness_range, v[16], v[17] * v[16]);
  e->link_reach = v[18];
  (void)random_range_float_draw(&e->orbit_rate_range, 0.0f, 0.0f);
  (void)random_range_float_draw(&e->spin_rate_range, 0.0f, 0.0f);
  // Grown before the write, so the slot at count exists.
  if (d->descs.count >= d->descs.capacity) pow2_array_resize(&d->descs, d->descs.count + 1);
  d->descs.data[d->descs.count++] = e;
  return sim_mesh_create(d);
}

// Copies the description pointer, not the description, and the node array holds pointers as well.
// Both elements then name the same objects, so the source has to give up its description, as
// element_block_move makes it do.
void sim_element_assign(SimElement* to, const SimElement* from) {
  pow2_array_assign(&to->nodes, &from->nodes);
  sim_link_array_assign(&to->links, &from->links);
  to->desc = from->desc;
  to->pivot = from->pivot;
  to->orbit_axis = from->orbit_axis;
  to->orbit_angle = from->orbit_angle;
  to->orbit_rate = from->orbit_rate;
  to->spin_axis = from->spin_axis;
  to->spin_angle = from->spin_angle;
  to->spin_rate = from->spin_rate;
  to->outer_radius = from->outer_radius;
  to->inner_radius = from->inner_radius;
}

// A link's destructor does nothing and every new slot holds the default
// link: the plain array assignment is the link array's.
void sim_link_array_assign(LinkArray* to, const LinkArray* from) { pow2_array_assign(to, from); }

namespace {

// A block of n constructed elements holding the first `keep` of the old
// one; the old block's elements are destroyed, their descriptions having
// moved to the copies.
SimElement* element_block_move(SimElement* old, int32_t keep, int32_t n) {
  auto* block = new SimElement[size_t(n)];
  for (int32_t i = 0; i < keep; ++i) {
    sim_element_assign(&block[i], &old[i]);
    old[i].desc = nullptr;
  }
  delete[] old;
  return block;
}

}  // namespace

// Capacities go in powers of two. From 0, a request for 5 gives 8; from 8, a request for 20
// doubles to 32; from 32, a request for 5 shrinks to 8. Growing leaves element_count to the
// caller, while shrinking sets it to n.
void sim_element_array_resize(SimMesh* m, int32_t n) {
  const int32_t cap = m->element_capacity;
  if (cap == n) return;
  if (cap < n) {
    int64_t grown = cap == 0 ? pow2_ceil(n) : cap;
    while (grown < n) grown *= 2;
    // Refuses a block whose byte size does not fit 32 bits, before the old one is touched.
    if (uint64_t(grown) * sizeof(SimElement) > 0xFFFFFFFFull) throw std::bad_alloc();
    m->elements = element_block_move(m->elements, cap, int32_t(grown));
    m->element_capacity = int32_t(grown);
    return;
  }
  if (n <= 0) {
    sim_mesh_free_elements(m);
    return;
  }
  const int32_t h = int32_t(pow2_ceil(n));
  // The rounded size is not smaller than the present one, as with 5 asked of 8: nothing moves and
  // element_count stays.
  if (h >= cap) return;
  m->elements = element_block_move(m->elements, h, h);
  m->element_capacity = h;
  m->element_count = n;
}

void sim_desc_redraw(SimElementDesc* d, RandomMt19937* generator) {
  RandomMt19937* g = generator ? generator : &game_random();
  // The list order is the draw order, so reordering it gives the ranges other values. A range that
  // is not named here or below keeps its value.
  for (RandomRangeFloat* r : {&d->density_range, &d->spin_rate_range, &d->orbit_rate_range, &d->brightness_range,
                              &d->size_range, &d->link_brightness_range, &d->link_end_width_range,
                              &d->link_middle_width_range})
    (void)random_range_float_redraw(r, g);
  (void)random_triple_float_redraw(&d->wander_rate_range, g);
  (void)random_triple_float_redraw(&d->wander_offset_range, g);
  (void)random_range_int_redraw(&d->max_links_range, g);
  (void)random_range_int_redraw(&d->attach_links_range, g);
  (void)random_range_int_redraw(&d->node_count_range, g);
}

// Returns null once the mesh is destroyed, or the pointer unchanged when it is not in the list, so
// the caller can store the result back.
SimMesh* sim_object_destroy(SimMesh* m) {
  auto it = std::find(sim_mesh_list.begin(), sim_mesh_list.end(), m);
  if (it == sim_mesh_list.end()) return m;
  sim_mesh_clear(m);
  sim_mesh_def_release(m);
  sim_mesh_free_elements(m);
  // The destructor runs the release steps again; they find nulled pointers and zero counts and do
  // nothing.
  delete m;
  sim_mesh_list.erase(it);
  return nullptr;
}

void sim_mesh_static_destroy(SimMesh* m) {
  sim_mesh_def_release(m);
  // The elements own their nodes: a mesh never cleared still holds them.
  sim_mesh_delete_nodes(m);
  sim_mesh_free_elements(m);
}

void sim_mesh_free_elements(SimMesh* m) {
  // delete[] destroys the elements from the last to the first.
  delete[] m->elements;
  m->elements = nullptr;
  m->element_count = 0;
  m->element_capacity = 0;
}

}  // namespace vantor
