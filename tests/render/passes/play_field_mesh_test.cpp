// The play-field mesh's draw on the recording device: shown in two steps
// after the field's first wave, faded in while play runs, the faces, links
// and anchors each drawn from their buffer with their shader and culling,
// and nothing drawn while a style block is missing or the fade is low.
#include "render/passes/play_field_mesh.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../mesh_fixture.h"
#include "../world_fixture.h"
#include "render/api/buffers.h"
#include "render/passes/constants.h"
#include "render/passes/falloff_slots.h"
#include "render/passes/mesh_geometry_pass.h"
#include "render/passes/render_pass_setup.h"
#include "render/passes/render_workers.h"
#include "render/sim/sim_worker.h"

namespace vantor {
namespace {

namespace wc = worker_constants;

// A field whose mesh is ready to draw: shaders and colour blocks loaded, three buffers made, play
// running, the mesh already shown and its fade at full. Each test changes only the part of that
// state it is about.
class PlayFieldMeshDrawTest : public testing::WorldTest {
 protected:
  void SetUp() override {
    with_shaders();
    ASSERT_TRUE(blocks.ready());
    play_field_shape = &field;
    field.definition = &definition;
    definition.mesh_fade[0] = 5.0f;
    for (VertexBuffer** b : {&face_draw_buffer, &link_draw_buffer, &anchor_draw_buffer})
      *b = vertex_buffer_create(4 * 224, wc::kLinkAnchorFormat, 0);
    // Three different counts, so the vertex counts of the draws (8, 12 and 16 at four a quad) tell
    // the faces, links and anchors apart.
    mesh_face_count = 2;
    mesh_link_count = 3;
    mesh_anchor_count = 4;
    play.running = 1;
    sim_mode_update_enable = 1;
    // The mesh's fade, despite the name. At 1 with play running it is already at its target, so
    // easing leaves it there.
    ribbon_width_scale.store(1.0f);
  }
  // These are globals that outlive the fixture, so what is left set here would carry over into the
  // next test.
  void TearDown() override {
    for (VertexBuffer** b : {&face_draw_buffer, &link_draw_buffer, &anchor_draw_buffer}) vertex_buffer_destroy(b);
    mesh_face_count = mesh_link_count = mesh_anchor_count = 0;
    sim_mode_update_enable = 0;
    field_falloff_flag = 0;
    ribbon_width_scale.store(0.0f);
  }

  // One recorded draw with the shader and cull mode in force when it was issued.
  struct Draw {
    const void* pixel_shader;
    uint32_t count;
    uint32_t cull;
  };
  // Replays the events since the last clear. Shader and cull mode hold until set again, so a draw
  // that sets neither takes those of the draw before it; with no cull event yet the mode reads as
  // 0.
  std::vector<Draw> draws() {
    std::vector<Draw> out;
    const void* ps = nullptr;
    uint32_t cull = 0;
    for (const auto& e : dev().events()) {
      const std::string op = e.op;
      if (op == "bind_vertex_shader" || op == "set_pixel_shader") ps = e.subject;
      if (op == "set_cull_mode") cull = e.args[0];
      if (op == "draw_primitive") out.push_back({ps, e.args[2], cull});
    }
    return out;
  }
  const void* ps(int object) const { return built_in_shader_objects()[object].pixel_shader; }

