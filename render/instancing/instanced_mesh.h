// Instanced meshes of definition parts: a part's edges (as quads) and faces
// replicated for up to 46 instances, every vertex tagged with its instance
// number, in 44-byte vertices with 16-bit indices. The instanced programs
// place each instance with its own matrix from the constant registers.
#pragma once

#include <cstdint>
#include <map>

namespace vantor {

struct DefinitionPart;
struct IndexBuffer;
struct VertexBuffer;

struct InstancedMesh {
  VertexBuffer* edge_vertices = nullptr;
  IndexBuffer* edge_indices = nullptr;
  VertexBuffer* face_vertices = nullptr;
  IndexBuffer* face_indices = nullptr;
  uint32_t instance_count = 0;
  uint32_t edge_vertices_per_instance = 0;
  uint32_t edge_vertex_total = 0;
  uint32_t face_vertices_per_instance = 0;
  uint32_t face_vertex_total = 0;
  const DefinitionPart* part = nullptr;
  const char* definition_name = nullptr;
  uint8_t built = 0;
};

// Name hash of a part -> its mesh.
std::map<uint32_t, InstancedMesh>& instanced_mesh_map();
// Raised each time the map is cleared: a mesh pointer kept from before is
// gone.
extern uint32_t instanced_mesh_generation;
// Bytes of edge vertices, edge indices, face vertices and face indices made.
extern uint32_t instanced_bytes_counters[4];

// The mesh of a name hash; a zeroed one is inserted when absent.
InstancedMesh* instanced_mesh_lookup(const uint32_t* key);

// The most instances (up to count, at most 46) one mesh of the part can
// hold with its edge and face indices in 16 bits.
uint32_t instanced_mesh_instance_limit(const DefinitionPart* part, uint32_t count);

// 1 when this call built the mesh; 0 when it was built or holds a part or
// buffers already.
int instanced_mesh_build(InstancedMesh* mesh, const DefinitionPart* part, const char* definition_name,
                         uint32_t count);
void instanced_mesh_build_edges(InstancedMesh* mesh);
void instanced_mesh_build_faces(InstancedMesh* mesh);
void instanced_mesh_draw_edges(const InstancedMesh* mesh, uint32_t vertex_count);
void instanced_mesh_draw_faces(const InstancedMesh* mesh, uint32_t vertex_count);

// Destroys every mesh's buffers and empties the map (a fresh device, tests).
void instanced_meshes_clear();

}  // namespace vantor
