// The field mesh fill spread over the render-pass workers against the same
// fill on the calling thread alone: seeded meshes of points, links, quads
// and triangles (a link of one point twice and one end outside the mesh's
// points among them), in both line modes, with and without the links shown;
// the three buffers hold the same bytes.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/maths/random.h"
#include "render/device/gpu_ring.h"
#include "render/passes/constants.h"
#include "render/passes/render_workers.h"
#include "../scene_fixture.h"

namespace vantor::testing {
namespace {

namespace rsc = resource_constants;

struct Buffers {
  std::vector<uint8_t> line, quads, triangles;
};

class FieldMeshThreads : public SceneTest {
 protected:
  void TearDown() override { render_workers_enabled = worker_constants::kRenderWorkersEnabled; }

  // A mesh from the seed, its buffers sized as the build sizes them.
  void seeded_mesh(uint32_t seed, int32_t points, int32_t links, int32_t quads, int32_t triangles) {
    static ShapePartRecord outside;
    outside.position = Vec4{3, -2, 5, 1};
    outside.normal = Vec4{0, 1, 0, 0};
    RandomMt19937 random;
    mt19937_seed(&random, seed);
    field_mesh_release();
    field_mesh.points = new ShapePartRecord[size_t(points)]();
    field_mesh.point_count = points;
    for (int32_t i = 0; i < points; ++i) {
      ShapePartRecord& p = field_mesh.points[i];
      random_vector(&p.position, &random, 50.0f);
      random_vector(&p.normal, &random, 1.0f);
      random_vector(&p.normal_offset, &random, 2.0f);
    }
    const auto any = [&] { return &field_mesh.points[mt19937_next(&random) % uint32_t(points)]; };
    field_mesh.links = new ShapeLinkRecord[size_t(links)]();
    field_mesh.link_count = links;
    for (int32_t i = 0; i < links; ++i) field_mesh.links[i] = ShapeLinkRecord{any(), any()};
    field_mesh.links[1].point_b = field_mesh.links[1].point_a;
    field_mesh.links[links - 1].point_a = &outside;
    field_mesh.quads = quads > 0 ? new ShapeQuadRecord[size_t(quads)]() : nullptr;
    field_mesh.quad_count = quads;
    for (int32_t i = 0; i < quads; ++i) field_mesh.quads[i] = ShapeQuadRecord{any(), any(), any(), any()};
    field_mesh.triangles = new ShapeTriangleRecord[size_t(triangles)]();
    field_mesh.triangle_count = triangles;
    for (int32_t i = 0; i < triangles; ++i) field_mesh.triangles[i] = ShapeTriangleRecord{any(), any(), any()};
    field_mesh_line_buffer_create(&field_mesh_owner);
    if (quads > 0)
      vertex_buffer_holder_recreate(&field_mesh_quad_buffer, quads * rsc::kCellBytes, rsc::kCellFormat,
                                    rsc::kMeshBufferKind);
    vertex_buffer_holder_recreate(&field_mesh_triangle_buffer, triangles * rsc::kCellBytes, rsc::kCellFormat,
                                  rsc::kMeshBufferKind);
  }

  // One fill in a frame; the bytes each buffer was written with (the
  // vertices' unwritten words taken as zero).
  Buffers fill(bool spread) {
    render_workers_enabled = spread ? 1 : 0;
    gpu_frame_begin();
    field_mesh_fill(&field_mesh_owner, true);
    gpu_frame_end();
    Buffers b;
    const bool wide = field_mesh_wide_lines != 0;
    const size_t link_vertices = size_t(field_mesh_owner.links_shown ? 4 * field_mesh.link_count : 0);
    const size_t line_vertices = link_vertices + size_t(wide ? 4 * field_mesh.point_count : 0);
    const size_t stride = wide ? sizeof(WideVertex) : sizeof(ThinLineVertex);
    const std::vector<int> thin_unwritten = {6, 7};
    b.line = bytes(written<uint8_t>(field_mesh_line_buffer), line_vertices, stride,
                   wide ? std::vector<int>{} : thin_unwritten);
    // A point quad's edge pair is not written.
    for (size_t v = link_vertices; wide && v < line_vertices && !b.line.empty(); ++v)
      std::memset(&b.line[v * stride + 4 * 14], 0, 8);
    const size_t cell = sizeof(SurfaceVertex);
    b.quads = bytes(written<uint8_t>(field_mesh_quad_buffer), 4 * size_t(field_mesh.quad_count), cell, {3});
    b.triangles = bytes(written<uint8_t>(field_mesh_triangle_buffer), 3 * size_t(field_mesh.triangle_count), cell, {3});
    return b;
  }

  static std::vector<uint8_t> bytes(const uint8_t* at, size_t vertices, size_t stride,
                                    const std::vector<int>& unwritten) {
    if (!at || vertices == 0) return {};
    std::vector<uint8_t> out(at, at + vertices * stride);
    for (size_t v = 0; v < out.size(); v += stride)
      for (int word : unwritten) std::memset(&out[v + 4 * size_t(word)], 0, 4);
    return out;
  }
};

TEST_F(FieldMeshThreads, TheSpreadFillWritesWhatTheFillOnOneThreadWrites) {
  render_workers_start();
  struct Case {
    uint32_t seed;
    int32_t points, links, quads, triangles;
  };
  const std::vector<Case> cases = {{1, 2562, 7680, 0, 5120}, {2, 700, 2049, 513, 300}, {3, 3000, 257, 2500, 1}};
  for (const Case& c : cases) {
    for (uint8_t wide : {0, 1}) {
      for (uint8_t shown : {0, 1}) {
        SCOPED_TRACE(::testing::Message() << "seed " << c.seed << " wide " << int(wide) << " shown " << int(shown));
        field_mesh_wide_lines = wide;
        scene_mode = shown ? 0 : 2;
        field_mesh_owner.links_shown = shown;
        seeded_mesh(c.seed, c.points, c.links, c.quads, c.triangles);
        field_mesh_owner.links_shown = shown;
        // The spread fill first: a buffer it left alone holds another case's bytes.
        const Buffers spread = fill(true);
        const Buffers alone = fill(false);
        EXPECT_EQ(field_mesh.rebuild_requested, 0);
        EXPECT_FALSE(alone.triangles.empty());
        EXPECT_EQ(alone.line.size(), spread.line.size());
        EXPECT_TRUE(alone.line == spread.line);
        EXPECT_TRUE(alone.quads == spread.quads);
        EXPECT_TRUE(alone.triangles == spread.triangles);
      }
    }
  }
}

}  // namespace
}  // namespace vantor::testing
