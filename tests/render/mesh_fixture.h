// Fixtures of the frame-worker tests: colour blocks A and B and the node
// style behind the play field's shape-definition record (data blocks of a
// test arena, resolved as the title resolves them), a play-field mesh of
// nodes in a grid with four links a node and a small square field with its
// faces and vertex memory, installed in the mesh globals as the play
// field's render set-up would, and simulated mesh elements built directly.
#pragma once

#include <vector>

#include "core/bases/shaped_kind.h"
#include "data/formats/data_arena.h"
#include "data/formats/type_registry.h"
#include "platform/maths/random.h"
#include "render/passes/field_blocks.h"
#include "render/passes/mesh_geometry_pass.h"
#include "render/passes/render_workers.h"
#include "render/passes/render_pass_setup.h"
#include "render/sim/item_grid.h"
#include "render/sim/sim_mesh.h"
#include "shapes/kind_definitions.h"
#include "shapes/kinds/shaped_kind_default.h"

namespace vantor::testing {

class FieldColourBlocks {
 public:
  FieldColourBlocks() {
    kind_statics_register();
    field_render_types_register();
    schema_ok_ = program_schema_acquire() != 0;
    if (schema_ok_) arena_ = data_arena_create(program_schema_get(), 8, &context_);
    data_arena_set(arena_);
    const SchemaType* type = kind_statics(3)->compiled;
    a_ = data_block_take(arena_, 1, type, false);
    b_ = data_block_take(arena_, 2, type, false);
    c_ = data_block_take(arena_, 3, type, false);
    if (a_ && b_ && c_) {
      a_->data = &colour_a;
      b_->data = &colour_b;
      c_->data = &node_style;
      record.colour_a = DataHandle{a_->slot + 1, a_->serial, 0};
      record.colour_b = DataHandle{b_->slot + 1, b_->serial, 0};
      record.node_style = DataHandle{c_->slot + 1, c_->serial, 0};
    }
    current() = &record;
    kind_def_record_hook_set([] { return current(); });
  }
  ~FieldColourBlocks() {
    kind_def_record_hook_set(nullptr);
    current() = nullptr;
    data_arena_destroy(arena_);
    data_arena_set(nullptr);
    if (schema_ok_) program_schema_release();
  }
  FieldColourBlocks(const FieldColourBlocks&) = delete;
  FieldColourBlocks& operator=(const FieldColourBlocks&) = delete;

  bool ready() const { return a_ && b_ && c_; }
  // The block goes stale (its data went away and came back as another).
  void stale_a() { ++a_->serial; }
  void fresh_a() { --a_->serial; }
  void stale_style() { ++c_->serial; }
  void fresh_style() { --c_->serial; }
  void no_record() { current() = nullptr; }

  MeshColourBlockA colour_a{0, {0.25f, 0.5f, 0.75f, 1.0f}};
  MeshColourBlockB colour_b{0, {1.0f, 0.5f, 0.0f, 1.0f}};
  NodeStyle node_style;
  FieldRenderBlock record;

