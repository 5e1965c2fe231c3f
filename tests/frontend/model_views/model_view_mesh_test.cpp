// The model view's mesh builder: faces in model space, edges carried into
// UI space and widened across the camera axis, the vertex limits of both
// buffers, triangles and edges naming no vertex, and null write pointers.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "frontend/model_views/model_view.h"

namespace vantor {
namespace {

namespace mvc = model_view_constants;

// A part over the test's own arrays.
struct Part {
  std::vector<std::array<float, 3>> positions;
  std::vector<DefinitionTriangle> triangles;
  std::vector<DefinitionLine> lines;
  DefinitionPart part() {
    DefinitionPart p;
    p.positions = reinterpret_cast<float(*)[3]>(positions.data());
    p.position_count = uint32_t(positions.size());
    p.triangles = triangles.data();
    p.triangle_count = uint32_t(triangles.size());
    p.lines = lines.data();
    p.line_count = uint32_t(lines.size());
    return p;
  }
};

Part square(int triangles, int edges) {
  Part p;
  p.positions = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
  for (int i = 0; i < triangles; ++i) {
    DefinitionTriangle t;
    t.position_a = 0, t.position_b = 1, t.position_c = 2;
    t.normal[2] = 1.0f;
    p.triangles.push_back(t);
  }
  for (int i = 0; i < edges; ++i) {
    DefinitionLine l;
    l.position_a = 0, l.position_b = 1;
    p.lines.push_back(l);
  }
  return p;
}

struct Built {
  int32_t faces = 0, edges = 0;
};

// Builds into buffers the size of the view's and answers both counts.
Built build(ModelView* view, const Mat44& m, const float axis[3], bool faces = true, bool edges = true) {
  static std::vector<float> face_out, edge_out;
  face_out.assign(mvc::kFaceBufferBytes / sizeof(float), -7.0f);
  edge_out.assign(mvc::kEdgeBufferBytes / sizeof(float), -7.0f);
  view->face_vertex_count = 0;
  Built b;
  b.edges = model_view_build_mesh(view, &m, axis, faces ? face_out.data() : nullptr,
                                  edges ? edge_out.data() : nullptr);
  b.faces = view->face_vertex_count;
  return b;
}
Mat44 identity() {
  Mat44 m;
  mat44_identity(&m);
  return m;
}
const float kAxis[3] = {0, 0, 1};

TEST(ModelViewMesh, TheLimitsBadIndicesAndNullPointersBoundWhatIsBuilt) {
  struct Case {
    const char* what;
    std::vector<Part> parts;
    bool faces, edges;
    Built want;
  };
  Part bad = square(0, 0);
  DefinitionTriangle past;  // its third corner is the position count
  past.position_a = 0, past.position_b = 1, past.position_c = 4;
  bad.triangles = {past, square(1, 0).triangles[0]};
  DefinitionLine far_end;
  far_end.position_a = 0, far_end.position_b = 99;
  bad.lines = {far_end, square(0, 1).lines[0], far_end};
  Case cases[] = {
      {"no parts", {}, true, true, {0, 0}},
      {"the counts run on across parts", {square(3, 2), square(1, 5)}, true, true, {12, 28}},
      {"600 triangles fill the face buffer to its limit", {square(600, 0), square(5, 0)}, true, true, {1497, 0}},
      {"600 edges fill the edge buffer to its limit", {square(0, 600), square(0, 5)}, true, true, {0, 2196}},
      {"indices naming no vertex are skipped", {bad}, true, true, {3, 4}},
      {"no face pointer builds edges only", {square(3, 2)}, false, true, {0, 8}},
      {"no edge pointer builds faces only", {square(3, 2)}, true, false, {9, 0}},
  };
  for (Case& c : cases) {
    ObjectDefinition d;
    for (Part& p : c.parts) d.parts.push_back(p.part());
    ModelView v;
    v.definition = &d;
    const Built got = build(&v, identity(), kAxis, c.faces, c.edges);
    EXPECT_EQ(got.faces, c.want.faces) << c.what;
    EXPECT_EQ(got.edges, c.want.edges) << c.what;
  }
}

TEST(ModelViewMesh, FacesStayInModelSpaceAndEdgesAreCarriedIntoUiSpace) {
  Part p = square(1, 1);
  // A part turned a quarter about z and moved: faces take the part matrix
  // but not the model matrix; their normal turns without the move.
  DefinitionPart part = p.part();
  part.part_matrix = Mat44{{{0, 1, 0, 0}, {-1, 0, 0, 0}, {0, 0, 1, 0}, {5, 6, 7, 1}}};
  part.part_factor = 2.0f;
  part.triangles[0].normal[0] = 1.0f, part.triangles[0].normal[2] = 0.0f;
  part.extra_colour_a[0] = 0.5f, part.extra_colour_a[3] = 0.5f;
  ObjectDefinition d;
  d.parts.push_back(part);
  ModelView v;
  v.definition = &d;
  v.scale = 3.0f;
  v.edge_width = 2.0f;
  v.colour = {0.25f, 0.5f, 0.75f, 1.0f};
  Mat44 model = identity();
  model.m[3][0] = 100.0f;  // the placement: edges only
  std::vector<float> faces(mvc::kFaceBufferBytes / sizeof(float)), edges(mvc::kEdgeBufferBytes / sizeof(float));
  ASSERT_EQ(model_view_build_mesh(&v, &model, kAxis, faces.data(), edges.data()), 4);
  ASSERT_EQ(v.face_vertex_count, 3);
  // Corner 1: (10, 0, 0) doubled, turned to (0, 20, 0), moved.
  const float* f = &faces[16];
  const float want_face[16] = {5, 26, 7, 3.0f * mvc::kFaceWFactor, 0, -1, 0, mvc::kFaceAttrA,
                               0.25f, 0.5f, 0.75f, 1.0f, 5, 6, 7, mvc::kFaceAttrB};
  for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(f[i], want_face[i]) << i;

  // The edge from (5, 6, 7) to (5, 26, 7), moved by 100 along x and lifted
  // along the axis, runs along y: its quad lies across x, 2 either side.
  const float lift = 7 + mvc::kEdgeLift;
  const float want[4][4] = {{103, 6, lift, mvc::kFlipFactor},
                            {107, 6, lift, 1},
                            {107, 26, lift, 1},
                            {103, 26, lift, mvc::kFlipFactor}};
  for (int k = 0; k < 4; ++k) {
    const float* e = &edges[size_t(k) * 11];
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(e[i], want[k][i], 1e-4f) << k << " " << i;
    // The part's colour and intensity, tinted; then 1.
    EXPECT_FLOAT_EQ(e[7], mvc::kEdgeTint[0] * 0.25f);
    EXPECT_FLOAT_EQ(e[8], mvc::kEdgeTint[1] * 0.5f);
    EXPECT_FLOAT_EQ(e[10], 1.0f);
  }
}

TEST(ModelViewMesh, AnEdgeAlongTheCameraAxisGivesAQuadOfNoWidth) {
  Part p;
  p.positions = {{0, 0, 0}, {0, 0, 10}, {3, 3, 3}};
  DefinitionLine along, point;
  along.position_a = 0, along.position_b = 1;
  point.position_a = 2, point.position_b = 2;
  p.lines = {along, point};
  ObjectDefinition d;
  d.parts.push_back(p.part());
  ModelView v;
  v.definition = &d;
  v.edge_width = 5.0f;
  std::vector<float> edges(mvc::kEdgeBufferBytes / sizeof(float));
  const Mat44 m = identity();
  ASSERT_EQ(model_view_build_mesh(&v, &m, kAxis, nullptr, edges.data()), 8);
  for (int k = 0; k < 8; ++k) {
    EXPECT_FLOAT_EQ(edges[size_t(k) * 11 + 0], k < 4 ? 0.0f : 3.0f) << k;
    EXPECT_FLOAT_EQ(edges[size_t(k) * 11 + 1], k < 4 ? 0.0f : 3.0f) << k;
  }
}

}  // namespace
}  // namespace vantor
