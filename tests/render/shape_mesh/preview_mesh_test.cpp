// The shape preview's mesh on the recording device: the face vertices of a
// square (and of its back side), the ribbon of an edge and its degenerate
// cases, a mesh built from a field, swapping looks, the three passes of a
// draw and what a missing buffer or a failed lock leaves out, and the
// timer record.
#include "render/shape_mesh/preview_mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../api_fixture.h"
#include "kiln/gfx/gfx.h"
#include "render/device/gpu_ring.h"
#include "render/device/render_init.h"
#include "render/shape_mesh/constants.h"
#include "render/device/shader_object.h"
#include "render/shaders/built_in_shaders.h"
#include "shapes/kinds/shaped_kind9.h"

namespace vantor {
namespace {

namespace pmc = preview_mesh_constants;

// A look whose edges and faces differ in every colour.
ShapeLook fixture_look() {
  ShapeLook l;
  l.surface_vector_a[0] = 0.25f, l.surface_vector_a[1] = 0.5f, l.surface_vector_a[2] = 0.75f;
  l.surface_scalar_a = 0.0f;
  l.surface_vector_b[0] = 0.0f, l.surface_vector_b[1] = 0.0f, l.surface_vector_b[2] = 1.0f;
  l.surface_vector_c[0] = 0.0f, l.surface_vector_c[1] = 0.0f, l.surface_vector_c[2] = 1.0f, l.surface_vector_c[3] = 1.0f;
  l.edge_colour[0] = 1.0f, l.edge_colour[3] = 1.0f;
  l.surface_pair[0] = 1.0f;
  l.line_colour_back[0] = 0.0f;
  l.line_colour_front[0] = 1.0f;
  l.edge_width = 0.5f;
  return l;
}

const float* written(const VertexBuffer* vb) {
  return reinterpret_cast<const float*>(kiln::gfx::gpu_pointer(kiln::gfx::buffer_address(*vb->resource)));
}

class PreviewMeshTest : public ApiTest {
 protected:
  PreviewMeshTest() {
    shader_constants_register_all();
    preview_mesh_init(&mesh);
  }
  ~PreviewMeshTest() override { preview_mesh_release(&mesh); }

  // One square face (0,0) (1,0) (1,1) (0,1) at z = 0.
  void square(bool both_sides) {
    definition.double_sided = both_sides ? 1 : 0;
    mesh.definition = &definition;
    mesh.look = &look;
    mesh.records = new ShapePartRecord[4];
    const Vec4 corners[4] = {{0, 0, 0, 1}, {1, 0, 0, 1}, {1, 1, 0, 1}, {0, 1, 0, 1}};
    for (int i = 0; i < 4; ++i) mesh.records[i].position = corners[i];
    mesh.record_count = 4;
    mesh.faces =
        new ShapeQuadRecord[1]{ShapeQuadRecord{&mesh.records[0], &mesh.records[1], &mesh.records[2], &mesh.records[3]}};
    mesh.face_count = 1;
    mesh.face_buffer = vertex_buffer_create((both_sides ? 12 : 6) * pmc::kFaceVertexBytes, pmc::kFaceFormat,
                                            pmc::kBufferUsage);
  }
  // One edge from a to b.
  void edge(const Vec4& a, const Vec4& b) {
    mesh.definition = &definition;
    mesh.look = &look;
    mesh.records = new ShapePartRecord[2];
    mesh.records[0].position = a;
    mesh.records[1].position = b;
    mesh.record_count = 2;
    mesh.edges = new ShapeLinkRecord[1]{ShapeLinkRecord{&mesh.records[0], &mesh.records[1]}};
    mesh.edge_count = 1;
    mesh.edge_buffer = vertex_buffer_create(4 * pmc::kEdgeVertexBytes, pmc::kEdgeFormat, pmc::kBufferUsage);
  }
  Vec4 at(const float* v) { return Vec4{v[0], v[1], v[2], v[3]}; }

