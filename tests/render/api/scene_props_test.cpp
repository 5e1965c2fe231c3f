// The scene's props: lists thinned and capped, appended after what the view
// holds, stopped at a resource not built yet and filled once it is, and the
// resource requests for every prop of the definition.
#include <gtest/gtest.h>

#include "render/api/scene_props.h"
#include "render/api/scene_view.h"
#include "render/resources/constants.h"
#include "render/resources/shape_cache.h"
#include "render/resources/shape_instance.h"
#include "render/scene/render_scene.h"
#include "../scene_fixture.h"

namespace vantor::testing {
namespace {

// The tests place a scene's prop lists into a view and count what arrives. Items point to a shared
// definition through a handle, and the definition names a shape resource that has to be marked as
// built in the global shape cache before any prop can be placed. Creating appends to what the view
// already holds, so a test releases the view's props whenever it wants a fresh count. block2
// stands in as the scene's definition through field_render_override.
class ScenePropsTest : public SceneTest {
 protected:
  ScenePropsTest() {
    shape_resource_cache_reset(&shape_resource_cache());
    def.resource_name = "prop";
    def.resource_file = "shapes/prop.xml";
    def.first_texture = nullptr;
    def.second_texture = nullptr;
    def_handle = arena.add(&def);
    field_render_override = &block2;
    scene_mesh_detail = 1.0f;
  }
  ~ScenePropsTest() override {
    // The props are released while the cache that holds their shape resource is still filled, and
    // the cache is reset after them.
    scene_props_release(&view);
    shape_resource_cache_reset(&shape_resource_cache());
  }
  // Fills in by hand what a finished load leaves behind: the file and settings under the name, and
  // a loaded set under the file. No file is read.
  void build_resource() {
    ShapeResourceCache& c = shape_resource_cache();
    c.files["prop"] = "shapes/prop.xml";
    c.settings["prop"] = ShapeRenderSettings{};
    c.sets["shapes/prop.xml"].state = resource_constants::kStateLoaded;
  }
  // block2 keeps a raw pointer into items, so the vector has to be one of the fixture's and must
  // not be resized afterwards. Each item's x is its index, which lets a test recognise it.
  void set_list(int list, std::vector<PropItem>& items, size_t n) {
    items.assign(n, PropItem{});
    for (size_t i = 0; i < n; ++i) {
      items[i].def = def_handle;
      items[i].position[0] = float(i);
    }
    block2.props[list] = DataArray{items.data(), uint32_t(n)};
  }

  PropItemDef def;
  DataHandle def_handle;
  SceneView view;
  std::vector<PropItem> list0, list1;
};

TEST_F(ScenePropsTest, ListsAreThinnedCappedAndAppended) {
  build_resource();
  struct Case {
    float detail;
    size_t n0, n1;
    // List 0 is thinned by the detail and rounded down: 7 x 0.5 = 3.5 keeps 3, and 1 x 0.5 keeps
    // none. List 1 ignores the detail and is only capped, so 12 items give 10, and 2 remain 2 even
    // at detail 0.
    uint32_t kept0, kept1;
  } cases[] = {{0.5f, 7, 12, 3, 10}, {0.5f, 1, 0, 0, 0}, {0.0f, 5, 2, 0, 2}, {1.0f, 4, 1, 4, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n0);
    scene_mesh_detail = c.detail;
    set_list(0, list0, c.n0);
    set_list(1, list1, c.n1);
    scene_props_create(&view);
    EXPECT_EQ(view.prop_counts[0], c.kept0);
    EXPECT_EQ(view.prop_counts[1], c.kept1);
    if (c.kept1 > 1) {
      EXPECT_EQ(view.props[1][1]->world_matrix.m[3][0], 1.0f) << "a pure translation";
    }
    scene_props_release(&view);
  }
  scene_mesh_detail = 1.0f;
  set_list(0, list0, 6);
  block2.props[1] = DataArray{};
  scene_props_create(&view);
  // Six props are there already and six more are offered, but only four fit below the cap of 10.
  scene_props_create(&view);
  EXPECT_EQ(view.prop_counts[0], 10u) << "the second call appends until full";
}

TEST_F(ScenePropsTest, AListStopsAtAResourceNotBuiltAndFillsOnceBuilt) {
  set_list(0, list0, 2);
  set_list(1, list1, 2);
  scene_props_create(&view);
  EXPECT_EQ(view.prop_counts[0] + view.prop_counts[1], 0u);
  // The request enters the name in the cache but does not make the resource ready. build_resource
  // supplies the rest.
  prop_item_resources_request(&view);
  EXPECT_EQ(shape_resource_cache().files.count("prop"), 1u) << "the request names the resource";
  build_resource();
  scene_props_release(&view);
  scene_props_create(&view);
  EXPECT_EQ(view.prop_counts[0], 2u);
  EXPECT_EQ(view.prop_counts[1], 2u);
  // A stale definition ends its list; the other list is still placed.
  list0[1].def = DataHandle{};
  scene_props_release(&view);
  scene_props_create(&view);
  EXPECT_EQ(view.prop_counts[0], 1u);
  EXPECT_EQ(view.prop_counts[1], 2u);
  // The update steps the list chosen; the draw handlers answer by count.
  view.props[1][0]->speed = 1.0f;
  // Only list 1 is stepped, by speed x time = 1 x 0.5, so list 0 keeps its time of 0.
  scene_props_update(&view, 0.5f, 1);
  EXPECT_EQ(view.props[1][0]->time, 0.5f);
  EXPECT_EQ(view.props[0][0]->time, 0.0f);
}

TEST_F(ScenePropsTest, TheRegistrysItemsAreRequestedAfterTheScenesLists) {
  PropItemDef other{"other", "shapes/other.xml", nullptr, nullptr};
  play.registry_items = {arena.add(&other), DataHandle{}};
  set_list(0, list0, 1);
  block2.props[1] = DataArray{};
  prop_item_resources_request(&view);
  EXPECT_EQ(shape_resource_cache().files.count("prop"), 1u);
  EXPECT_EQ(shape_resource_cache().files.count("other"), 1u) << "a registry block's item";
  // Without a scene definition the registry is not walked either.
  shape_resource_cache_reset(&shape_resource_cache());
  // Both places a definition could come from are emptied.
  field_render_override = nullptr;
  play.field_render = nullptr;
  prop_item_resources_request(&view);
  EXPECT_EQ(shape_resource_cache().files.count("other"), 0u);
  play.registry_items.clear();
}

TEST_F(ScenePropsTest, NoDefinitionPlacesNothing) {
  field_render_override = nullptr;
  play.field_render = nullptr;
  // The resource is ready, so only the missing definition can keep the counts at zero.
  build_resource();
  scene_props_create(&view);
  prop_item_resources_request(&view);
  EXPECT_EQ(view.prop_counts[0] + view.prop_counts[1], 0u);
}

}  // namespace
}  // namespace vantor::testing
