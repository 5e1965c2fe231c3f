// Read-only values of the world objects: defaults, thresholds and the texts
// that name definitions.
#pragma once

#include <cstdint>

namespace vantor::world_constants {

// The slabs of world objects and their arrays: slot sizes step by the
// grain; larger storage comes from the heap; each slab grows by a chunk.
inline constexpr unsigned long kStorageGrain = 16;
inline constexpr unsigned long kStorageLargestSlot = 16384;
inline constexpr unsigned long kStorageChunkBytes = 262144;

// Construction defaults of every world object.
inline constexpr float kDefaultBaseRadius = 16.0f;
inline constexpr float kDefaultKindValue = 1.0f;
// Headings and xyz normalisation keep vectors not longer than this as they are.
inline constexpr float kNormalizeThreshold = 1.0e-6f;

// Definitions are looked up under this prefix and the object's name.
inline constexpr char kDefinitionKeyPrefix[] = "objects/";

// Kind parameters: spin rates are in degrees per second in the data.
inline constexpr float kSpinRateScale = 0.017453292519943295f;
// The surface parameter every kind's set-up gives its object.
inline constexpr float kSurfaceParam = 1.0f;
// Render-entry angles are in degrees in the data.
inline constexpr float kEntryAngleScale = 0.017453292519943295f;

// The list a world object's attachment (its strip) is created in.
inline constexpr int32_t kAttachmentList = 0;

// The per-object update.
// A spinning part's angle wraps past one full turn.
inline constexpr float kSpinWrap = 6.2831855f;
// Bounds of the spawn fade's fraction.
inline constexpr float kSpawnFractionLow = 0.0f;
inline constexpr float kSpawnFractionHigh = 1.0f;
// The grey levels that colour modes 1 and 2 force on all four colours.
inline constexpr float kColourModeGrey1 = 0.5f;
inline constexpr float kColourModeGrey2 = 0.25f;
// Ordinary motion in the game object's mode 2.
inline constexpr float kMode2MotionFactor = 0.5f;
// A drawable part's side axis shorter than this is left as it is.
inline constexpr float kPartFrameLength = 1.0e-6f;
// 0: drawable parts sit at their part's anchor offset; non-zero: at the
// anchor constant along the heading, resized every update.
inline constexpr uint8_t kDrawableAnchorSwitch = 0;
inline constexpr float kDrawableAnchor = 0.0f;
// The resize of the switch's second branch (the set-up's own size factor).
inline constexpr float kDrawableSizeXY = kDefaultBaseRadius;
inline constexpr float kDrawableSizeZ = kDefaultBaseRadius;

// The drawing: an instance's size is the draw parameters' first value times this.
inline constexpr float kInstanceSizeScale = 1.0f;

// The spawn pieces: a draw's uniform scale onto [0, 1) and signed scale
// onto [-1, 1], the clamp bounds of their fractions, the axis length below
// which the axis stays as drawn, the unit of their start angles (degrees),
// the tint switch and constant, and the tuning used while the data's record
// does not resolve (spread, depth factor, start angle range, fade exponent).
inline constexpr float kPieceUniformScale = 0x1.fffffep-33f;
inline constexpr float kPieceSignedScale = 4.656612873077392578125e-10f;
inline constexpr float kPieceClampLow = 0.0f;
inline constexpr float kPieceClampHigh = 1.0f;
inline constexpr float kPieceAxisThreshold = 1.0e-6f;
inline constexpr float kPieceAngleUnit = 0.017453292519943295f;
inline constexpr uint8_t kPieceTintSwitch = 1;
inline constexpr float kPieceTint = 1.0f;
inline constexpr float kPieceSpreadDefault = 24.0f;
inline constexpr float kPieceDepthDefault = 0.5f;
inline constexpr float kPieceSpinRangeDefault = 180.0f;
inline constexpr float kPieceFadeExponentDefault = 2.0f;

// The view-facing switch: an object whose surface normal points along the
// camera's view axis by this much or more (facing away) is not drawn.
inline constexpr float kViewFacingThreshold = 0.25f;

// The listed world object.
inline constexpr int32_t kListedObjectType = 25;
inline constexpr char kListedObjectDataName[] = "listed_object";

}  // namespace vantor::world_constants
