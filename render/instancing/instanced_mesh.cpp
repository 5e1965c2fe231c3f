/*
 * Builds and keeps the vertex and index buffers that let one draw call show many instances of a
 * definition part. A mesh is entered in a map by key on its first lookup and filled once by the
 * build, which cuts the instance count to what the indices allow and then writes the part's edges
 * and faces again for each instance, tagged with the instance's number. The draws take the running
 * vertex totals of a batch and so use just the front of these buffers. Clearing destroys the
 * buffers and raises the generation by which batches notice that their kept mesh pointer is stale.
 */
#include "render/instancing/instanced_mesh.h"

#include <cstring>

#include "core/bases/object_definition.h"
#include "render/api/buffers.h"
#include "render/api/draws.h"
#include "render/instancing/constants.h"

namespace vantor {
namespace ic = instancing_constants;

// Bytes asked for so far: edge vertices, edge indices, face vertices, face indices. Clearing the
// meshes leaves them as they are.
uint32_t instanced_bytes_counters[4] = {};
uint32_t instanced_mesh_generation = 0;

// Allocated once and never deleted, so no destructor runs on it at exit.
std::map<uint32_t, InstancedMesh>& instanced_mesh_map() {
  static auto* map = new std::map<uint32_t, InstancedMesh>();
  return *map;
}

// An unknown key enters an empty mesh, so the result is never null. Map nodes do not move, so the
// pointer holds until instanced_meshes_clear, however many other keys are entered.
InstancedMesh* instanced_mesh_lookup(const uint32_t* key) { return &instanced_mesh_map()[*key]; }

uint32_t instanced_mesh_instance_limit(const DefinitionPart* part, uint32_t count) {
  uint32_t n = count < ic::kMaxInstances ? count : ic::kMaxInstances;
  if (part == nullptr) return n;
  // 6 indices per edge and 3 per face and instance must fit 16 bits.
  const uint64_t edge_indices = 6ull * part->line_count;
  const uint64_t face_indices = 3ull * part->triangle_count;
  // A part of 12 lines takes 72 edge indices per instance, so a count too large falls to
  // kMaxIndices / 72, rounded down. The products are 64-bit and cannot wrap. A part too big for
  // even one instance gives 0, and then no buffers are made.
  if (edge_indices != 0 && n * edge_indices > ic::kMaxIndices) n = uint32_t(ic::kMaxIndices / edge_indices);
  // Starts from the count the edges left, so the result suits both kinds.
  if (face_indices != 0 && n * face_indices > ic::kMaxIndices) n = uint32_t(ic::kMaxIndices / face_indices);
  return n;
}

int instanced_mesh_build(InstancedMesh* mesh, const DefinitionPart* part, const char* definition_name,
                         uint32_t count) {
  // The built flag is tested as well because a build with a null part leaves the other three null;
  // such a mesh still refuses a second build.
  if (mesh->built || mesh->part != nullptr || mesh->edge_vertices != nullptr || mesh->face_vertices != nullptr)
    return 0;
  mesh->definition_name = definition_name;
  mesh->part = part;
  // Both builders read the part and this count from the mesh, so these are set first.
  mesh->instance_count = instanced_mesh_instance_limit(part, count);
  instanced_mesh_build_edges(mesh);
  instanced_mesh_build_faces(mesh);
  mesh->built = 1;
  return 1;
}

namespace {

// Moves the caller's cursor past what it wrote, so the order of the calls is the vertex layout.
void put(uint8_t*& at, const float* values, size_t n) {
  std::memcpy(at, values, n * sizeof(float));
  at += n * sizeof(float);
}

void put1(uint8_t*& at, float v) { put(at, &v, 1); }

// A fresh buffer reads as degenerate vertices where records are skipped.
uint8_t* lock_cleared(VertexBuffer* vb, uint32_t bytes) {
  auto* p = static_cast<uint8_t*>(vertex_buffer_lock(vb, 0, 0));
  if (p != nullptr) std::memset(p, 0, bytes);
  return p;
}

// The buffers of one kind of primitive: `primitives` of `corners` vertices
// each, every one indexed by `pattern` from its first vertex; their bytes go
// to the counters at counter and counter + 1. Returns the vertices locked
// and cleared (null where a buffer failed).
uint8_t* create_buffers(uint32_t primitives, uint32_t corners, const uint16_t* pattern, uint32_t pattern_size,
                        uint32_t format, int counter, VertexBuffer*& vertices, IndexBuffer*& indices) {
  const uint32_t vertex_bytes = primitives * corners * uint32_t(ic::kVertexStride);
  instanced_bytes_counters[counter] += vertex_bytes;
  vertices = vertex_buffer_create(int32_t(vertex_bytes), format, ic::kBufferUsage);
  uint8_t* v = vertices ? lock_cleared(vertices, vertex_bytes) : nullptr;
  // The 16-bit count relies on the cut made in instanced_mesh_instance_limit.
  const uint16_t index_count = uint16_t(pattern_size * primitives);
  const uint32_t index_bytes = uint32_t(index_count) * 2;
  instanced_bytes_counters[counter + 1] += index_bytes;
  indices = index_buffer_create(int32_t(index_bytes), ic::kBufferUsage);
  if (auto* ix = indices ? static_cast<uint16_t*>(index_buffer_lock(indices, 0, 0)) : nullptr) {
    for (uint32_t k = 0; k < primitives; ++k) {
      // The third quad (k = 2, four corners) starts at vertex 8 and gets the indices 8 9 11 9 10
      // 11.
      const uint16_t b = uint16_t(corners * k);
      for (uint32_t m = 0; m < pattern_size; ++m) *ix++ = uint16_t(b + pattern[m]);
    }
    index_buffer_unlock(indices);
  }
  // Still locked: the caller fills it and unlocks it. The index buffer is already finished here.
  return v;
}

}  // namespace

void instanced_mesh_build_edges(InstancedMesh* mesh) {
  const DefinitionPart* part = mesh->part;
  const uint32_t n = mesh->instance_count;
  const uint32_t e = part ? part->line_count : 0;
  // Set even when no buffer follows, as batches add it to their totals with each record.
  mesh->edge_vertices_per_instance = 4 * e;
  mesh->edge_vertex_total = n * 4 * e;
  const uint32_t total = mesh->edge_vertex_total;
  if (total == 0) return;
  // Two triangles a quad: corners 0 1 3 and 1 2 3.
  static constexpr uint16_t kQuad[6] = {0, 1, 3, 1, 2, 3};
  uint8_t* v = create_buffers(n * e, 4, kQuad, 6, ic::kEdgeVertexFormat, 0, mesh->edge_vertices, mesh->edge_indices);
  if (v == nullptr) return;
  const float white[3] = {1.0f, 1.0f, 1.0f};
  // Instances are the outer loop so that the first ones lie at the front, where a draw of a partly
  // filled batch reads.
  for (uint32_t i = 0; i < n; ++i) {
    const float instance = float(i);
    for (uint32_t j = 0; j < e; ++j) {
      const DefinitionLine& line = part->lines[j];
      if (line.position_a >= part->position_count || line.position_b >= part->position_count) continue;
      const float* a = part->positions[line.position_a];
      const float* b = part->positions[line.position_b];
      const float d[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
      const float* ca = line.colour_index_a < part->colour_count ? part->colours[line.colour_index_a] : white;
      const float* cb = line.colour_index_b < part->colour_count ? part->colours[line.colour_index_b] : white;
      const struct {
        const float* p;
        float side;
        const float* c;
      } corners[4] = {{a, ic::kEdgeSideValue, ca}, {a, 1.0f, ca}, {b, 1.0f, cb}, {b, ic::kEdgeSideValue, cb}};
      for (const auto& k : corners) {
        put(v, k.p, 3);
        put1(v, k.side);
        put(v, d, 3);
        put1(v, instance);
        put(v, k.c, 3);
      }
    }
  }
  vertex_buffer_unlock(mesh->edge_vertices);
}

void instanced_mesh_build_faces(InstancedMesh* mesh) {
  const DefinitionPart* part = mesh->part;
  const uint32_t n = mesh->instance_count;
  const uint32_t f = part ? part->triangle_count : 0;
  mesh->face_vertices_per_instance = 3 * f;
  mesh->face_vertex_total = n * 3 * f;
  const uint32_t total = mesh->face_vertex_total;
  if (total == 0) return;
  static constexpr uint16_t kTriangle[3] = {0, 1, 2};
  uint8_t* v = create_buffers(n * f, 3, kTriangle, 3, ic::kFaceVertexFormat, 2, mesh->face_vertices, mesh->face_indices);
  if (v == nullptr) return;
  for (uint32_t i = 0; i < n; ++i) {
    const float instance = float(i);
    for (uint32_t j = 0; j < f; ++j) {
      const DefinitionTriangle& t = part->triangles[j];
      const uint32_t p[3] = {t.position_a, t.position_b, t.position_c};
      const uint32_t c[3] = {t.colour_index_a, t.colour_index_b, t.colour_index_c};
      // One bad position drops the whole triangle, while a bad colour index below falls back to
      // white.
      if (p[0] >= part->position_count || p[1] >= part->position_count || p[2] >= part->position_count) continue;
      for (int k = 0; k < 3; ++k) {
        put(v, part->positions[p[k]], 3);
        put(v, t.normal, 3);
        put1(v, instance);
        if (c[k] < part->colour_count) {
          const float* colour = part->colours[c[k]];
          const float rgba[4] = {colour[0], colour[1], colour[2], colour[3] * ic::kFaceAlphaFactor};
          put(v, rgba, 4);
        } else {
          const float rgba[4] = {1.0f, 1.0f, 1.0f, ic::kFaceAlphaFactor};
          put(v, rgba, 4);
        }
      }
    }
  }
  vertex_buffer_unlock(mesh->face_vertices);
}

// Three instances of a 12-line part come as 144 vertices and draw 36 quads.
void instanced_mesh_draw_edges(const InstancedMesh* mesh, uint32_t vertex_count) {
  draw_indexed_quads(mesh->edge_vertices, mesh->edge_indices, ic::kVertexStride, int32_t(vertex_count),
                     int32_t(vertex_count / 4), 0);
}

void instanced_mesh_draw_faces(const InstancedMesh* mesh, uint32_t vertex_count) {
  draw_indexed_triangles(mesh->face_vertices, mesh->face_indices, ic::kVertexStride, int32_t(vertex_count),
                         int32_t(vertex_count / 3));
}

void instanced_meshes_clear() {
  for (auto& [key, mesh] : instanced_mesh_map()) {
    vertex_buffer_destroy(&mesh.edge_vertices);
    index_buffer_destroy(&mesh.edge_indices);
    vertex_buffer_destroy(&mesh.face_vertices);
    index_buffer_destroy(&mesh.face_indices);
  }
  instanced_mesh_map().clear();
  // Batches compare this with the generation they stored and look their mesh up again when it
  // differs, instead of following a pointer into the emptied map.
  ++instanced_mesh_generation;
}

}  // namespace vantor
