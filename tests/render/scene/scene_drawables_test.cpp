// The scene's drawable passes on the recording device: the set-up pass
// loads the camera's rotation, undone, as the camera-facing constant and
// sets the drawables' states; the draw pass draws the scene's mode-1
// drawables, then the drawables of the world objects not queued for
// removal.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../world_fixture.h"
#include "render/api/scene_view.h"
#include "render/api/state_cache.h"
#include "render/device/blend_mode.h"
#include "render/device/shader_constants.h"
#include "render/scene/scene_drawables.h"

namespace vantor::testing {
namespace {

class Probe : public SceneDrawable {
 public:
  Probe(std::vector<std::string>* log, std::string name, int32_t mode) : log_(log), name_(std::move(name)) {
    draw_mode = mode;
  }
  void draw() override {
    log_->push_back(name_);
    if (then) then();
  }
  std::function<void()> then;

 private:
  std::vector<std::string>* log_;
  std::string name_;
};

class SceneDrawables : public WorldTest {
 protected:
  ~SceneDrawables() override { drawable_object_list.first = nullptr; }
  void spoil_states() {
    render_set_cull_mode(1);
    render_set_blend_mode(0, 0, nullptr);
    render_set_depth_mode(0);
  }
  void expect_drawable_states() {
    const RenderState& s = render_state_cache().state;
    EXPECT_EQ(s.cull(), 0);
    EXPECT_EQ(slot_blend_modes[0], 2u);
    EXPECT_EQ(s.depth(), 2);
  }
  // Register 10 + column, component row.
  float constant(int column, int row) {
    return dev().state().vs_constants[constant_map_get(vertex_constant_map(), 10) + column][row];
  }
  std::vector<std::string> log;
};

TEST_F(SceneDrawables, TheSceneListsModeOneDrawablesThenTheObjectsLeftInPlay) {
  SceneView scene;
  Probe a(&log, "a", 1), zero(&log, "mode 0", 0), two(&log, "mode 2", 2), d(&log, "d", 1), added(&log, "added", 1);
  // A drawable that adds to the list while it is drawn: the length is read
  // before each one.
  d.then = [&] { scene.drawables.push_back(&added); };
  scene.drawables = {&a, &zero, &two, nullptr, &d};
  Probe kept(&log, "kept", 0), queued(&log, "queued", 1), skipped_bit(&log, "bit 1 only", 2);
  const uint32_t in_play = 0, removal = 1, other_bit = 2;
  DrawableObjectLink o4{nullptr, &other_bit, &skipped_bit};
  DrawableObjectLink o3{&o4, &in_play, nullptr};
  DrawableObjectLink o2{&o3, &removal, &queued};
  DrawableObjectLink o1{&o2, &in_play, &kept};
  drawable_object_list.first = &o1;
  spoil_states();
  scene_drawables_draw(&scene);
  // An attached drawable is drawn whatever its own draw mode.
  EXPECT_EQ(log, (std::vector<std::string>{"a", "d", "added", "kept", "bit 1 only"}));
  expect_drawable_states();

  // Nothing listed: only the three states are set.
  log.clear();
  drawable_object_list.first = nullptr;
  SceneView empty;
  spoil_states();
  dev().clear_events();
  scene_drawables_draw(&empty);
  scene_drawables_draw(nullptr);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(dev().count("draw_primitive"), 0u);
  expect_drawable_states();
}

TEST_F(SceneDrawables, TheCameraFacingConstantFollowsTheOrientationNotThePosition) {
  // A camera turned a quarter about z, then a second look from elsewhere.
  free_camera_enabled = 1;
  Mat44 world{{{0, 1, 0, 0}, {-1, 0, 0, 0}, {0, 0, 1, 0}, {10, 20, -300, 1}}};
  std::vector<float> seen[2];
  for (int look = 0; look < 2; ++look) {
    free_camera_matrix = world;
    spoil_states();
    billboard_pass_setup(scene_view());
    expect_drawable_states();
    for (int c = 0; c < 4; ++c)
      for (int r = 0; r < 4; ++r) seen[look].push_back(constant(c, r));
    world.m[3][0] = -75.0f;
    world.m[3][2] = -40.0f;
  }
  EXPECT_EQ(seen[0], seen[1]);
  // The rotation undone is the camera's own axes: column c holds component
  // c of each axis, and nothing moves the quad.
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r) EXPECT_NEAR(constant(c, r), world.m[r][c], 1e-6f) << c << " " << r;
  for (int c = 0; c < 3; ++c) EXPECT_EQ(constant(c, 3), 0.0f) << c;
  for (int r = 0; r < 3; ++r) EXPECT_NEAR(constant(3, r), 0.0f, 1e-6f) << r;
  EXPECT_EQ(constant(3, 3), 1.0f);
  free_camera_enabled = 0;
}

}  // namespace
}  // namespace vantor::testing
