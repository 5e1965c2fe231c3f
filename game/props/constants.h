// Values of the script props: their drawing, blink clock, meshes, effect
// set-up, collision tests, influences and the script functions' texts.
#pragma once

#include <cstdint>
#include <numbers>

namespace vantor::prop_constants {

// Ids: the counter's value at load; the first prop gets one more.
constexpr uint32_t kPropIdCounterStart = 0;

// Drawing: a scale component below this hides the prop; the lit effect's
// rate; the triangles' alpha; the tube profile's angle and blend scales;
// the two values every triangle hands the batch.
constexpr float kMinPropScale = 1.0e-4f;
constexpr float kLitEffectRate = 2.0f;
constexpr float kLineAlpha = 0.85f;
constexpr float kProfileAngleScale = std::numbers::pi_v<float>;
constexpr float kProfileBlendScale = 0.5f;
constexpr float kDescConstA = 0.0f;
constexpr float kDescConstB = 1.0f;

// The blink clock's toggle interval. The clock takes the remainder by it,
// so it must be positive.
constexpr float kBlinkHalfPeriod = 0.25f;
static_assert(kBlinkHalfPeriod > 0.0f);

// The sound of a prop (or view object) that lights up.
constexpr int32_t kLightSound = 187;

// Meshes: a normal longer than the threshold is normalised; the cylinder's
// segment angle and the sign its normals take; the cross bars' edge
// constant (2 makes the edge directions unit length).
constexpr float kNormalThreshold = 1.0e-6f;
constexpr int32_t kCylinderSegments = 24;
constexpr float kSegmentAngle = 2.0f * std::numbers::pi_v<float> / float(kCylinderSegments);
constexpr float kNormalSign = -1.0f;
constexpr double kCrossEdgeConstant = 2.0;

// The emitter's effect: A to M of its set-up.
constexpr float kEffectA = 0.7f;   // brightness base, link brightness base
constexpr float kEffectB = 0.3f;   // the shared spread
constexpr float kEffectC = 0.25f;  // size spread, wander offset high, link reach
constexpr float kEffectD = 0.2f;   // pulse rate spread
constexpr float kEffectE = 0.15f;  // pulse amplitude spread
constexpr float kEffectF = 0.1f;   // wander rate low
constexpr float kEffectG = 4.0f;   // the wander triples' steps
constexpr float kEffectH = 0.0f;   // wander offset low
constexpr float kEffectI = 24.0f;  // nodes per unit of effect scale
constexpr float kEffectJ = 0.05f;  // link end width
constexpr float kEffectK = 0.2f;   // link brightness spread
constexpr float kEffectL = 0.5f;   // the box's blend factor
constexpr float kEffectM = 1.0f;   // the cylinder's extent factor

// Collisions: the normal component of a push to an axis's negative side;
// the cross's segment parameter before any bar is hit.
constexpr float kPushNormalNegative = -1.0f;
constexpr float kSegmentParamInit = 2.0f;

// Influences of a cross prop: radius factor, spacing, the two count
// factors and the record's type code.
constexpr float kInfluenceRadiusFactor = 1.5f;
constexpr float kInfluenceSpacing = 1.0f;
constexpr float kInfluenceCountFactorA = 2.0f;
constexpr float kInfluenceCountFactorB = 1.0f;
constexpr uint32_t kInfluenceTypeCode = 78;

// The template record types' default name.
constexpr const char kDefaultNameText[] = "";

}  // namespace vantor::prop_constants
