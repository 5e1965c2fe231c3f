// The play-field mesh on a real GL driver (Mesa under Xvfb in CI): a default
// field's mesh, set up and stepped inline with the sample's style blocks,
// draws its faces, ribbons and sprites over the clear colour where the game
// camera, holding over the field, projects the field. Skipped where no GL
// 3.3 core context can be made.
#include <cstdio>
#include <cstring>
#include <vector>

#include "../gl_fixture.h"
#include "../mesh_fixture.h"
#include "../world_fixture.h"
#include "render/passes/constants.h"
#include "render/passes/mesh_geometry_pass.h"
#include "render/passes/play_field_mesh.h"
#include "render/passes/render_pass_setup.h"
#include "render/passes/render_workers.h"
#include "render/sim/sim_worker.h"
#include "shapes/kind_base.h"
#include "shapes/kind_factory.h"
#include "tools/sample_fields.h"

namespace vantor {
namespace {
namespace gfx = kiln::gfx;

template <typename Block>
void fill(Block* block, const std::vector<float>& values) {
  std::memcpy(reinterpret_cast<uint8_t*>(block) + 4, values.data(), values.size() * sizeof(float));
}

class GlTestPlayFieldMesh : public GlFixture {
 protected:
  void SetUp() override {
    GlFixture::SetUp();
    if (!ready()) return;
    game_camera_reset();
    camera_block = CameraBlock{};
    projection_mode = ProjectionMode::None;
    definition.kind_values[0] = 20.0f;
    definition.kind_values[1] = 12.0f;
    field = create_kind(&definition, 1.0f);
    ASSERT_NE(field, nullptr);
    play_field_shape = field;
    play.running = 1;
    render_play_source_set(&play);
    shader_constants_register_all();
    shader_layout_map_init();
    built_in_shader_set().create();
    ASSERT_TRUE(built_in_shader_failures().empty());
    const tools::SampleFieldStyle style = tools::sample_field_style();
    fill(&blocks.colour_a, style.colour_a);
    fill(&blocks.colour_b, style.colour_b);
    fill(&blocks.node_style, style.node_style);
    render_workers_enabled = 0;
    render_workers_create();
    play_field_render_setup();
    sim_mode_update_enable = 1;
    ribbon_width_scale.store(1.0f);
  }
  void TearDown() override {
    if (backend_) {
      play_field_render_release(1);
      render_workers_stop();
      for (int i = 0; i < kBuiltInShaderCount; ++i) shader_object_destroy(&built_in_shader_objects()[i]);
    }
    render_workers_enabled = worker_constants::kRenderWorkersEnabled;
    sim_mode_update_enable = 0;
    ribbon_width_scale.store(0.0f);
    render_play_source_set(nullptr);
    play_field_shape = nullptr;
    if (field) kind_base_delete(field, 1);
    GlFixture::TearDown();
  }

  // The frame after the clear, with or without the mesh, read back.
  std::vector<uint8_t> frame(bool mesh) {
    frame_begin();
    ColourSurface* target = frame_colour_surface();
    EXPECT_NE(target, nullptr);
    if (!target) return {};
    const float clear[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    render_clear_colour(target, clear);
    render_clear_depth(render_get_depth_surface(), 1.0f, 0.0f);
    if (mesh) {
      EXPECT_EQ(play_field_mesh_draw(0), 1u);
    }
    std::vector<uint8_t> px;
    EXPECT_TRUE(gfx::gl_backend_read_surface(backend_.get(), target->device_surface, &px));
    return px;
  }

  testing::FakePlaySource play;
  testing::FieldColourBlocks blocks;
  KindDefinition definition;
  ShapedKind* field = nullptr;
};

int lit(const std::vector<uint8_t>& px) {
  int n = 0;
  for (size_t i = 0; i + 3 < px.size(); i += 4)
    if (px[i] + px[i + 1] + px[i + 2] > 30) ++n;
  return n;
}

TEST_F(GlTestPlayFieldMesh, TheMeshLightsTheFieldOverTheClearColour) {
  if (!ready()) return;
  ASSERT_TRUE(blocks.ready());
  ASSERT_GT(mesh_link_count, 0);
  ASSERT_GT(mesh_face_count, 0);
  ASSERT_GT(mesh_anchor_count, 0);
  // Two launches fill both entries of each pair; the second's is drawn next.
  for (int i = 0; i < 3; ++i) {
    render_worker_wait_idle();
    render_passes_frame(0, 1.0f / 60.0f);
  }
  render_worker_wait_idle();
  const std::vector<uint8_t> without = frame(false);
  const std::vector<uint8_t> with = frame(true);
  ASSERT_EQ(with.size(), without.size());
  EXPECT_EQ(lit(without), 0);
  EXPECT_GT(lit(with), 1000);
}

}  // namespace
}  // namespace vantor
