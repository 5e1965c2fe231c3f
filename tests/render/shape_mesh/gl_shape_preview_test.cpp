// The shape preview on a real GL driver (Mesa under Xvfb in CI): a disc
// field drawn into the preview's 540 x 420 texture with a look whose edges
// are red and faces blue; the texture read back holds both colours over the
// clear colour, and another yaw draws another picture. Skipped where no GL
// 3.3 core context can be made.
#include <algorithm>
#include <cmath>
#include <vector>

#include "../gl_fixture.h"
#include "render/device/render_init.h"
#include "render/device/vertex_layout.h"
#include "render/shaders/built_in_shaders.h"
#include "shapes/kinds/shaped_kind9.h"
#include "shapes/shape_preview.h"

namespace vantor {
namespace {
namespace gfx = kiln::gfx;

class GlTestShapePreview : public GlFixture {
 protected:
  void SetUp() override {
    GlFixture::SetUp();
    if (!ready()) return;
    shader_constants_register_all();
    shader_layout_map_init();
    built_in_shader_set().create();
    ASSERT_TRUE(built_in_shader_failures().empty());
    look.surface_vector_c[2] = look.surface_vector_c[3] = 1.0f;  // blue faces, lit by ambient alone
    look.surface_pair[0] = 1.0f;
    look.edge_colour[0] = look.edge_colour[3] = 1.0f;  // red edges, on the second pass only
    look.line_colour_front[0] = 1.0f;  // a linear fade toward the ribbon sides, at full strength
    look.line_colour_front[1] = 1.0f;
    look.edge_width = 0.15f;
    preview_mesh_init(&mesh);
    preview_mesh_build(&mesh, &disc, &definition, &look);
    shape_preview_prepare(&preview, &mesh);
    ASSERT_NE(preview.preview_target, nullptr);
  }
  void TearDown() override {
    if (backend_) {
      shape_preview_release(&preview);
      preview_mesh_release(&mesh);
      for (int i = 0; i < kBuiltInShaderCount; ++i) shader_object_destroy(&built_in_shader_objects()[i]);
    }
    GlFixture::TearDown();
  }
  std::vector<uint8_t> picture(float yaw) {
    preview.yaw = yaw;
    shape_preview_render(&preview);
    std::vector<uint8_t> px;
    EXPECT_TRUE(gfx::gl_backend_read_texture(backend_.get(), preview.preview_target->texture->device_texture, &px));
    EXPECT_EQ(px.size(), size_t(540) * 420 * 4);
    return px;
  }

  ShapedKind9 disc{10.0f, 2.0f, 2.0f};
  KindDefinition definition;
  ShapeLook look;
  PreviewMesh mesh;
  ShapePreview preview;
};

TEST_F(GlTestShapePreview, TheTextureHoldsTheLooksEdgesAndFacesOverTheClearColour) {
  if (!ready()) return;
  const std::vector<uint8_t> px = picture(1.5707964f);
  size_t face = 0, edge = 0, clear = 0;
  for (size_t i = 0; i + 3 < px.size(); i += 4) {
    const uint8_t r = px[i], g = px[i + 1], b = px[i + 2], a = px[i + 3];
    if (r == 0 && g == 0 && b == 0 && a == 0) ++clear;
    if (r < 8 && g < 8 && b > 247) ++face;
    if (r > 200 && g < 8) ++edge;
  }
  EXPECT_GT(face, 1000u) << "blue faces";
  EXPECT_GT(edge, 100u) << "red edges";
  EXPECT_GT(clear, 1000u) << "the clear colour round the field";
  const std::vector<uint8_t> turned = picture(0.4f);
  EXPECT_NE(turned, px);
}

}  // namespace
}  // namespace vantor
