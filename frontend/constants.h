// Read-only values of the front end: the action table's size and the
// message ids of its action titles; the level grid, plate, mode switch and
// menu camera, chosen so that the animations can be followed by hand: the
// plate opens in half a second, flickers from 0.4 s, and pulses once per
// quarter turn of the scroll angle. Tests may change the tuning and put it
// back with front_tuning_reset.
#pragma once

#include <cstdint>
#include <numbers>

namespace vantor::frontend_constants {

// Actions 0 to 66, each titled by its own message id from the first one on.
inline constexpr int32_t kActionCount = 67;
inline constexpr int32_t kActionTitleFirstMessage = 100;

}  // namespace vantor::frontend_constants

namespace vantor::front_constants {

// The grid element's colour is (0, 0, c1, c2).
inline constexpr float kGridColourC1 = 1.0f;
inline constexpr float kGridColourC2 = 1.0f;

// The randomised level path.
inline constexpr uint32_t kLayoutSeed = 55671;
inline constexpr int32_t kTailCells = 10;
inline constexpr const char* kLabelFormat = "%d";
inline constexpr const char* kBonusLabelFormat = "P%d";
inline constexpr int32_t kLabelMaxChars = 4;

// The plate: 68 vertices of 32 bytes, a quad list.
inline constexpr int32_t kPlateVertexCount = 68;
inline constexpr int32_t kPlateVertexStride = 32;
inline constexpr int32_t kPlateBytes = kPlateVertexCount * kPlateVertexStride;
inline constexpr uint32_t kPlateBufferFormat = 13;
inline constexpr uint32_t kPlateBufferUsage = 512;

// UI sounds.
inline constexpr int32_t kSoundFrontLoop = 31;
inline constexpr int32_t kSoundFrontOpening = 48;
inline constexpr const char* kLoopSoundText = "front_loop_end";

// The grid the front end opens with: every level side by side (the size
// is the level path's column count, kept for the other modes).
inline constexpr int32_t kOpenGridMode = 3;
inline constexpr int32_t kOpenGridSize = 13;

// Camera stub keys: a move lasts this long in track time.
inline constexpr float kCameraMoveTime = 1.0f;

}  // namespace vantor::front_constants

namespace vantor {

struct FrontTuning {
  float k_ramp = 2.0f;    // ramp rate of depth and spread
  float k_delay = 0.25f;  // delay of the second ramp
  float t_close = 0.4f;   // closing duration; the opening flickers from here
  float c_mid = 0.5f;     // opening duration, pulse centre, single-cell half-size
  float c_scale = 2.0f;   // pulse scale; fade-in rate of state 6
  float d_unit = 2.0f * std::numbers::pi_v<float>;
  int32_t n_count = 4;
  float k_angle = 1.0f;
  float k_corner = 4.0f;  // fringe length; flicker frequency and amplitude
  float k_spread = 0.5f;
  float k_top = 0.25f;
  float k_skirt = 0.5f;
  double d_flicker_low = 0.2;
  double d_flicker_high = 1.0;
  float k_sel_depth = 0.25f;
  float k_sel_spread_cell = 0.5f;
  float k_sel_spread_block = 1.0f;
};
FrontTuning& front_tuning();
void front_tuning_reset();

// The reciprocal of the default D_UNIT.
inline constexpr float U_RECIP = 1.0f / (2.0f * std::numbers::pi_v<float>);

}  // namespace vantor
