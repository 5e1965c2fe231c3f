// The script camera library on the current record.
#include <string>

#include "script_fixture.h"

namespace vantor {
namespace {

// cam() reads the context's own record, so the tests see what the library calls wrote to it.
class CameraLibrary : public test::ScriptContextTest {
 protected:
  ScriptCamera& cam() { return *context.camera; }
};

TEST_F(CameraLibrary, EnableFollowsLuaTruth) {
  // In Lua only nil and false are false, so 0 counts as true, and a missing argument counts as
  // nil. The expected values alternate, so each call after the first must change what the one
  // before it left.
  const struct {
    const char* call;
    uint8_t active;
  } cases[] = {{"camera.enable(true)", 1}, {"camera.enable(false)", 0}, {"camera.enable(0)", 1},
               {"camera.enable(nil)", 0},  {"camera.enable('yes')", 1}, {"camera.enable()", 0}};
  for (const auto& c : cases) {
    ASSERT_EQ(run(c.call), "");
    EXPECT_EQ(cam().active, c.active) << c.call;
  }
}

TEST_F(CameraLibrary, MovesStartFromTheCurrentValueAndDirectSetsStopThem) {
  ASSERT_EQ(run("camera.set_eye(1, 2, 3) camera.move_eye(4, 5, 6)"), "");
  EXPECT_EQ(cam().eye_start.x, 1.0f);
  EXPECT_EQ(cam().eye_end.z, 6.0f);
  EXPECT_EQ(cam().eye_end.w, 0.0f);
  EXPECT_EQ(cam().eye_duration, 0.0f);  // a missing duration reads 0
  EXPECT_EQ(cam().eye_moving, 1);
  // Set by hand to show that a direct set clears it, along with the move still pending from above.
  cam().follow_game_camera = 1;
  ASSERT_EQ(run("camera.set_eye(7, 8, 9)"), "");
  EXPECT_EQ(cam().eye_moving, 0);
  EXPECT_EQ(cam().follow_game_camera, 0);
  EXPECT_EQ(cam().eye.x, 7.0f);
  EXPECT_EQ(cam().eye.w, 0.0f);

  ASSERT_EQ(run("camera.set_target(1, 1, 1) camera.move_target(2, 2, 2, 3)"), "");
  cam().target = Vec4{1.5f, 1.5f, 1.5f, 0.0f};  // the step moved it part of the way
  ASSERT_EQ(run("camera.move_target(9, 9, 9, 1)"), "");
  // The second move starts at 1.5, where the target stood, not at the first move's start of 1 or
  // its end of 2, and its elapsed time begins again at 0.
  EXPECT_EQ(cam().target_start.x, 1.5f);
  EXPECT_EQ(cam().target_duration, 1.0f);
  EXPECT_EQ(cam().target_elapsed, 0.0f);
  ASSERT_EQ(run("camera.set_target(0, 0, 1)"), "");
  EXPECT_EQ(cam().target_moving, 0);
  // A string that is no number reads as 0 and does not stop y from being set.
  ASSERT_EQ(run("camera.set_up('x', 1)"), "");
  EXPECT_EQ(cam().up.x, 0.0f);
  EXPECT_EQ(cam().up.y, 1.0f);
  EXPECT_EQ(cam().up.w, 0.0f);
}

TEST_F(CameraLibrary, ReturnGoesToTheGameWithItsSecondsAndNothingActsWithoutARecord) {
  ASSERT_EQ(run("camera.return_to_game(2)"), "");
  EXPECT_EQ(game.calls, std::vector<std::string>{"camera_return 2"});
  // Saved because clearing drops the current record: the pointer is needed to inspect the record
  // below and to restore it at the end.
  ScriptCamera* saved = script_camera;
  script_camera_clear_current();
  game.calls.clear();
  // The empty result means no call raised an error, and active staying 0 shows that enable(true)
  // did not reach the old record.
  ASSERT_EQ(run("camera.enable(true) camera.set_eye(1, 1, 1) camera.move_eye(1, 2, 3, 4) camera.return_to_game(1)"),
            "");
  EXPECT_TRUE(game.calls.empty());
  EXPECT_EQ(saved->active, 0);
  script_camera = saved;
}

}  // namespace
}  // namespace vantor