 private:
  static const FieldRenderBlock*& current() {
    static const FieldRenderBlock* p = nullptr;
    return p;
  }
  bool schema_ok_ = false;
  int context_ = 0;
  DataArena* arena_ = nullptr;
  DataBlock* a_ = nullptr;
  DataBlock* b_ = nullptr;
  DataBlock* c_ = nullptr;
};

// A side x side grid of nodes wrapping round both ways, each linked to its
// right and lower neighbour (so four links end at every node of a grid of 3
// or more), with seeded displacements and velocities, normals along z and
// mobility 1. Installed in the mesh globals; taken out again at the end.
class GridMesh {
 public:
  explicit GridMesh(int32_t side, uint32_t seed = 7) {
    const int32_t n = side * side;
    mesh_node_count = n;
    mesh_link_count = side > 0 ? 2 * n : 0;
    mesh_nodes = n > 0 ? new ShapePartRecord[size_t(n)]() : nullptr;
    mesh_links = mesh_link_count > 0 ? new ShapeLinkRecord[size_t(mesh_link_count)]() : nullptr;
    RandomMt19937 g;
    mt19937_seed(&g, seed);
    for (int32_t i = 0; i < n; ++i) {
      ShapePartRecord& r = mesh_nodes[i];
      r.position = Vec4{float(i % side) * 4.0f, float(i / side) * 4.0f, 0.0f, 1.0f};
      r.normal = Vec4{0.0f, 0.0f, 1.0f, 0.0f};
      random_vector(&r.normal_offset, &g, 1.0f);
      random_vector(&r.aux_vector, &g, 5.0f);
      r.weight = 1.0f;
      r.tag = uint32_t(i);
    }
    for (int32_t i = 0; i < n; ++i) {
      const int32_t x = i % side, y = i / side;
      mesh_links[2 * i] = ShapeLinkRecord{&mesh_nodes[i], &mesh_nodes[y * side + (x + 1) % side], 0, 0, 0};
      mesh_links[2 * i + 1] = ShapeLinkRecord{&mesh_nodes[i], &mesh_nodes[((y + 1) % side) * side + x], 0, 0, 0};
    }
  }
  ~GridMesh() {
    delete[] mesh_nodes;
    delete[] mesh_links;
    mesh_nodes = nullptr;
    mesh_links = nullptr;
    mesh_node_count = 0;
    mesh_link_count = 0;
  }
  GridMesh(const GridMesh&) = delete;
  GridMesh& operator=(const GridMesh&) = delete;

  // A copy of the nodes, for a reference run against the same start.
  std::vector<ShapePartRecord> nodes() const { return {mesh_nodes, mesh_nodes + mesh_node_count}; }
};

// A 3 x 2 grid of nodes 2 apart in the z = 0 plane (node i at x = 2 (i mod
// 3), y = 2 (i / 3)), normals along +z, at rest and fully lit; seven links
// along the rows and columns and the two square faces between them, corners
// counter-clockwise seen from +z. Installed in the mesh globals (unless
// asked not to) with vertex memory for the three streams, every word preset
// to kUnwritten; taken out at the end.
class SquareField {
 public:
  static constexpr float kUnwritten = -12345.0f;

  explicit SquareField(bool installed = true) : nodes(6), faces(2), installed_(installed) {
    for (size_t i = 0; i < nodes.size(); ++i) {
      ShapePartRecord& n = nodes[i];
      n.position = Vec4{2.0f * float(i % 3), 2.0f * float(i / 3), 0.0f, 1.0f};
      n.normal = Vec4{0.0f, 0.0f, 1.0f, 0.0f};
      n.frame_position = n.position;
      n.weight = 1.0f;
      n.step_input[0] = 1.0f;
      n.step_input[1] = 1.0f;
      n.gain = 1.0f;
      n.tag = uint32_t(i);
    }
    const int ends[7][2] = {{0, 1}, {1, 2}, {3, 4}, {4, 5}, {0, 3}, {1, 4}, {2, 5}};
    for (const auto& e : ends)
      links.push_back(ShapeLinkRecord{&nodes[size_t(e[0])], &nodes[size_t(e[1])], 1.0f, 1.0f, 0});
    faces[0] = ShapeQuadRecord{&nodes[0], &nodes[1], &nodes[4], &nodes[3]};
    faces[1] = ShapeQuadRecord{&nodes[1], &nodes[2], &nodes[5], &nodes[4]};
    for (size_t i = 0; i < nodes.size(); ++i) anchors.push_back(MeshAnchor{&nodes[i], uint32_t(i % 3), 0.5f, 0.0f, 0.0f});
    if (installed_) install();
  }
  ~SquareField() {
    if (!installed_) return;
    mesh_nodes = nullptr;
    mesh_links = nullptr;
    mesh_faces = nullptr;
    mesh_anchors = nullptr;
    mesh_node_count = mesh_link_count = mesh_face_count = mesh_anchor_count = 0;
    link_vertex_out = anchor_vertex_out = face_vertex_out = nullptr;
  }
  SquareField(const SquareField&) = delete;
  SquareField& operator=(const SquareField&) = delete;

