#include <gtest/gtest.h>

#include <cmath>

#include "render/camera/constants.h"
#include "render/camera/keyframe_camera.h"

namespace vantor {
namespace {

namespace cc = camera_constants;

CameraKey key(float x, float zoom, float time) { return CameraKey{{x, 0, 0, 1}, {x, 1, 0, 1}, zoom, time}; }

TEST(KeyframeCamera, PlaysItsKeysWithTheQuadraticEase) {
  KeyframeCamera c;
  const CameraKeyList keys = {key(0.0f, 1.0f, 0.0f), key(10.0f, 3.0f, 2.0f)};
  camera_set_track(&c, &keys);
  struct Case {
    float dt, eye_x, zoom;
    bool finished;
  } cases[] = {
      {0.5f, 10.0f * cc::kEaseHalf * 0.25f, 1.0f + 2.0f * cc::kEaseHalf * 0.25f, false},  // t = 0.5
      {0.5f, 5.0f, 2.0f, false},                                                           // midway
      {1.0f, 10.0f, 3.0f, false},                                                          // exactly on the key
      {0.1f, 10.0f, 3.0f, true},                                                           // past the last key
  };
  for (const Case& k : cases) {
    c.camera_step(k.dt);
    EXPECT_NEAR(c.eye.x, k.eye_x, 1e-5f) << c.track_time;
    EXPECT_NEAR(c.zoom, k.zoom, 1e-5f) << c.track_time;
    EXPECT_EQ(keyframe_track_finished(&c), k.finished) << c.track_time;
  }
  // A new track restarts the clock, even the same one.
  camera_set_track(&c, &keys);
  EXPECT_EQ(c.track_time, 0.0f);
  EXPECT_FALSE(keyframe_track_finished(&c));
}

TEST(KeyframeCamera, AMissingOrEmptyTrackIsFinishedAndKeepsThePose) {
  KeyframeCamera c;
  const Vec4 eye = c.eye;
  EXPECT_TRUE(keyframe_track_finished(&c));
  c.camera_step(0.25f);  // no track: nothing to play, the matrices are still built
  EXPECT_EQ(c.eye.y, eye.y);
  EXPECT_EQ(c.world.m[3][1], eye.y);
  const CameraKeyList none;
  camera_set_track(&c, &none);
  c.camera_step(0.25f);
  EXPECT_TRUE(keyframe_track_finished(&c));
  EXPECT_EQ(keyframe_camera_progress(&c), 0.0f);

  const CameraKeyList three = {key(0, 1, 0), key(0, 1, 1), key(0, 1, 2)};
  camera_set_track(&c, &three);
  c.track_time = 1.5f;
  EXPECT_FLOAT_EQ(keyframe_camera_progress(&c), 0.5f);
}

TEST(KeyframeCamera, OffsetMovesThePoseAndZoomNarrowsTheView) {
  KeyframeCamera c;
  c.eye_offset = {1.0f, 0.0f, 0.0f, 0.0f};
  const CameraKeyList one = {key(0.0f, 1.0f, 0.0f)};
  camera_set_track(&c, &one);
  c.camera_step(0.0f);
  EXPECT_EQ(c.eye.x, 1.0f);  // the key's eye plus the offset
  EXPECT_EQ(c.world.m[3][0], 2.0f);  // and the offset once more for the matrix
  EXPECT_FLOAT_EQ(camera_fov_for_zoom(2.0f), camera_fov_for_zoom(1.0f) / 2.0f);
}

TEST(SimplexNoise, IsZeroAtIntegersAndMatchesItsGradients) {
  for (float x : {0.0f, 1.0f, -1.0f, 7.0f, -12.0f, 255.0f, 256.0f}) EXPECT_EQ(simplex_noise_1d(x), 0.0f) << x;
  EXPECT_EQ(noise_grad_1d(9, 2.0f), -4.0f);
  EXPECT_EQ(noise_grad_1d(7, 1.0f), 8.0f);
  // Continuous: neighbouring samples stay close, and a value repeats bit for bit.
  for (float x = -3.0f; x < 3.0f; x += 0.01f) {
    EXPECT_LT(std::fabs(simplex_noise_1d(x + 0.001f) - simplex_noise_1d(x)), 0.05f) << x;
    EXPECT_EQ(simplex_noise_1d(x), simplex_noise_1d(x));
  }
  EXPECT_TRUE(std::isnan(simplex_noise_1d(NAN)));  // no trap
}

}  // namespace
}  // namespace vantor
