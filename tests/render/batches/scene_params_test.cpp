// The scene's style readers by scene mode, with the override and stale
// blocks, and the active view matrix in and out of play.
#include <gtest/gtest.h>

#include "render/api/scene_meshes.h"
#include "render/batches/shape_drawing.h"
#include "../scene_fixture.h"

namespace vantor::testing {
namespace {

// Checks which style, mesh definition and view matrix the scene getters return as globals such as
// scene_mode, play and pass_view change. The blocks live in the fixture's arena and are reached
// through handles; raising a block's serial makes its handle stale, and the getter then answers
// null.
class SceneParamsTest : public SceneTest {};

TEST_F(SceneParamsTest, TheStyleOfTheCurrentModesBlock) {
  SceneQuadStyle quad;
  SceneMeshesDef meshes;
  block0.quad_style = arena.add(&quad);
  block0.meshes_def = arena.add(&meshes);
  scene_mode = 0;
  EXPECT_EQ(field_mesh_style_get(), &style0);
  EXPECT_EQ(scene_quad_style_get(), &quad);
  EXPECT_EQ(scene_extra_style_get(), &meshes);
  scene_mode = 2;
  EXPECT_EQ(field_mesh_style_get(), &style2);
  EXPECT_EQ(scene_quad_style_get(), nullptr) << "block 2 names no quad style";
  EXPECT_EQ(scene_extra_style_get(), nullptr) << "nor a mesh definition";
  // Mode 1 lies between the two modes that have a block, so a plain range check on the mode would
  // not be enough.
  for (int32_t mode : {1, 3, -1}) {
    scene_mode = mode;
    EXPECT_EQ(field_mesh_style_get(), nullptr) << mode;
    EXPECT_EQ(scene_params_get(), nullptr) << mode;
  }
}

TEST_F(SceneParamsTest, TheOverrideCountsInModeTwoOnly) {
  FieldMeshStyle own = fixture_style(7.0f);
  FieldRenderRecord override_block;
  override_block.field_mesh_style = arena.add(&own);
  field_render_override = &override_block;
  scene_mode = 0;
  EXPECT_EQ(field_mesh_style_get(), &style0);
  scene_mode = 2;
  EXPECT_EQ(field_mesh_style_get(), &own);
  ++arena.block(mode2).serial;  // the shared block's mode-2 handle is stale
  // The same answer with a stale shared handle shows that the override does not depend on the
  // shared block. Once the override is cleared, that stale handle gives null.
  EXPECT_EQ(field_mesh_style_get(), &own);
  field_render_override = nullptr;
  EXPECT_EQ(field_mesh_style_get(), nullptr);
}

TEST_F(SceneParamsTest, AStaleLinkGivesNoStyle) {
  scene_mode = 0;
  play.scene_default = nullptr;  // no shared block
  EXPECT_EQ(field_mesh_style_get(), nullptr);
  play.scene_default = &mode0;
  DataBlock& style = arena.block(block0.field_mesh_style);
  ++style.serial;
  EXPECT_EQ(field_mesh_style_get(), nullptr) << "the style block was replaced";
  // The serial matches again, so the next null can only come from the missing data.
  --style.serial;
  style.data = nullptr;
  EXPECT_EQ(field_mesh_style_get(), nullptr) << "the style block was unloaded";
  style.data = &style0;
  ++arena.block(mode0).serial;
  EXPECT_EQ(field_mesh_style_get(), nullptr) << "the scene block was replaced";
}

TEST_F(SceneParamsTest, TheActiveViewIsTheCameraBlockWhileAGameIsInPlay) {
  EXPECT_EQ(active_view_matrix_get()->m[3][3], 1.0f) << "no view: the identity";
  PassView view;
  pass_view = &view;
  EXPECT_EQ(active_view_matrix_get(), &view.world);
  play.running = 1;
  play.suspended = 1;  // paused still counts as in play
  EXPECT_EQ(active_view_matrix_get(), &free_camera_matrix);
  // The free camera matrix sits at the very start of camera_block. The types differ, hence the
  // comparison as void pointers.
  EXPECT_EQ(static_cast<const void*>(active_view_matrix_get()), static_cast<const void*>(&camera_block));
  play.running = 0;
  play.suspended = 0;
  // The global must not keep the address of view, which ends with this test.
  pass_view = nullptr;
}

}  // namespace
}  // namespace vantor::testing