  // Points the globals at the arrays (again, after a test resized them)
  // and presets the vertex memory.
  void install() {
    mesh_nodes = nodes.data();
    mesh_links = links.data();
    mesh_faces = faces.data();
    mesh_anchors = anchors.data();
    mesh_node_count = int32_t(nodes.size());
    mesh_link_count = int32_t(links.size());
    mesh_face_count = int32_t(faces.size());
    mesh_anchor_count = int32_t(anchors.size());
    for (auto* out : {&link_out, &anchor_out, &face_out}) out->clear();
    link_out.resize(4 * links.size(), blank());
    anchor_out.resize(4 * anchors.size(), blank());
    face_out.resize(4 * faces.size(), blank());
    link_vertex_out = link_out.data();
    anchor_vertex_out = anchor_out.data();
    face_vertex_out = face_out.data();
  }
  static MeshVertex blank() {
    MeshVertex v;
    for (float& w : v.words) w = kUnwritten;
    return v;
  }
  // Vertex k of element i of a stream.
  static const MeshVertex& vertex(const std::vector<MeshVertex>& out, size_t i, size_t k) { return out[4 * i + k]; }

  std::vector<ShapePartRecord> nodes;
  std::vector<ShapeLinkRecord> links;
  std::vector<ShapeQuadRecord> faces;
  std::vector<MeshAnchor> anchors;
  std::vector<MeshVertex> link_out, anchor_out, face_out;

 private:
  bool installed_;
};

// The item grid over the square of side span at the origin (a grid mesh
// of side n spans 4 n), filled each frame with count seeded spheres over
// it, near the plane: every fifth a tint item (kind 66) with a reach, every
// seventh without strength, the rest ripples of strengths up to 2. Released
// again at the end.
class SeededItems {
 public:
  SeededItems(float span, int32_t count, float radius, uint32_t seed = 5)
      : span_(span), count_(count), radius_(radius), seed_(seed) {
    const Vec4 low{-8.0f, -8.0f, -16.0f, 0.0f}, high{span + 8.0f, span + 8.0f, 16.0f, 0.0f};
    item_grid_init(&mesh_item_grid, &low, &high);
  }
  ~SeededItems() {
    item_grid_release(&mesh_item_grid);
    item_grid_construct(&mesh_item_grid);
    item_block_pool_clear(&item_block_pool);
  }
  SeededItems(const SeededItems&) = delete;
  SeededItems& operator=(const SeededItems&) = delete;

  // The frame's items: the same draws for the same frame.
  void fill(int32_t frame) {
    RandomMt19937 g;
    mt19937_seed(&g, seed_ + uint32_t(frame));
    item_grid_begin_frame(&mesh_item_grid);
    const Vec4 colour{0.5f, 0.25f, 1.0f, 1.0f};
    for (int32_t i = 0; i < count_; ++i) {
      Vec4 p;
      random_vector_positive(&p, &g, 1.0f);
      p = Vec4{p.x * span_, p.y * span_, (p.z - 0.5f) * 4.0f, 1.0f};
      const bool tint = i % 5 == 0;
      const float strength = i % 7 == 0 ? 0.0f : random_float_upto(&g, 2.0f);
      item_grid_insert(&mesh_item_grid, tint ? 66u : 9u, &p, radius_, strength, &colour, &colour,
                       tint ? random_float_upto(&g, 40.0f) : 0.0f, 0.0f, uint32_t(i));
    }
  }

