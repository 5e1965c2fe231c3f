// The shape preview on the recording device: its 540 x 420 target made
// once and kept, the framing of a shape's bounds (and of none), one render
// drawing into the target with its viewport, the edge and face buffers,
// the texture resolved and the record stack as it was; nothing drawn
// without a mesh or a definition; and a release that can run twice.
#include "shapes/shape_preview.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "render/api_fixture.h"
#include "render/api/targets.h"
#include "render/device/render_init.h"
#include "render/shape_mesh/constants.h"
#include "shapes/constants.h"
#include "shapes/kinds/shaped_kind9.h"

namespace vantor {
namespace {

namespace sk = shape_constants;

class ShapePreviewTest : public ApiTest {
 protected:
  ShapePreviewTest() : disc(10.0f, 2.0f, 2.0f) {
    shader_constants_register_all();
    preview_mesh_init(&mesh);
    look.surface_vector_c[2] = look.surface_vector_c[3] = 1.0f;
    look.edge_colour[0] = look.edge_colour[3] = 1.0f;
    look.edge_width = 0.2f;
    // The frame's own record under the preview's.
    const float base[6] = {0, 0, 1280, 720, 0, 1};
    uint8_t record[sizeof base];
    std::memcpy(record, base, sizeof base);
    render_stack24_push(record);
  }
  ~ShapePreviewTest() override {
    shape_preview_release(&preview);
    preview_mesh_release(&mesh);
    render_record_stack().clear();
  }
  ShapedKind9 disc;
  KindDefinition definition;
  ShapeLook look;
  PreviewMesh mesh;
  ShapePreview preview;
};

TEST_F(ShapePreviewTest, PrepareMakesTheTargetOnceAndFramesTheShape) {
  shape_preview_prepare(&preview, &mesh);  // no shape yet: bounds of 1
  ASSERT_NE(preview.preview_target, nullptr);
  EXPECT_EQ(preview.preview_target->width_px, 540);
  EXPECT_EQ(preview.preview_target->height_px, 420);
  const float t = float(std::tan(sk::kPreviewFrameAngle));
  const float unit = std::fmax(shape_tuning().blend_factor / (t * sk::kPreviewAspect), sk::kPreviewFrameFactor / t);
  EXPECT_FLOAT_EQ(preview.camera_distance, unit);
  RenderTarget* first = preview.preview_target;
  preview_mesh_build(&mesh, &disc, &definition, &look);
  shape_preview_prepare(&preview, &mesh);
  EXPECT_EQ(preview.preview_target, first);
  EXPECT_EQ(preview.preview_mesh, &mesh);
  EXPECT_FLOAT_EQ(preview.camera_distance, 10.0f * unit);  // bounds (10, 10, 0)
  shape_preview_release(&preview);
  EXPECT_EQ(preview.preview_target, nullptr);
  EXPECT_EQ(preview.preview_mesh, nullptr);
  shape_preview_release(&preview);  // nothing left: harmless
  shape_preview_noop(&preview);
}

TEST_F(ShapePreviewTest, ARenderDrawsTheMeshIntoTheTarget) {
  preview_mesh_build(&mesh, &disc, &definition, &look);
  shape_preview_prepare(&preview, &mesh);
  const size_t records = render_record_stack().size();
  dev().clear_events();
  shape_preview_render(&preview);
  const kiln::gfx::Surface* surface = preview.preview_target->surface->device_surface;
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(surface->width, 540u);
  EXPECT_EQ(surface->height, 420u);
  std::vector<std::string> seen;
  bool into_target = false, resolved = false;
  for (const kiln::gfx::GfxEvent& e : dev().events()) {
    const std::string op = e.op;
    if (op == "set_render_target" && e.args[0] == 0 && e.subject == surface) into_target = true;
    if (op == "clear" && e.subject == surface) seen.push_back("clear");
    if (op == "draw_primitive") seen.push_back("draw " + std::to_string(e.args[2]));
    if (op == "resolve" && e.subject == preview.preview_target->texture->device_texture) resolved = true;
  }
  EXPECT_TRUE(into_target);
  EXPECT_TRUE(resolved);
  const std::string edges = "draw " + std::to_string(4 * mesh.edge_count);
  const std::string faces = "draw " + std::to_string(6 * mesh.face_count);
  EXPECT_EQ(seen, (std::vector<std::string>{"clear", edges, faces, edges}));
  EXPECT_EQ(dev().state().targets[0], nullptr);
  EXPECT_TRUE(dev().state().viewport_transform);
  // The preview's viewport popped: the frame's record is on top again.
  EXPECT_EQ(render_record_stack().size(), records);
  float top[6];
  std::memcpy(top, render_record_stack().back().data(), sizeof top);
  EXPECT_EQ(top[2], 1280.0f);
}

TEST_F(ShapePreviewTest, NothingIsDrawnWithoutAMeshOrADefinition) {
  shape_preview_prepare(&preview, nullptr);
  dev().clear_events();
  shape_preview_render(&preview);
  EXPECT_TRUE(dev().events().empty());
  preview_mesh_build(&mesh, &disc, nullptr, &look);
  shape_preview_prepare(&preview, &mesh);
  dev().clear_events();
  shape_preview_render(&preview);
  EXPECT_TRUE(dev().events().empty());
}

}  // namespace
}  // namespace vantor
