// Read-only values of the cameras. Chosen so that the cameras can be checked
// by hand: the game camera sees 90 degrees (a view half-height equal to its
// distance) and a screen unit is one camera unit at screen depth 0.
#pragma once

#include <cstdint>
#include <numbers>

namespace vantor::camera_constants {

// Flat projection: clip x and y per flat unit.
constexpr float kFlatScaleX = 1.0f / 640.0f;
constexpr float kFlatScaleY = 1.0f / 360.0f;

// Game camera. kFollowFadeRate is the same stored value as the projection
// builder's half-angle factor.
constexpr float kFollowFadeRate = 0.5f;
constexpr float kGameCameraDistance = 100.0f;
constexpr float kFocusZoomTime = 2.0f;
constexpr float kFocusZoomRate = 10.0f;
constexpr float kFocusDistanceCeiling = 150.0f;
constexpr float kFocusHoldTime = 3.0f;
constexpr float kRunModeMarginScale = 2.0f;
constexpr float kFovNumerator = 1.0f;
constexpr float kFovScale = std::numbers::pi_v<float> / 2.0f;

// Script camera moves: a cube in, a mirrored cube out. The halves meet at
// u = 1 ((1 - offset)^3 + offset = 1) and the weight reaches 1 at the end
// of the duration (split x ((1 / split - offset)^3 + offset) = 1).
constexpr float kEaseSplit = 0.5f;
constexpr float kEaseOffset = 2.0f;

// Start values of the game camera's parameters.
constexpr float kCameraNearStart = 1.0f;
constexpr float kCameraFarStart = 1000.0f;
constexpr float kCameraZoomStart = 1.0f;
constexpr float kCameraRollStart = 0.0f;
constexpr float kCameraFovFactorStart = 1.0f;
constexpr float kLensShiftStart = 0.0f;

// The hint a query gets when no participant supplied one.
constexpr int kNoPartHint = -1;

// Screen camera: a half height of 360 seen under 45 degrees puts the eye
// 360 units out; up is -y so screen y grows downwards and x to the right;
// the origin (1280, 720) / 2 is the centre of a 1280 x 720 screen.
constexpr float kScreenHalfHeight = 360.0f;
constexpr double kScreenHalfAngle = std::numbers::pi / 4.0;
constexpr float kScreenUp = -1.0f;
constexpr float kScreenFov = std::numbers::pi_v<float> / 2.0f;
constexpr float kScreenFar = 1000.0f;
constexpr float kScreenScale = 2.0f;
constexpr float kScreenOriginX = 1280.0f;
constexpr float kScreenOriginY = 720.0f;

// Gaussian kernels: with a numerator of 1 and a sum start of 0 a normalised
// kernel sums to one; each off-centre tap stands for a mirrored pair.
constexpr double kGaussNumerator = 1.0;
constexpr double kGaussNormaliser = 2.0 * std::numbers::pi;
constexpr double kGaussDenominator = 2.0;
constexpr double kGaussSumStart = 0.0;
constexpr int32_t kGaussMaxTaps = 8;

// The drawing hub's item collector. The record pattern that registers the
// eleven stage records and the one that removes them must give the same
// names.
constexpr int32_t kMaxHubItems = 64;
// The keyed style's texture until data names one.
constexpr const char* kDefaultKeyedTexture = "hub_item";
constexpr float kItemIdleLimit = 2.0f;
constexpr int32_t kHubItemNodes = 100;
constexpr int32_t kItemQuadBufferBytes = 32000;
constexpr uint32_t kItemQuadFormat = 21;
constexpr uint32_t kItemQuadUsage = 512;
constexpr uint8_t kItemStageSetMask = 3;
constexpr int32_t kItemHandlerValue = 10;
constexpr int32_t kItemStageCount = 11;
constexpr const char* kItemRecordName = "hub items";
constexpr const char* kItemStageRecordPattern = "hub items %s";
constexpr const char* kItemStageRemovePattern = "hub items %s";
constexpr const char* kItemStageNames[kItemStageCount] = {
    "stage 0", "stage 1", "stage 2", "stage 3", "stage 4", "stage 5",
    "stage 6", "stage 7", "stage 8", "stage 9", "stage 10",
};
// A group's key: the item kind's name, this, the main-pass answer (0 or 1),
// then the style's suffix.
constexpr char kItemGroupSeparator = ':';
constexpr int32_t kScreenGridColumns = 20;
constexpr int32_t kScreenGridRows = 20;
constexpr int32_t kScreenGridCellLimit = 2;

// Hub items: the lifetime a style starts with (0: until evicted), the fade
// by camera distance (full to 100, gone at 600), the kinds' names, the
// pulse ramp's factors at and beyond its ends, the pixel set-up's third
// value and the name that asks for no texture.
constexpr float kDefaultStyleLifetime = 0.0f;
constexpr float kItemFadeStart = 100.0f;
constexpr float kItemFadeRate = 0.002f;
constexpr float kItemVisibleThreshold = 0.0f;
constexpr const char* kKeyedItemName = "keyed_item";
constexpr const char* kShaderItemName = "shader_item";
constexpr const char* kAgedShaderItemName = "aged_shader_item";
constexpr const char* kPulseItemName = "pulse_item";
constexpr double kPulseLowerLimit = 0.0;
constexpr double kPulseUpperLimit = 1.0;
constexpr float kItemPixelParamZ = 0.5f;
constexpr const char* kNoTextureName = "none";
// The item shaders of the built-in set: keyed, pixel-parameter, blend-0 and
// game-camera set-ups.
constexpr int kItemShaderKeyed = 82;
constexpr int kItemShaderPixel = 83;
constexpr int kItemShaderBlend0 = 84;
constexpr int kItemShaderGame = 85;
// The largest width and height an item is drawn with, and the screen
// grid's centre factor (the grid spans clip space -1..1 of a 1280 x 720
// screen measured in half pixels from the centre).
constexpr float kHubItemMaxSize = 64.0f;
constexpr float kGridCentreFactor = 0.5f;
constexpr int32_t kItemQuadsPerFrame = 30;
constexpr int32_t kItemBillboardBytes = 320;
constexpr int32_t kAnyStage = 12;
// The projection mode of the screen camera: a style of it stands in the UI.
constexpr int32_t kScreenProjection = 4;

// The front end's keyframed camera: default pose, far plane, the ease
// (S x H = 1 makes a key reached exactly at its time) and the angles of
// its field of view, pick ray and extents.
constexpr float kKeyEyeY = -40.0f;
constexpr float kKeyEyeZ = 10.0f;
constexpr float kKeyTargetY = 0.0f;
constexpr float kKeyFar = 1000.0f;
constexpr float kEaseFactor = 2.0f;
constexpr float kEaseHalf = 0.5f;
constexpr float kKeyViewAngle = 1.0f;
constexpr float kKeyAngleScale = std::numbers::pi_v<float> / 4.0f;
constexpr float kKeyRayAngle = std::numbers::pi_v<float> / 8.0f;
constexpr float kKeyExtentAngle = std::numbers::pi_v<float> / 8.0f;
// Scale of the one-dimensional noise: keeps it within about -1..1.
constexpr float kNoiseScale = 0.395f;

// The free camera: distance per step at full deflection, turn per step at
// full deflection (and the left trigger's roll), the right trigger's roll
// (the other way); the stick's radial dead zone, rescaled so the magnitude
// rises from 0 at its edge to 1 on the unit circle.
constexpr float kFreeMoveSpeed = 1.0f;
constexpr float kFreeTurnSpeed = 0.03f;
// The factors of scalar_to_vec4: the same stored values as the ease split
// and the free camera's turn speed.
constexpr float kVecFactorX = kEaseSplit;
constexpr float kVecFactorY = kFreeTurnSpeed;
constexpr float kFreeRollRight = -0.03f;
constexpr float kStickNormaliseMin = 1.0e-4f;
constexpr float kStickDeadZone = 0.25f;
constexpr float kStickRescale = 1.0f / (1.0f - kStickDeadZone);
constexpr double kStickMaxMagnitude = 1.0;
constexpr double kStickRestMagnitude = 0.0;
// Its controls: the sticks, the triggers and the shoulder buttons.
constexpr int kControlLeftX = 0, kControlLeftY = 1, kControlRightX = 2, kControlRightY = 3;
constexpr int kControlTriggerL = 8, kControlTriggerR = 9, kControlShoulderL = 10, kControlShoulderR = 11;

}  // namespace vantor::camera_constants
