#include "render/sim/sim_mesh.h"

#include <algorithm>

#include "data/formats/data_arena.h"
#include "render/api/buffers.h"
#include "render/sim/sim_constants.h"
#include "render/sim/sim_worker.h"

namespace vantor {

namespace sc = sim_constants;

SimMesh sim_job_mesh;
SimMesh sim_mesh_scene;
SimMesh sim_mesh_third;
std::vector<SimMesh*> sim_mesh_list;
uint8_t sim_layout64_allowed = sc::kLayout64Allowed;

namespace {

void destroy_ring(VertexBuffer**& ring, int32_t size) {
  if (!ring) return;
  for (int32_t i = 0; i < size; ++i) vertex_buffer_destroy(&ring[i]);
  delete[] ring;
  ring = nullptr;
}

// A ring of size buffers of bytes each; false (ring kept for the release)
// when a buffer could not be made.
bool create_ring(VertexBuffer**& ring, int32_t size, int32_t bytes, uint32_t format, uint32_t usage) {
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

}  // namespace

SimMesh::SimMesh() { sim_mesh_construct(this); }
SimMesh::~SimMesh() { sim_mesh_static_destroy(this); }

void sim_mesh_construct(SimMesh* m) {
  m->elements = nullptr;
  m->element_count = 0;
  m->element_capacity = 0;
  m->definition = nullptr;
  m->job_on_worker = 0;
  m->buffers_locked = 0;
  m->write_index = -1;
  m->ready_index = -1;
  m->ring_size = 0;
  m->ring_a = nullptr;
  m->ring_b = nullptr;
  m->write_a48 = m->write_b48 = m->write_a64 = m->write_b64 = nullptr;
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
  d->first_value = sc::kDefFirstValue;
  d->centre_radius = sc::kDefCentreRadius;
  d->centre_jitter = sc::kDefCentreJitter;
  d->half_extents[0] = sc::kDefHalfExtentX;
  d->half_extents[1] = sc::kDefHalfExtentY;
  d->half_extents[2] = sc::kDefHalfExtentZ;
  d->half_extents[3] = 0.0f;
}

void sim_mesh_unlock_pair(SimMesh* m, int32_t index) {
  // A mesh may have only one of the two rings: only the rings it has count.
  if (m->ring_a) vertex_buffer_unlock(m->ring_a[index]);
  if (m->ring_b) vertex_buffer_unlock(m->ring_b[index]);
}

void sim_geometry_update(SimMesh* m, uint8_t force, float dt) {
  if (!m->definition) return;
  if (!m->enabled && !m->enabled2 && !force) return;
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
  const bool locked = (!m->ring_a || a) && (!m->ring_b || b);
  if (!locked) {
    if (a) vertex_buffer_unlock(m->ring_a[w]);
    if (b) vertex_buffer_unlock(m->ring_b[w]);
    m->job_on_worker = 0;
    return;
  }
  if (m->layout == 1) {
    m->write_a64 = a;
    m->write_b64 = b;
    m->write_a48 = m->write_b48 = nullptr;
  } else {
    m->write_a48 = a;
    m->write_b48 = b;
    m->write_a64 = m->write_b64 = nullptr;
  }
  m->buffers_locked = 1;
  if (!m->job_on_worker) {
    sim_update_inline(m, dt);
    sim_mesh_unlock_pair(m, w);
    return;
  }
  sim_job_hand_over(m, dt);
}

void sim_mesh_create_buffers(SimMesh* m) {
  if (m->quad_count_a == 0 && m->item_count_b == 0) return;
  m->layout = sim_layout64_allowed && resource_resolves(m->definition) ? 1 : 0;
  m->ring_size = m->definition && m->definition->single_buffer ? 1 : 2;
  const int32_t v = int32_t(m->layout == 1 ? sc::kVertexSize64 : sc::kVertexSize48);
  const uint32_t format = m->layout == 1 ? sc::kVertexFormat64 : sc::kVertexFormat48;
  const uint32_t usage = m->ring_size == 2 ? sc::kUsageRingOfTwo : sc::kUsageRingOfOne;
  if (m->quad_count_a != 0 &&
      !create_ring(m->ring_a, m->ring_size, m->quad_count_a * sc::kVerticesPerPoint * v, format, usage)) {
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
  // A ring left half made by a failed creation has null slots; destroy
  // ignores them.
  destroy_ring(m->ring_a, m->ring_size);
  destroy_ring(m->ring_b, m->ring_size);
  m->ring_size = 0;
  m->write_index = -1;
  m->ready_index = -1;
}

void sim_mesh_def_release(SimMesh* m) {
  if (!m->definition) return;
  pow2_array_release(&m->definition->descs);
  delete m->definition;
  m->definition = nullptr;
}

void sim_mesh_clear(SimMesh* m) {
  if (m->worker && m->buffers_locked) sim_job_finish(m);
  for (int32_t i = 0; i < m->element_count; ++i) {
    SimElement& e = m->elements[i];
    for (int32_t k = 0; k < e.nodes.count; ++k) {
      sim_node_destruct(e.nodes.data[k]);
      delete e.nodes.data[k];
      e.nodes.data[k] = nullptr;
    }
    e.nodes.count = 0;
    e.links.count = 0;
  }
  m->element_count = 0;
  m->item_count_b = 0;
  m->quad_count_a = 0;
  sim_mesh_release_buffers(m);
  sim_mesh_def_release(m);
}

SimMesh* sim_object_destroy(SimMesh* m) {
  auto it = std::find(sim_mesh_list.begin(), sim_mesh_list.end(), m);
  if (it == sim_mesh_list.end()) return m;
  sim_mesh_clear(m);
  sim_mesh_def_release(m);
  sim_mesh_free_elements(m);
  delete m;
  sim_mesh_list.erase(it);
  return nullptr;
}

void sim_mesh_static_destroy(SimMesh* m) {
  sim_mesh_def_release(m);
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
