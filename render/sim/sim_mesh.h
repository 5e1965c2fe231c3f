// Simulated meshes: elements of animated nodes and links and the two vertex
// streams their per-frame update writes (stream A one quad per node, stream
// B two quads per link), each in a ring of one or two GPU buffers so that
// drawing reads the pair finished last while the next update writes another.
#pragma once

#include <cstdint>
#include <vector>

#include "core/bases/data_handle.h"
#include "platform/maths/vector_math.h"
#include "render/sim/pow2_array.h"
#include "render/sim/sim_records.h"

namespace vantor {

struct VertexBuffer;
class SimWorker;

// A record whose handle, after its first word, names the game data the
// 64-byte layout and its draw constants need.
struct SimResourceRecord {
  uint32_t word = 0;
  DataHandle handle;
};

// What a mesh is built from; owned by the mesh it built.
struct SimMeshDef {
  uint32_t object_count = 0;  // the scene meshes' count of descriptions
  float centre_radius = 0.0f;
  float centre_jitter = 0.0f;
  float spare[4] = {};         // the scene meshes' vector and float A
  float half_extents[4] = {};  // x, y, z, then float C
  uint8_t use_game_depth = 1;
  uint8_t single_buffer = 0;  // a ring of one pair, updated only when forced
  uint8_t pauses_with_play = 0;
  const SimResourceRecord* resource = nullptr;
  Pow2Array<SimElementDesc*> descs;
  // Where a definition keeps its own copy of the record resource names.
  SimResourceRecord resource_copy;
};

// Constructing runs sim_mesh_construct; destroying runs
// sim_mesh_static_destroy (the vertex buffers stay).
struct SimMesh {
  SimMesh();
  ~SimMesh();
  SimMesh(const SimMesh&) = delete;
  SimMesh& operator=(const SimMesh&) = delete;

  SimElement* elements = nullptr;  // element_capacity constructed elements
  int32_t element_count = 0;
  int32_t element_capacity = 0;
  SimMeshDef* definition = nullptr;  // owned
  uint8_t job_on_worker = 0;   // the current update was handed to the worker
  uint8_t buffers_locked = 0;  // a pair is locked for writing
  int32_t write_index = -1;    // -1: the ring is not primed
  int32_t ready_index = -1;    // the pair that is drawn
  int32_t ring_size = 0;       // 1 or 2 pairs; 0 without buffers
  VertexBuffer** ring_a = nullptr;
  VertexBuffer** ring_b = nullptr;
  void* write_a48 = nullptr;
  void* write_b48 = nullptr;
  void* write_a64 = nullptr;
  void* write_b64 = nullptr;
  // The ends of the locked streams: the update writes nothing past them.
  void* write_a_end = nullptr;
  void* write_b_end = nullptr;
  int32_t quad_count_a = 0;  // points over all elements
  int32_t item_count_b = 0;  // links over all elements
  Mat44 world_matrix;
  Vec4 scale{1.0f, 1.0f, 1.0f, 1.0f};
  Vec4 scale2{1.0f, 1.0f, 1.0f, 1.0f};
  uint8_t spare_byte = 0;
  uint8_t enabled = 1;
  uint8_t enabled2 = 1;
  uint8_t elements_held = 0;  // the last loop skipped an element: not drawn
  uint8_t layout = 0;         // 0: 48-byte vertices, 1: 64-byte vertices
  // Its owner advances it once a frame: the walk over sim_mesh_list skips it.
  uint8_t owner_advances = 0;
  SimWorker* worker = nullptr;
};

// The job mesh the simulation worker updates every frame, the scene's mesh
// and a third one; all three live for the whole program.
extern SimMesh sim_job_mesh;
extern SimMesh sim_mesh_scene;
extern SimMesh sim_mesh_third;
// Every mesh made by the builder, in creation order (main thread only).
extern std::vector<SimMesh*> sim_mesh_list;
// Non-zero: a mesh whose definition names resolving data gets the 64-byte
// layout.
extern uint8_t sim_layout64_allowed;

void sim_mesh_construct(SimMesh* mesh);
void sim_mesh_def_construct(SimMeshDef* definition);
// The per-frame entry: decides whether and where an update runs, primes
// the ring and locks the write pair for it.
void sim_geometry_update(SimMesh* mesh, uint8_t force, float dt);
void sim_mesh_create_buffers(SimMesh* mesh);
void sim_mesh_release_buffers(SimMesh* mesh);
// Empties the mesh for a new build: finishes a running job, deletes the
// nodes, releases the buffers and the definition.
void sim_mesh_clear(SimMesh* mesh);
// A listed mesh is cleared, deleted and taken off the list, answering null;
// any other pointer (null included) is left alone and answered as given.
SimMesh* sim_object_destroy(SimMesh* mesh);
void sim_mesh_static_destroy(SimMesh* mesh);
// Deletes the nodes of every element in use (their arrays keep their storage).
void sim_mesh_delete_nodes(SimMesh* mesh);
void sim_mesh_free_elements(SimMesh* mesh);
// Unlocks the buffers at the ring position that are locked, of each ring
// the mesh has.
void sim_mesh_unlock_pair(SimMesh* mesh, int32_t index);
// Clears the definition's description array and deletes it.
void sim_mesh_def_release(SimMesh* mesh);

// The job mesh's pair is locked (a job runs or its pair waits for the join).
uint8_t sim_job_pending();
// 1 when every handle of the mesh's rings is there (a mesh may lack ring B).
uint32_t sim_mesh_buffers_ready(const SimMesh* mesh);

// Builds the mesh from the definition, which it then owns: one element per
// description (each element takes its description over), centres moved by
// the definition's jitter and radius, generated, counted, given buffers and
// updated once. 0, with nothing changed, for a definition without
// descriptions (it stays the caller's).
int32_t sim_mesh_build(SimMesh* mesh, SimMeshDef* definition);
// The scene's set of meshes handed to the job mesh: 0 (nothing changed, the
// set still the caller's) for a set without descriptions; otherwise the job
// mesh is cleared and built from the set, which it then owns.
int32_t sim_mesh_set_install(SimMesh* job, SimMeshDef* set);
// A new mesh built from the definition and added to sim_mesh_list (also
// when the build answered 0); sim_object_destroy deletes it.
SimMesh* sim_mesh_create(SimMeshDef* definition);
// The play field's ambient mesh: one element scattered along the field's
// outline segments, its density and link count by the field's kind.
SimMesh* sim_field_mesh_create();
// The element capacity for n elements by the power-of-two rules: new slots
// constructed, kept elements moved (their descriptions with them), the
// old block's elements destroyed.
void sim_element_array_resize(SimMesh* mesh, int32_t n);
// Node and link arrays get storage of their own; the nodes and the
// description are shared, not duplicated.
void sim_element_assign(SimElement* to, const SimElement* from);
template <typename T>
void pow2_array_assign(Pow2Array<T>* to, const Pow2Array<T>* from) {
  if (to->capacity != from->capacity) {
    delete[] to->data;
    to->data = nullptr;
    to->capacity = from->capacity;
    if (from->capacity > 0) to->data = pow2_detail::allocate<T>(from->capacity);
  }
  to->count = from->count;
  for (int32_t i = 0; i < from->count; ++i) to->data[i] = from->data[i];
}
void sim_link_array_assign(LinkArray* to, const LinkArray* from);
// New values for the description's float, stepped and integer ranges (the
// two pulse ranges keep theirs).
void sim_desc_redraw(SimElementDesc* desc, RandomMt19937* generator = nullptr);

}  // namespace vantor
