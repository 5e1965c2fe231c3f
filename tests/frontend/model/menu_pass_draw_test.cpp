// The front end's world hook (the frame's world stage): the open model's
// mode while an action is current and the front end has the frame, once a
// frame, through the menu camera, which it leaves as the pass view for the
// stage's fade: the pass-10 callback no longer draws it.
#include <gtest/gtest.h>

#include <vector>

#include "../front_fixture.h"
#include "frontend/flow/action_table.h"
#include "frontend/model/front_end_state.h"
#include "frontend/model/front_model.h"
#include "frontend/model/menu_camera.h"
#include "frontend/model/menu_pass_draw.h"
#include "render/camera/projection.h"

namespace vantor::testing {
namespace {

class DrawCountingScene : public MenuScene {
 public:
  void draw_mode(uint32_t m) override { drawn.push_back(m); }
  std::vector<uint32_t> drawn;
};

class MenuPassDraw : public FrontTest {};

TEST_F(MenuPassDraw, DrawsTheOpenModelsModeWhileAnActionIsCurrent) {
  auto* scene = new DrawCountingScene;
  menu_object = new ControllerMenuObject;
  menu_scene = scene;
  (void)menu_camera_ensure();
  const int32_t saved = action_state.current_id;
  action_state.current_id = 0;
  action_world_hook(&action_state);
  EXPECT_TRUE(scene->drawn.empty()) << "no action current: nothing";
  action_state.current_id = 2;
  FrontEndState front;
  front.initialise();
  pass_view = nullptr;
  action_world_hook(&action_state);
  menu_pass10_draw();
  EXPECT_EQ(scene->drawn, std::vector<uint32_t>{scene->mode});
  EXPECT_EQ(pass_view, menu_camera);
  action_world_hook(nullptr);  // no state: nothing
  EXPECT_EQ(scene->drawn.size(), 1u);
  // Play took over: its frame is not covered by the drum it left.
  front_menu_release();
  action_world_hook(&action_state);
  EXPECT_EQ(scene->drawn, std::vector<uint32_t>{scene->mode});
  action_state.current_id = saved;
  front_model_close();
}

}  // namespace
}  // namespace vantor::testing
