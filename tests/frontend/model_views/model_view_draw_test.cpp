// Drawing model views on the recording device: a view of the sample model
// drawn by its layer issues the edge, face and edge passes with their
// programs and constants; a culled or hidden view touches nothing; a failed
// lock draws nothing of its kind; spin, tilt and the depth flip reach the
// model matrix; the two styles differ only in their constants.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "model_view_fixture.h"
#include "render/api/state_cache.h"
#include "render/camera/projection.h"
#include "render/device/shader_object.h"

namespace vantor {
namespace {

namespace gfx = kiln::gfx;
namespace mvc = model_view_constants;

// The sample: 12 cube and 8 pyramid edges, 12 cube and 6 pyramid triangles.
constexpr uint32_t kSampleEdgeVertices = 4 * 20;
constexpr uint32_t kSampleFaceVertices = 3 * 18;

struct Draw {
  uint32_t primitive = 0, count = 0;
  const void* pixel_shader = nullptr;
  float edge_constant[4] = {};  // pixel register 4 as it stood
};

class ModelViewDrawTest : public testing::ModelViewTest {
 protected:
  void SetUp() override {
    ModelViewTest::SetUp();
    mat44_identity(&camera_world_matrix);
    camera_world_matrix.m[3][2] = -500.0f;  // looking along z from in front
  }
  ModelView* placed(int32_t layer = 6) {
    ModelView* v = sample_view();
    v->visible = 1;
    v->layer = layer;
    v->transform.m[3][0] = 640.0f;
    v->transform.m[3][1] = 360.0f;
    return v;
  }
  std::vector<Draw> draws() {
    std::vector<Draw> out;
    const void* shader = nullptr;
    float pixel4[4] = {};
    for (const gfx::GfxEvent& e : dev().events()) {
      const std::string op = e.op;
      if (op == "set_pixel_shader") shader = e.subject;
      if (op == "set_pixel_shader_constants" && e.args[0] == 4) std::memcpy(pixel4, e.values, sizeof pixel4);
      if (op != "draw_primitive") continue;
      Draw d{e.args[0], e.args[2], shader};
      std::memcpy(d.edge_constant, pixel4, sizeof pixel4);
      out.push_back(d);
    }
    return out;
  }
  const float* vertex_register(int r) { return dev().state().vs_constants[r]; }
  // The model matrix as the face pass received it (its columns from register 13).
  Mat44 model_matrix() {
    Mat44 m;
    for (int c = 0; c < 4; ++c)
      for (int r = 0; r < 4; ++r) m.m[r][c] = vertex_register(13 + c)[r];
    return m;
  }
  const void* program(int object) const { return built_in_shader_objects()[object].pixel_shader; }
};

TEST_F(ModelViewDrawTest, AViewDrawnByItsLayerRunsTheEdgeFaceAndEdgePasses) {
  ModelView* v = placed(6);
  ModelView* other = placed(3);
  dev().clear_events();
  const float ms = model_view_list_draw_layer(&list_, 6);
  EXPECT_GE(ms, 0.0f);
  EXPECT_EQ(model_view_last_draw_ms, ms);
  EXPECT_EQ(dev().count("lock_buffer"), 2u);  // the layer-3 view is skipped
  const std::vector<Draw> d = draws();
  ASSERT_EQ(d.size(), 3u);
  EXPECT_EQ(d[0].count, kSampleEdgeVertices);
  EXPECT_EQ(d[1].count, kSampleFaceVertices);
  EXPECT_EQ(d[2].count, kSampleEdgeVertices);
  EXPECT_EQ(d[0].primitive, d[2].primitive);
  EXPECT_NE(d[0].primitive, d[1].primitive);
  EXPECT_EQ(d[0].pixel_shader, program(mvc::kEdgeProgram));
  EXPECT_EQ(d[1].pixel_shader, program(mvc::kFaceProgram));
  EXPECT_EQ(d[2].pixel_shader, program(mvc::kEdgeProgram));
  // The edge passes' pixel constant for style 1: before and after the faces.
  EXPECT_EQ(d[0].edge_constant[0], mvc::kEdgePair[0][1][0]);
  EXPECT_EQ(d[0].edge_constant[1], mvc::kEdgePair[0][1][1]);
  EXPECT_EQ(d[2].edge_constant[1], mvc::kEdgePair[1][1][1]);
  EXPECT_EQ(d[2].edge_constant[2], 0.0f);
  EXPECT_EQ(v->face_vertex_count, int32_t(kSampleFaceVertices));

  // The face constants of style 1, and the model matrix by columns: its
  // first four floats are the first column.
  EXPECT_EQ(vertex_register(12)[0], mvc::kFaceVector9[1][0]);
  EXPECT_EQ(vertex_register(12)[3], 1.0f);
  EXPECT_EQ(vertex_register(6)[2], mvc::kFaceValue3[1]);
  EXPECT_EQ(vertex_register(6)[3], mvc::kFaceValue3W);
  EXPECT_EQ(vertex_register(10)[1], mvc::kFaceAttrA);
  EXPECT_EQ(vertex_register(10)[2], mvc::kFaceAttrB);
  EXPECT_EQ(vertex_register(11)[3], mvc::kFaceVector8[1][3]);
  const float first_column[4] = {1, 0, 0, 640};
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(vertex_register(13)[i], first_column[i]) << i;
  // The camera: its position and its axis.
  EXPECT_EQ(vertex_register(4)[2], -500.0f);
  EXPECT_EQ(vertex_register(5)[2], 1.0f);

  // Only the other layer's view in its own layer.
  dev().clear_events();
  model_view_list_draw_layer(&list_, 3);
  EXPECT_EQ(draws().size(), 3u);
  EXPECT_EQ(other->face_vertex_count, int32_t(kSampleFaceVertices));
  // An empty list draws nothing and still times the pass.
  ModelViewList empty;
  dev().clear_events();
  EXPECT_GE(model_view_list_draw_layer(&empty, 6), 0.0f);
  EXPECT_TRUE(dev().events().empty());
}

TEST_F(ModelViewDrawTest, ACulledOrHiddenViewTouchesNothingAndAFailedLockDrawsNothingOfItsKind) {
  ModelView* v = placed();
  struct Case {
    const char* what;
    float z;
    uint8_t visible;
    size_t draws;
  } cases[] = {
      {"below the cull depth", mvc::kNearCullDepth - 1.0f, 1, 0},
      {"hidden", 0.0f, 0, 0},
      {"at the cull depth", mvc::kNearCullDepth, 1, 3},
      {"a depth that compares unordered", std::numeric_limits<float>::quiet_NaN(), 1, 3},
  };
  for (const Case& c : cases) {
    v->transform.m[3][2] = c.z;
    v->visible = c.visible;
    dev().clear_events();
    model_view_draw(v);
    EXPECT_EQ(draws().size(), c.draws) << c.what;
    if (c.draws == 0) {
      EXPECT_TRUE(dev().events().empty()) << c.what;
    }
  }
  // Both buffers hold last frame's mesh; locks that fail now draw neither.
  v->transform.m[3][2] = 0.0f;
  dev().set_failing(gfx::GfxOp::LockBuffer, true);
  dev().clear_events();
  model_view_draw(v);
  dev().set_failing(gfx::GfxOp::LockBuffer, false);
  EXPECT_TRUE(draws().empty());
  EXPECT_EQ(v->face_vertex_count, 0);
  EXPECT_EQ(dev().count("unlock_buffer"), 0u);
}

TEST_F(ModelViewDrawTest, SpinTiltAndTheDepthFlipReachTheModelMatrix) {
  ModelView* v = placed();
  v->transform.m[3][0] = 5, v->transform.m[3][1] = 6, v->transform.m[3][2] = 7;
  v->spin_angle = 0.3f;
  v->upright = 1;
  model_view_draw(v);
  const Mat44 up = model_matrix();
  EXPECT_NEAR(up.m[1][1], 1.0f, 1e-6f);  // no tilt: the y axis stays
  v->upright = 0;
  model_view_draw(v);
  const Mat44 down = model_matrix();
  // The other way round, and tilted by the offset about x.
  EXPECT_NEAR(std::fabs(down.m[0][2]), std::fabs(up.m[0][2]) * std::cos(mvc::kTiltOffset), 1e-5f);
  EXPECT_LT(up.m[0][2] * down.m[0][2], 0.0f);
  EXPECT_NEAR(std::atan2(std::fabs(down.m[1][2]), down.m[1][1]), mvc::kTiltOffset, 1e-5f);

  // The depth flip turns the depth column about the placement point.
  v->upright = 1;
  v->spin_angle = 0.0f;
  v->depth_flip = 1;
  model_view_draw(v);
  const Mat44 flipped = model_matrix();
  const float depth_column[4] = {0, 0, mvc::kFlipFactor, 7};
  for (int r = 0; r < 4; ++r) EXPECT_FLOAT_EQ(flipped.m[r][2], depth_column[r]) << r;
  EXPECT_FLOAT_EQ(flipped.m[3][0], 5.0f);
}

TEST_F(ModelViewDrawTest, TheTwoStylesDifferOnlyInTheirConstants) {
  ModelView* v = placed();
  std::vector<gfx::GfxEvent> by_style[2];
  for (uint8_t style : {0, 1}) {
    v->style = style;
    render_device_caches_reset();
    dev().clear_events();
    model_view_draw(v);
    by_style[style] = dev().events();
  }
  ASSERT_EQ(by_style[0].size(), by_style[1].size());
  std::vector<std::string> differing;
  for (size_t i = 0; i < by_style[0].size(); ++i) {
    const gfx::GfxEvent &a = by_style[0][i], &b = by_style[1][i];
    ASSERT_EQ(a.str(), b.str()) << i;
    if (std::memcmp(a.values, b.values, sizeof a.values) != 0)
      differing.push_back((std::string(a.op) == "set_pixel_shader_constants" ? "pixel " : "vertex ") +
                          std::to_string(a.args[0]));
  }
  // Pixel register 4 in both edge passes; vertex registers 12, 6, 10 and 11
  // (handles 9, 3, 7 and 8) in the face pass.
  EXPECT_EQ(differing, (std::vector<std::string>{"pixel 4", "vertex 12", "vertex 6", "vertex 10", "vertex 11", "pixel 4"}));
}

}  // namespace
}  // namespace vantor