  KindDefinition definition;
  ShapeLook look = fixture_look();
  PreviewMesh mesh;
};

TEST_F(PreviewMeshTest, ASquaresFacesAndItsBackSide) {
  for (const bool both : {false, true}) {
    preview_mesh_release(&mesh);
    square(both);
    ASSERT_TRUE(preview_mesh_fill_faces(&mesh));
    const float* v = written(mesh.face_buffer);
    // Q0, Q1, Q3 and Q2, Q3, Q1, each with the normal (0, 0, -1).
    const int order[6] = {0, 1, 3, 2, 3, 1};
    for (int k = 0; k < 6; ++k) {
      const float* f = v + k * pmc::kFaceFloats;
      const Vec4& q = mesh.records[order[k]].position;
      EXPECT_EQ(f[0], q.x);
      EXPECT_EQ(f[1], q.y);
      EXPECT_EQ(f[2], q.z);
      EXPECT_EQ(f[3], 0.25f * pmc::kFaceValueScale);
      EXPECT_EQ(f[4], 0.0f);
      EXPECT_EQ(f[5], 0.0f);
      EXPECT_EQ(f[6], -1.0f);
      EXPECT_EQ(f[7], 0.5f);
      for (int i = 8; i < 15; ++i) EXPECT_EQ(f[i], 1.0f);
      EXPECT_EQ(f[15], 0.75f);
    }
    if (!both) continue;
    // Every triangle again as (first, third, second), floats 4 to 7 negated.
    for (int t = 0; t < 2; ++t)
      for (int k = 0; k < 3; ++k) {
        const float* copy = v + (6 + t * 3 + k) * pmc::kFaceFloats;
        const float* source = v + (t * 3 + (k == 0 ? 0 : 3 - k)) * pmc::kFaceFloats;
        for (int i = 0; i < pmc::kFaceFloats; ++i)
          EXPECT_EQ(copy[i], (i >= 4 && i < 8) ? -source[i] : source[i]) << t << " " << k << " " << i;
      }
  }
}

TEST_F(PreviewMeshTest, AnEdgesRibbonFacesTheCamera) {
  edge(Vec4{0, 0, 0, 1}, Vec4{2, 0, 0, 1});
  Mat44 identity;
  mat44_identity(&identity);
  const Vec4 facing{0, 0, 1, 0};
  ASSERT_TRUE(preview_mesh_fill_edges(&mesh, &facing, &identity));
  const float* v = written(mesh.edge_buffer);
  const float pull = pmc::kEdgeDepthOffset;
  const float want[4][4] = {{0, 0.5f, pull, pmc::kRibbonSideValue},
                            {0, -0.5f, pull, 1},
                            {2, -0.5f, pull, 1},
                            {2, 0.5f, pull, pmc::kRibbonSideValue}};
  for (int k = 0; k < 4; ++k) {
    const float* e = v + k * pmc::kEdgeFloats;
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(e[i], want[k][i], 1e-6f) << k << " " << i;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(e[7 + i], look.edge_colour[i]);
  }
  // A transform twice the size makes the ribbon twice as wide.
  Mat44 twice = identity;
  for (int r = 0; r < 3; ++r) twice.m[r][r] = 2.0f;
  ASSERT_TRUE(preview_mesh_fill_edges(&mesh, &facing, &twice));
  v = written(mesh.edge_buffer);
  EXPECT_NEAR(v[1], 1.0f, 1e-6f);
  EXPECT_NEAR(v[pmc::kEdgeFloats * 2], 4.0f, 1e-6f);
  // Along the view the ribbon has no width; two points in one place give
  // four corners there.
  const Vec4 along{1, 0, 0, 0};
  ASSERT_TRUE(preview_mesh_fill_edges(&mesh, &along, &identity));
  v = written(mesh.edge_buffer);
  EXPECT_EQ(v[1], 0.0f);
  EXPECT_EQ(v[pmc::kEdgeFloats + 1], 0.0f);
  mesh.records[1].position = mesh.records[0].position;
  ASSERT_TRUE(preview_mesh_fill_edges(&mesh, &facing, &identity));
  v = written(mesh.edge_buffer);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(v[k * pmc::kEdgeFloats], 0.0f);
    EXPECT_EQ(v[k * pmc::kEdgeFloats + 1], 0.0f);
  }
}

TEST_F(PreviewMeshTest, AFieldsMeshWithItsBuffersAndLooks) {
  ShapedKind9 disc(10.0f, 2.0f, 2.0f);
  for (const uint8_t both : {uint8_t(0), uint8_t(1)}) {
    preview_mesh_release(&mesh);
    definition.double_sided = both;
    preview_mesh_build(&mesh, &disc, &definition, &look);
    EXPECT_EQ(mesh.shape, &disc);
    ASSERT_GT(mesh.edge_count, 0);
    ASSERT_GT(mesh.face_count, 0);
    EXPECT_EQ(mesh.edge_buffer->length, mesh.edge_count * 176);
    EXPECT_EQ(mesh.face_buffer->length, mesh.face_count * (both ? 768 : 384));
    EXPECT_TRUE(mesh.faces_written);
  }
  // The same look again leaves the faces alone; another one rewrites them.
  const uint32_t before = kiln::gfx::buffer_address(*mesh.face_buffer->resource);
  preview_mesh_set_look(&mesh, &look);
  EXPECT_EQ(kiln::gfx::buffer_address(*mesh.face_buffer->resource), before);
  ShapeLook other = look;
  other.surface_vector_a[1] = 9.0f;
  PreviewMeshRef ref;
  preview_mesh_ref_set_look(&ref, &other);  // no mesh: nothing
  EXPECT_EQ(mesh.look, &look);
  preview_mesh_ref_set(&ref, &mesh);
  preview_mesh_ref_set_look(&ref, &other);
  EXPECT_EQ(mesh.look, &other);
  EXPECT_EQ(written(mesh.face_buffer)[7], 9.0f);
  preview_mesh_ref_clear(&ref);
  EXPECT_EQ(ref.mesh, nullptr);
  preview_mesh_release(&mesh);
  EXPECT_EQ(mesh.records, nullptr);
  EXPECT_EQ(mesh.edge_buffer, nullptr);
  EXPECT_EQ(mesh.face_count, 0);
}

class PreviewMeshDraw : public PreviewMeshTest {
 protected:
  // The draws of one preview_mesh_draw: (primitive count, vertex stride).
  std::vector<std::string> draws() {
    dev().clear_events();
    Mat44 identity;
    mat44_identity(&identity);
    preview_mesh_draw(&ref, &identity, &identity, &identity);
    std::vector<std::string> out;
    for (const std::string& e : dev().event_strings())
      if (e.rfind("draw_primitive", 0) == 0) out.push_back(e);
    return out;
  }
  PreviewMeshRef ref{&mesh};
};

TEST_F(PreviewMeshDraw, RibbonsThenFacesThenRibbonsAgain) {
  ShapedKind9 disc(10.0f, 2.0f, 2.0f);
  preview_mesh_build(&mesh, &disc, &definition, &look);
  const std::vector<std::string> three = draws();
  ASSERT_EQ(three.size(), 3u);
  EXPECT_EQ(three[0], three[2]);
  EXPECT_NE(three[0], three[1]);
  // The two line pairs reach pixel constant 4 in turn.
  std::vector<float> pairs;
  for (const kiln::gfx::GfxEvent& e : dev().events())
    if (std::string(e.op) == "set_pixel_shader_constants" && e.args[0] == 4) pairs.push_back(e.values[0]);
  EXPECT_EQ(pairs, (std::vector<float>{0.0f, 1.0f}));
  // Double-sided: twice the face vertices.
  preview_mesh_release(&mesh);
  definition.double_sided = 1;
  preview_mesh_build(&mesh, &disc, &definition, &look);
  const std::vector<std::string> both = draws();
  ASSERT_EQ(both.size(), 3u);
  EXPECT_NE(both[1], three[1]);
  EXPECT_EQ(both[0], three[0]);
}

// The ribbons draw with built-in object 34 and the faces with object 35.
TEST_F(PreviewMeshDraw, RibbonsAndFacesDrawWithTheirBuiltInShaderObjects) {
  built_in_shader_set().create();
  ShapedKind9 disc(10.0f, 2.0f, 2.0f);
  preview_mesh_build(&mesh, &disc, &definition, &look);
  dev().clear_events();
  Mat44 identity;
  mat44_identity(&identity);
  preview_mesh_draw(&ref, &identity, &identity, &identity);
  std::vector<const void*> shaders;
  const void* ps = nullptr;
  for (const kiln::gfx::GfxEvent& e : dev().events()) {
    const std::string op = e.op;
    if (op == "bind_vertex_shader" || op == "set_pixel_shader") ps = e.subject;
    if (op == "draw_primitive") shaders.push_back(ps);
  }
  const void* edges = built_in_shader_objects()[34].pixel_shader;
  const void* faces = built_in_shader_objects()[35].pixel_shader;
  ASSERT_NE(edges, nullptr);
  ASSERT_NE(faces, nullptr);
  EXPECT_EQ(shaders, (std::vector<const void*>{edges, faces, edges}));
  for (int i = 0; i < kBuiltInShaderCount; ++i) shader_object_destroy(&built_in_shader_objects()[i]);
}

TEST_F(PreviewMeshDraw, WhatIsMissingIsNotDrawn) {
  // No mesh, or a mesh without a definition: nothing, no state set.
  ref.mesh = nullptr;
  EXPECT_TRUE(draws().empty());
  EXPECT_EQ(dev().events().size(), 0u);
  ref.mesh = &mesh;
  edge(Vec4{0, 0, 0, 1}, Vec4{2, 0, 0, 1});
  mesh.definition = nullptr;
  EXPECT_TRUE(draws().empty());
  EXPECT_EQ(dev().events().size(), 0u);
  // Edges without faces: the ribbons twice.
  mesh.definition = &definition;
  EXPECT_EQ(draws().size(), 2u);
  // No edge buffer although there are edges: nothing of them.
  VertexBuffer* buffer = mesh.edge_buffer;
  mesh.edge_buffer = nullptr;
  const Vec4 facing{0, 0, 1, 0};
  Mat44 identity;
  mat44_identity(&identity);
  EXPECT_FALSE(preview_mesh_fill_edges(&mesh, &facing, &identity));
  EXPECT_TRUE(draws().empty());
  mesh.edge_buffer = buffer;
  preview_mesh_release(&mesh);
  // Faces whose lock fails: not drawn, the buffer marked unwritten.
  square(false);
  EXPECT_EQ(draws().size(), 1u);
  // The frame's memory used up to less than one face's vertices.
  for (const uint32_t chunk : {1u << 16, 256u})
    while (gpu_ring_alloc(&gpu_frame_ring(), chunk) != 0) {
    }
  EXPECT_FALSE(preview_mesh_fill_faces(&mesh));
  EXPECT_FALSE(mesh.faces_written);
  EXPECT_TRUE(draws().empty());
}

TEST(PreviewTimer, ElapsedRunsAtTheTimerRate) {
  TimerRecord t;
  t.words[0] = 5;
  t.elapsed = 3.0f;
  timer_record_init(&t);
  EXPECT_EQ(t.words[0], 0u);
  EXPECT_EQ(t.elapsed, 0.0f);
  timer_record_advance(&t, 0.5f);
  timer_record_advance(&t, 0.25f);
  EXPECT_FLOAT_EQ(t.elapsed, 0.75f * pmc::kTimerRate);
  preview_mesh_empty_callback();
}

}  // namespace
}  // namespace vantor