  testing::FieldColourBlocks blocks;
  testing::FlatField field;
  KindDefinition definition;
};

TEST_F(PlayFieldMeshDrawTest, TheMeshShowsTheDrawAfterTheFirstWavesRequest) {
  sim_mode_update_enable = 0;
  // Halfway, so that easing in either direction would show; the hidden mesh must leave it alone.
  ribbon_width_scale.store(0.5f);
  dev().clear_events();
  EXPECT_EQ(play_field_mesh_draw(0), 0u);
  EXPECT_EQ(sim_mode_update_enable, 0);
  EXPECT_EQ(ribbon_width_scale.load(), 0.5f);
  // The request is used up by one draw, which turns the mesh on but still returns 0. Only the
  // following draw issues the three primitives.
  field_falloff_flag = 1;
  EXPECT_EQ(play_field_mesh_draw(0), 0u);
  EXPECT_EQ(sim_mode_update_enable, 1);
  EXPECT_EQ(field_falloff_flag, 0);
  EXPECT_TRUE(draws().empty());
  EXPECT_EQ(play_field_mesh_draw(0), 1u);
  EXPECT_EQ(draws().size(), 3u);
}

TEST_F(PlayFieldMeshDrawTest, FacesLinksAndAnchorsEachDrawFromTheirBuffer) {
  struct Case {
    const char* name;
    bool two_sided, definition, links;
    bool faces_culled;  // else as the links and anchors, which never are
  } cases[] = {
      {"one-sided", false, true, true, true},
      {"two-sided: no culling", true, true, true, false},
      {"without a definition", true, false, true, true},
      {"no link buffer: only the links go", false, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set even for the row without a definition: there the field cannot reach it, so the faces are
    // culled although the flag is 1.
    definition.double_sided = c.two_sided ? 1 : 0;
    field.definition = c.definition ? &definition : nullptr;
    VertexBuffer* links = link_draw_buffer;
    if (!c.links) link_draw_buffer = nullptr;
    dev().clear_events();
    EXPECT_EQ(play_field_mesh_draw(0), 1u);
    // Put back before the assertion, which may leave the test early, so that TearDown still
    // destroys the buffer.
    link_draw_buffer = links;
    const std::vector<Draw> d = draws();
    ASSERT_EQ(d.size(), c.links ? 3u : 2u);
    EXPECT_EQ(d[0].pixel_shader, ps(wc::kFaceShaderObject));
    // Compared with the anchors' mode, the last draw whether there are two or three, so no numeric
    // cull value is assumed.
    EXPECT_EQ(d[0].cull != d.back().cull, c.faces_culled);
    EXPECT_EQ(d[0].count, 4u * 2);  // four vertices a quad
    if (c.links) {
      EXPECT_EQ(d[1].pixel_shader, ps(wc::kLinkShaderObject));
      EXPECT_EQ(d[1].cull, d.back().cull);
      EXPECT_EQ(d[1].count, 4u * 3);
    }
    EXPECT_EQ(d.back().pixel_shader, ps(wc::kAnchorShaderObject));
    EXPECT_EQ(d.back().count, 4u * 4);
    // The faces' rim colour is kept for other readers.
    EXPECT_EQ(field_style_colour[0], blocks.colour_a.rim_colour[0]);
  }
}

TEST_F(PlayFieldMeshDrawTest, TheFadeEasesWithThePlayAndALowFadeOrAMissingBlockDrawsNothing) {
  struct Case {
    const char* name;
    uint8_t running;
    float fade;
    bool stale;
    uint32_t result;
    size_t draws;
  } cases[] = {
      {"running: towards 1", 1, 0.5f, false, 1, 3},
      {"stopped: towards 0", 0, 0.5f, false, 1, 3},
      {"faded out: nothing drawn", 0, 0.0f, false, 1, 0},
      {"a stale block: nothing prepared", 1, 1.0f, true, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    play.running = c.running;
    ribbon_width_scale.store(c.fade);
    if (c.stale) blocks.stale_style();
    dev().clear_events();
    // A result of 1 does not mean something was drawn: the faded-out row returns 1 with no draws,
    // the stale one 0.
    EXPECT_EQ(play_field_mesh_draw(0), c.result);
    if (c.stale) blocks.fresh_style();
    EXPECT_EQ(draws().size(), c.draws);
    const float target = c.running ? 1.0f : 0.0f;
    // Each draw closes a fixed share of the gap: from 0.5 the fade moves by half of kMeshFadeRate,
    // up while running and down when stopped. The last two rows start at their targets and stay
    // there.
    EXPECT_FLOAT_EQ(ribbon_width_scale.load(), c.fade + (target - c.fade) * wc::kMeshFadeRate);
  }
}

}  // namespace
}  // namespace vantor
