// Read-only values of the widget toolkit: list sizes, layers, centring,
// transition and animator tuning, the projection, the element names, and the
// pages' sounds and texts.
#pragma once

#include <cstdint>

namespace vantor {

// UI sounds.
inline constexpr uint32_t kSoundModalCloseB = 27;
inline constexpr uint32_t kSoundNoticeClose = 26;

// The notice dialog: its title and row texts and its modal argument.
inline constexpr uint32_t kNoticeDialogTitleText = 337;
inline constexpr uint32_t kNoticeDialogRowText = 175;
inline constexpr int32_t kNoticeDialogModalArgument = 1;

}  // namespace vantor

namespace vantor::ui_constants {

// Halves extents for centring and is the half of the in-out easing curves.
inline constexpr float kHalfFactor = 0.5f;
inline constexpr uint32_t kFirstElementSerial = 1;

// The UI manager's lists.
inline constexpr int32_t kListCapacity = 2000;
inline constexpr int32_t kLayerCount = 13;  // layers 0 to 12
inline constexpr int32_t kFirstDrawnLayer = 1;
inline constexpr int32_t kLastDrawnLayer = 12;
inline constexpr int32_t kRootLayer = 5;
inline constexpr int32_t kOverlayLayer = 11;
inline constexpr int32_t kLayerFlagSetSize = 16;
inline constexpr int32_t kModelViewLayers[] = {3, 6, 8, 10};

// The manager tree's element names.
inline constexpr const char kRootName[] = "ui_root";
inline constexpr const char kScreenParentName[] = "ui_screen_parent";
inline constexpr const char kStageParentName[] = "ui_stage_parent";
inline constexpr const char kOverlayName[] = "ui_overlay";
inline constexpr const char kModalParentName[] = "ui_modal_parent";
inline constexpr const char kSpareName[] = "ui_spare";
inline constexpr const char kMenuParentName[] = "ui_menu_parent";
inline constexpr const char kGroupName[] = "ui_group";
inline constexpr const char kStageLayerName[] = "ui_stage_layer";
inline constexpr const char kEmptyStageLayerName[] = "ui_empty_stage_layer";

// Stage transitions (seconds and screen units).
inline constexpr float kTransitionDuration = 0.5f;
inline constexpr float kBlinkDuration = 0.4f;
inline constexpr float kShiftOffset = 4096.0f;  // far enough to leave the screen
inline constexpr float kSwingAngleFactor = 1.5f;
inline constexpr float kSwingPivotX = 0.0f;
inline constexpr float kSwingPivotY = 0.0f;
inline constexpr float kSwingDropHeight = 120.0f;
inline constexpr float kSwingBlinkThreshold = 0.9f;
inline constexpr float kSwingPlaceX = 0.0f;
inline constexpr float kSwingPlaceY = 0.0f;

// Easing: the standard in-out constant 2.
inline constexpr float kEaseTwo = 2.0f;

// The wobble animator.
inline constexpr float kFullTurn = 6.28318530717958647692f;
inline constexpr float kWobbleRate = 1.5f;
inline constexpr float kWobbleX = 0.02f;
inline constexpr float kWobbleY = 0.03f;
inline constexpr float kWobbleLean = 0.05f;
inline constexpr float kWobbleDepth = -1.0f;  // towards the viewer: no mirroring
inline constexpr float kWobbleRampRate = 2.0f;

// The projection to screen coordinates.
inline constexpr float kReferenceWidth = 1280.0f;
inline constexpr float kReferenceHeight = 720.0f;
inline constexpr float kProjectCentring = 0.5f;

// Layout presets picked by the game object's display flag, and the pair default.
inline constexpr float kLayoutPresetA = 64.0f;
inline constexpr float kLayoutPresetB = 48.0f;
inline constexpr float kPairDefault = 0.0f;

// The drawing hub's capture parameter while the scene is covered.
inline constexpr int32_t kBackgroundParameter = 1;

// The deferred mesh.
inline constexpr int32_t kMeshStride = 52;
inline constexpr int32_t kMeshMatrixRegister = 10;
inline constexpr int32_t kMeshFilterMode = 13;
inline constexpr int32_t kMeshDepthMode = 3;
inline constexpr int32_t kMeshBlendMode = 10;
// The built-in object the UI mesh and the overlay triangles are drawn with.
inline constexpr int32_t kMeshShaderObject = 39;

}  // namespace vantor::ui_constants