 private:
  float span_;
  int32_t count_;
  float radius_;
  uint32_t seed_;
};

// A mesh node list of count records, linked as the grid's are, that steps
// the copy with the same passes (the globals are pointed at it meanwhile).
class MeshSwap {
 public:
  MeshSwap(std::vector<ShapePartRecord>& nodes, std::vector<ShapeLinkRecord>& links)
      : nodes_(mesh_nodes), links_(mesh_links), node_count_(mesh_node_count), link_count_(mesh_link_count) {
    mesh_nodes = nodes.data();
    mesh_links = links.data();
    mesh_node_count = int32_t(nodes.size());
    mesh_link_count = int32_t(links.size());
  }
  ~MeshSwap() {
    mesh_nodes = nodes_;
    mesh_links = links_;
    mesh_node_count = node_count_;
    mesh_link_count = link_count_;
  }

 private:
  ShapePartRecord* nodes_;
  ShapeLinkRecord* links_;
  int32_t node_count_;
  int32_t link_count_;
};

// The links of the grid re-pointed into another copy of its nodes.
inline std::vector<ShapeLinkRecord> links_into(std::vector<ShapePartRecord>& nodes) {
  std::vector<ShapeLinkRecord> out(mesh_links, mesh_links + mesh_link_count);
  for (ShapeLinkRecord& l : out) {
    l.point_a = nodes.data() + (l.point_a - mesh_nodes);
    l.point_b = nodes.data() + (l.point_b - mesh_nodes);
  }
  return out;
}

// An element of n nodes along x (spacing 1, from x0) with the given
// description mode, its nodes built with a fixed seed.
inline void element_fill(SimElement* e, int32_t n, uint32_t mode, float x0 = 1.0f, uint32_t seed = 11) {
  RandomMt19937 g;
  mt19937_seed(&g, seed);
  e->desc = new SimElementDesc;
  sim_element_desc_init(e->desc);
  e->desc->bounds_mode = mode;
  pow2_array_resize(&e->nodes, n);
  for (int32_t i = 0; i < n; ++i) {
    auto* node = new SimNode;
    sim_node_init(node, &g);
    node->rest_position = Vec4{x0 + float(i), 0.0f, 0.0f, 1.0f};
    node->display_position = node->rest_position;
    node->index = i;
    e->nodes.data[i] = node;
  }
  e->nodes.count = n;
  for (int32_t i = 0; i + 1 < n; ++i) {
    SimLink link;
    link.node_a = e->nodes.data[i];
    link.node_b = e->nodes.data[i + 1];
    sim_element_add_link(e, &link);
  }
}

// A mesh of element_count elements of nodes_each nodes, with a definition,
// its points and links counted; its buffers are the caller's to create.
inline void sim_mesh_fill(SimMesh* m, int32_t element_count, int32_t nodes_each, uint32_t mode = 0,
                          uint8_t single_buffer = 0) {
  m->definition = new SimMeshDef;
  sim_mesh_def_construct(m->definition);
  m->definition->single_buffer = single_buffer;
  m->element_capacity = int32_t(pow2_ceil(element_count));
  m->elements = m->element_capacity > 0 ? new SimElement[size_t(m->element_capacity)] : nullptr;
  m->element_count = element_count;
  for (int32_t i = 0; i < element_count; ++i) {
    element_fill(&m->elements[i], nodes_each, mode, 1.0f, uint32_t(11 + i));
    m->elements[i].orbit_axis = Vec4{0.0f, 0.0f, 1.0f, 0.0f};
    m->elements[i].orbit_rate = 1.0f;
    m->elements[i].spin_axis = Vec4{0.0f, 1.0f, 0.0f, 0.0f};
    m->quad_count_a += m->elements[i].nodes.count;
    m->item_count_b += m->elements[i].links.count;
  }
}

// Clears and frees a mesh the test filled.
inline void sim_mesh_empty(SimMesh* m) {
  sim_mesh_clear(m);
  sim_mesh_free_elements(m);
}

}  // namespace vantor::testing
