// The menu object's pass-10 drawing: the front end's draw callback, which
// draws the open front-end model's mode while an action is current.
#include <gtest/gtest.h>

#include <vector>

#include "../front_fixture.h"
#include "frontend/flow/action_table.h"
#include "frontend/model/front_model.h"
#include "frontend/model/menu_camera.h"
#include "frontend/model/menu_pass_draw.h"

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
  front_model_mark_open();
  const int32_t saved = action_state.current_id;
  action_state.current_id = 0;
  menu_pass10_draw();
  EXPECT_TRUE(scene->drawn.empty()) << "no action current: nothing";
  action_state.current_id = 2;
  menu_pass10_draw();
  EXPECT_EQ(scene->drawn, std::vector<uint32_t>{scene->mode});
  action_state.current_id = saved;
  front_model_close();
}

}  // namespace
}  // namespace vantor::testing
