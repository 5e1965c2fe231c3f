// The scene view: its attachment list, its teardown, the commands that reset
// its slots and the draw handler of its attachments.
#include <gtest/gtest.h>

#include <vector>

#include "render/api/scene_view.h"
#include "render/resources/shape_instance.h"

namespace vantor {
namespace {

// One view serves every row, so its list is cleared before the row's pointers are attached.
// Attaching a pointer that is already listed still returns 1 and adds a second entry. Detaching
// takes out one entry per call: {a, b, a} without a is {b, a}, not {b}.
TEST(SceneViewTest, AttachKeepsDuplicatesAndDetachTakesTheFirstOccurrence) {
  SceneView view;
  ShapeInstance a, b;
  struct Case {
    const char* what;
    std::vector<ShapeInstance*> before;
    ShapeInstance* detached;
    int32_t result;
    std::vector<ShapeInstance*> after;
  };
  const Case cases[] = {
      {"listed twice: the first goes", {&a, &b, &a}, &a, 1, {&b, &a}},
      {"the order of the rest stays", {&a, &b, &b}, &b, 1, {&a, &b}},
      {"not listed", {&a}, &b, 0, {&a}},
      {"an empty list", {}, &a, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    view.attachments.clear();
    for (ShapeInstance* s : c.before) EXPECT_EQ(scene_view_attach(&view, s), 1);
    EXPECT_EQ(scene_view_detach(&view, c.detached), c.result);
    EXPECT_EQ(view.attachments, c.after);
  }
}

TEST(SceneViewTest, TheTeardownReleasesThePropsAndFreesTheListsAndPools) {
  SceneView view;
  EXPECT_EQ(view.envelope_state, kSceneEnvelopeIdle);
  EXPECT_EQ(view.colour[3], 1.0f);
  for (int a = 0; a < 2; ++a) {
    view.props[a][0] = new ShapeInstance;
    view.props[a][1] = nullptr;  // skipped
    view.props[a][2] = new ShapeInstance;
    shape_instance_set_tag(view.props[a][2], "prop");
    view.prop_counts[a] = 3;
  }
  // A null entry is enough here, since only the storage of the two lists is checked after the
  // teardown.
  view.attachments.push_back(nullptr);
  for (SceneItemPool& pool : view.item_pools) (void)record_pool_alloc(&pool);
  view.active_items.push_back(nullptr);
  scene_view_teardown(&view);
  for (int a = 0; a < 2; ++a) {
    EXPECT_EQ(view.prop_counts[a], 0u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(view.props[a][i], nullptr);
  }
  for (const SceneItemPool& pool : view.item_pools) {
    EXPECT_EQ(pool.blocks.count, 0);
    EXPECT_EQ(pool.free_head, nullptr);
  }
  // Capacity and not size is checked: a plain clear() would empty the vector but keep its
  // allocation.
  EXPECT_EQ(view.attachments.capacity(), 0u);
  EXPECT_EQ(view.active_items.capacity(), 0u);
}

TEST(SceneViewTest, CommandsZeroToThreeResetTheirSlotOnly) {
  for (int32_t kind : {-1, 0, 1, 2, 3, 4, 10, 14}) {
    SCOPED_TRACE(kind);
    SceneView view;
    for (int s = 0; s < 4; ++s) {
      view.command_slots[s].value = float(10 + s);
      view.command_slots[s].reset_value = float(s);
    }
    const SceneCommand command{kind, {1.0f, 2.0f, 3.0f, 1.0f}};
    scene_command_apply(&view, &command);
    // For kind 2 the slots go from 10, 11, 12, 13 to 10, 11, 2, 13. The kinds -1, 4, 10 and 14
    // equal no slot number, so for them each slot must keep its 10 + s.
    for (int s = 0; s < 4; ++s) EXPECT_EQ(view.command_slots[s].value, s == kind ? float(s) : float(10 + s)) << s;
    EXPECT_EQ(view.envelope_state, kSceneEnvelopeIdle);
  }
}

}  // namespace
}  // namespace vantor
