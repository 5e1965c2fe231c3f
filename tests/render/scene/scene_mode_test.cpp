// The scene mode switch: the default definition chosen, the scene rebuilt
// once per change of mode (overlay and props included), and the play
// rebuild that leaves the overlay alone.
#include <gtest/gtest.h>

#include "render/api/buffers.h"
#include "render/api/scene_view.h"
#include "render/resources/constants.h"
#include "render/resources/shape_cache.h"
#include "render/scene/render_scene.h"
#include "render/scene/scene_mode.h"
#include "render/sim/sim_mesh.h"
#include "../scene_fixture.h"

namespace vantor::testing {
namespace {

class SceneModeTest : public SceneTest {
 protected:
  SceneModeTest() {
    overlay.width = 10.0f;
    overlay.height = 10.0f;
    block0.quad_style = arena.add(&overlay);
    def.resource_name = "prop";
    def.resource_file = "shapes/prop.xml";
    item.def = arena.add(&def);
    block0.props[1] = DataArray{&item, 1};
    shape_resource_cache_reset(&shape_resource_cache());
    scene_mode_forget();
  }
  ~SceneModeTest() override {
    SceneView* v = scene_view();
    scene_props_release(v);
    vertex_buffer_destroy(&v->overlay_buffer);
    sim_mesh_clear(&sim_job_mesh);
    shape_resource_cache_reset(&shape_resource_cache());
    scene_mode_forget();
  }

  SceneOverlayParams overlay;
  PropItemDef def;
  PropItem item;
};

TEST_F(SceneModeTest, AChangeOfModeRebuildsOnceAndTakesTheDefaultDefinition) {
  SceneView* v = scene_view();
  scene_mode_set(0);
  EXPECT_EQ(scene_mode_get(), 0);
  EXPECT_EQ(field_render_override, &block0);
  ASSERT_NE(v->overlay_buffer, nullptr);
  EXPECT_EQ(v->prop_counts[1], 0u) << "the prop's resource is not built yet";
  vertex_buffer_destroy(&v->overlay_buffer);
  scene_mode_set(0);
  EXPECT_EQ(v->overlay_buffer, nullptr) << "the same mode builds nothing";

  // Built meanwhile: the next switch fills the list. Mode 2 without a menu
  // selection keeps the default definition.
  ShapeResourceCache& c = shape_resource_cache();
  c.sets["shapes/prop.xml"].state = resource_constants::kStateLoaded;
  scene_mode_set(2);
  EXPECT_EQ(scene_mode, 2);
  EXPECT_EQ(field_render_override, &block0);
  EXPECT_NE(v->overlay_buffer, nullptr);
  EXPECT_EQ(v->prop_counts[1], 1u);

  VertexBuffer* overlay_before = v->overlay_buffer;
  scene_play_rebuild();
  EXPECT_EQ(v->overlay_buffer, overlay_before) << "play keeps the overlay";
  EXPECT_EQ(v->prop_counts[1], 1u) << "the props are placed anew";
}

}  // namespace
}  // namespace vantor::testing
