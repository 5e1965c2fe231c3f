#include "render/passes/render_pass_setup.h"

#include <cmath>
#include <vector>

#include "platform/maths/random.h"
#include "platform/system/layer_constants.h"
#include "render/api/buffers.h"
#include "render/passes/constants.h"
#include "render/passes/falloff_slots.h"
#include "render/passes/field_blocks.h"
#include "render/passes/render_workers.h"
#include "render/passes/vb_holder.h"
#include "render/sim/sim_mesh.h"

namespace vantor {

namespace wc = worker_constants;

ShapePartRecord* mesh_nodes = nullptr;
ShapeLinkRecord* mesh_links = nullptr;
ShapeQuadRecord* mesh_faces = nullptr;
MeshAnchor* mesh_anchors = nullptr;
int32_t mesh_node_count = 0;
int32_t mesh_link_count = 0;
int32_t mesh_face_count = 0;
int32_t mesh_anchor_count = 0;
int32_t field_setup_count = 0;

namespace {

// One quad per item in both entries of a pair; a pair's array may not exist
// yet (the workers were never created).
void make_pair(VertexBufferHolder** pair, int32_t items, uint32_t format, int32_t* counts = nullptr) {
  if (!pair) return;
  for (int32_t entry = 0; entry < 2; ++entry) {
    pair[entry] = new VertexBufferHolder(
        vertex_buffer_create(items * wc::kMeshQuadBytes, format, wc::kMeshBufferUsage));
    if (counts) counts[entry] = items;
  }
}

// One draw as a signed unit, and the factor 1 + s x r of a spread s.
float signed_unit() { return random_signed_fraction(mt19937_next(&game_random())); }
float spread_factor(float s) { return std::fma(s, signed_unit(), 1.0f); }

}  // namespace

void field_mesh_randomise(const MeshColourBlockB* block_b, const NodeStyle* style) {
  // A missing block spreads nothing; the draws are the same.
  const float brightness_spread = style ? style->node_brightness_spread : 0.0f;
  const float width_spread = block_b ? block_b->width_spread : 0.0f;
  // The first link (in link order) that ends at each node gives its anchor.
  std::vector<int32_t> first_link(size_t(mesh_node_count > 0 ? mesh_node_count : 0), -1);
  auto mark = [&](const ShapePartRecord* end, int32_t j) {
    const ptrdiff_t at = end - mesh_nodes;
    if (at >= 0 && at < mesh_node_count) first_link[size_t(at)] = j;
  };
  for (int32_t j = mesh_link_count - 1; j >= 0; --j) {
    mark(mesh_links[j].point_a, j);
    mark(mesh_links[j].point_b, j);
  }
  std::vector<MeshAnchor> anchors;
  for (int32_t i = 0; i < mesh_node_count; ++i) {
    ShapePartRecord* n = &mesh_nodes[i];
    if (!active_falloff_record) {
      n->step_input[0] = 1.0f;
      n->step_input[1] = 0.0f;
    }
    n->tag = uint32_t(i);
    n->gain = spread_factor(brightness_spread);
    if (first_link[size_t(i)] < 0) continue;
    MeshAnchor a;
    a.node = n;
    a.kind = uint32_t(mesh_links[first_link[size_t(i)]].line_phase);
    a.phase = float(mt19937_next(&game_random())) * kWordToUnit;
    anchors.push_back(a);
  }
  for (int32_t j = 0; j < mesh_link_count; ++j) {
    mesh_links[j].width_factor = spread_factor(width_spread);
    mesh_links[j].second_factor = spread_factor(width_spread);
  }
  const int32_t m = int32_t(anchors.size());
  mesh_anchor_count = m;
  if (m == 0) return;
  make_pair(anchor_buffers, m, wc::kLinkAnchorFormat);
  mesh_anchors = new MeshAnchor[size_t(m)];
  for (int32_t k = 0; k < m; ++k) {
    MeshAnchor& a = mesh_anchors[k];
    a = anchors[size_t(k)];
    if (a.kind != 0 && a.kind != 1) continue;
    const float size = style ? (a.kind == 0 ? style->kind0_size_spread : style->kind1_size_spread) : 0.0f;
    const float bright =
        style ? (a.kind == 0 ? style->kind0_brightness_spread : style->kind1_brightness_spread) : 0.0f;
    a.size_spread = size * signed_unit();
    a.brightness_spread = bright * signed_unit();
  }
}

void play_field_render_setup() {
  play_field_render_release(field_setup_count > 0 ? 1 : 0);
  ShapedKind* shape = play_field_shape;
  if (shape) {
    shape->append_edge_records(field_segments);
    // The triangle outputs are the scene sphere's: a field gives none, and
    // anything given is not kept.
    ShapeTriangleRecord* triangles = nullptr;
    int32_t triangle_count = 0;
    shape->build_mesh(&mesh_nodes, &mesh_links, &triangles, &mesh_faces, &mesh_node_count, &mesh_link_count,
                      &triangle_count, &mesh_face_count, false);
    delete[] triangles;
    if (!shape->sim_object) shape->sim_object = sim_field_mesh_create();
  }
  if (mesh_link_count > 0) make_pair(link_buffers, mesh_link_count, wc::kLinkAnchorFormat);
  if (mesh_face_count > 0) make_pair(face_buffers, mesh_face_count, wc::kFaceFormat, face_buffer_counts);
  const MeshColourBlockB* colour_block_b = nullptr;
  const NodeStyle* node_style = nullptr;
  if (shape && kind_def_record_get()) {
    colour_block_b = mesh_colour_block_b();
    node_style = mesh_node_style_block();
  }
  field_falloff_setup();
  field_mesh_randomise(colour_block_b, node_style);
  if (field_setup_count > 0 && play_field_shape) {
    // Two launches fill both buffers of every pair before the first draw;
    // the second stays open for the next frame's join.
    pass_prime_request = 0;
    render_passes_launch(&render_worker_ctl, 0.0f);
    render_worker_join(&render_worker_ctl);
    render_passes_launch(&render_worker_ctl, 0.0f);
  }
  field_setup_count += 1;
}

}  // namespace vantor
