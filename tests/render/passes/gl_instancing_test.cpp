// Instanced parts on a real GL driver (Mesa under Xvfb in CI): a grid of
// instances of one registered square part shows its face colour inside each
// square and its edge colour just outside its sides, where the holding game
// camera projects them, and the clear colour between the squares.
// Skipped where no GL 3.3 core context can be made.
#include <cmath>
#include <vector>

#include "../instancing_fixture.h"
#include "render/passes/frame_passes.h"
#include "render/instancing/model_parts.h"
#include "gl_play_fixture.h"

namespace vantor {
namespace {

constexpr float kHalf = 6.0f;     // half side of the square part
constexpr float kSpacing = 40.0f;  // between the grid's instances

class GlTestInstancing : public GlPlayFixture {
 protected:
  void SetUp() override {
    GlPlayFixture::SetUp();
    if (!ready()) return;
    reset_camera_globals();
    ASSERT_NO_FATAL_FAILURE(start_play(&play, &field));
    instance_sets_clear();
    instanced_meshes_clear();
    frame_parity = 0;
    // A square: four green edges around two red faces.
    DefinitionPart p;
    p.name = "square";
    p.position_count = 4;
    p.positions = new float[4][3]{{-kHalf, -kHalf, 0}, {kHalf, -kHalf, 0}, {kHalf, kHalf, 0}, {-kHalf, kHalf, 0}};
    p.colour_count = 2;
    p.colours = new float[2][4]{{0.0f, 1.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f, 1.0f}};
    p.line_count = 4;
    p.lines = new DefinitionLine[4]{{0, 1, 0, 0}, {1, 2, 0, 0}, {2, 3, 0, 0}, {3, 0, 0, 0}};
    p.triangle_count = 2;
    p.triangles = new DefinitionTriangle[2];
    p.triangles[0] = DefinitionTriangle{0, 1, 2, 1, 1, 1, {0, 0, -1, 0}};
    p.triangles[1] = DefinitionTriangle{0, 2, 3, 1, 1, 1, {0, 0, -1, 0}};
    model.name = "grid";
    model.parts.push_back(p);
    instanced_part_register(&model, &kind);
  }
  void TearDown() override {
    if (backend_) {
      instance_sets_clear();
      instanced_meshes_clear();
    }
    stop_play();
    definition_free_arrays(&model);
    frame_parity = 0;
    GlPlayFixture::TearDown();
  }

  std::vector<int> pixel(float wx, float wy) {
    const Vec4 p{wx, wy, 0, 1};
    Vec4 c;
    vec4_transform_mat4(&c, &p, &camera_view_projection);
    const long x = std::lround((c.x / c.w + 1.0f) * 0.5f * float(width_) - 0.5f);
    const long y = std::lround((1.0f - c.y / c.w) * 0.5f * float(height_) - 0.5f);
    if (x < 0 || y < 0 || x >= long(width_) || y >= long(height_)) {
      ADD_FAILURE() << wx << ", " << wy << " is outside the frame";
      return {0, 0, 0};
    }
    const uint8_t* q = &px_[(size_t(y) * width_ + size_t(x)) * 4];
    return {q[0], q[1], q[2]};
  }

  testing::FakePlaySource play;
  testing::FlatField field;
  ObjectDefinition model;
  testing::TestKind kind{"kind04"};  // 16 batches of 46
};

TEST_F(GlTestInstancing, AGridOfSquaresShowsItsFaceAndEdgeColoursWhereTheyStand) {
  if (!ready()) return;
  const DefinitionPart* part = &model.parts[0];
  for (int frame = 0; frame < 2; ++frame) {
    frame_begin();
    instance_sets_reset_all();
    for (int gx = -1; gx <= 1; ++gx) {
      for (int gy = -1; gy <= 1; ++gy) {
        InstanceRecord r = testing::make_record(part, float(gx) * kSpacing, float(gy) * kSpacing);
        r.edge_vector = Vec4{1.0f, 1.0f, 1.0f, 1.0f};
        r.face_vector = Vec4{1.0f, 1.0f, 1.0f, 1.0f};
        ASSERT_EQ(instance_submit(&r), 1);
      }
    }
    frame_render_all();
    frame_parity_flip();
  }
  read_frame();

  const std::vector<int> clear = pixel(kSpacing * 0.5f, kSpacing * 0.5f);
  for (int gx = -1; gx <= 1; ++gx) {
    for (int gy = -1; gy <= 1; ++gy) {
      const float cx = float(gx) * kSpacing, cy = float(gy) * kSpacing;
      const std::vector<int> face = pixel(cx + 1.0f, cy - 2.0f);
      EXPECT_GT(face[0], 200) << "face at " << cx << ", " << cy;
      EXPECT_LT(face[1], 60) << "face at " << cx << ", " << cy;
      // Just outside the square's left and top sides: the edges' ribbon.
      for (const auto& at : {std::vector<float>{cx - kHalf - 0.6f, cy}, std::vector<float>{cx, cy + kHalf + 0.6f}}) {
        const std::vector<int> edge = pixel(at[0], at[1]);
        EXPECT_GT(edge[1], clear[1] + 80) << "edge at " << at[0] << ", " << at[1];
        EXPECT_LT(edge[0], 100) << "edge at " << at[0] << ", " << at[1];
      }
    }
  }
  // Between the squares: nothing drawn.
  const std::vector<int> between = pixel(kSpacing * 0.5f, 0.0f);
  EXPECT_EQ(between, clear);
}

}  // namespace
}  // namespace vantor
