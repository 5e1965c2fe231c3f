// Read-only values of the render-pass driver, its handler records and the
// drawing hub's creation.
#pragma once

#include <cstdint>

namespace vantor::pass_constants {

constexpr int kPassCount = 11;
// The pass number of a record that has not been given one.
constexpr int32_t kPassUnassigned = 12;
// The driver's order of passes 1-10 after pass 0 (7 runs before 6).
constexpr int kDriverOrder[kPassCount] = {0, 1, 2, 3, 4, 5, 7, 6, 8, 9, 10};

// Handler records.
constexpr int kRecordNameSize = 256;
constexpr const char* kDefaultRecordName = "unnamed pass";
constexpr const char* kReservedRecordName = "<reserved>";
constexpr uint8_t kDefaultSetMask = 255;
// Set selectors: 1 while play is active, 2 while it is not.
constexpr uint32_t kSelectorPlay = 1;
constexpr uint32_t kSelectorOutside = 2;

// The hub.
constexpr const char* kHubName = "drawing hub";
constexpr float kClearColourValue = 0.0f;  // the shared zero constant
constexpr uint8_t kClearSwitch = 1;
constexpr float kDepthClearValue = 1.0f;
constexpr float kStencilClearValue = 0.0f;
constexpr uint32_t kStencilMask = 255;
constexpr int32_t kCullAfterScene = 2;
// Pass 2's camera value (the far plane): the game camera's own.
constexpr float kPass2CameraValue = 1000.0f;
constexpr int32_t kPassWithDepthClear = 7;
// Composition: 0 normal, 1 capture armed, 2 frozen; the capture effect 2 is
// a plain capture.
constexpr int32_t kComposeFrozen = 2;
constexpr int32_t kComposeCapture = 1;
constexpr int32_t kCaptureSlot5 = 0;
constexpr int32_t kCaptureSlot4 = 1;
constexpr int32_t kCapturePlain = 2;

// Targets: format words of the first-slot, work and small targets, the
// descriptor's flag word and flag byte, and the small targets' size factor.
constexpr uint32_t kTargetFormat = 1;
constexpr uint8_t kTargetFlag = 1;
constexpr uint32_t kTargetFlagsWord = 8;
constexpr float kSmallTargetFactor = 0.25f;

// Slot 3 runs only above this strength; the strength setter's bounds.
constexpr float kStrengthThreshold = 0.0f;
constexpr double kStrengthLower = 0.0;
constexpr double kStrengthUpper = 1.0;

// Names of the sixteen built-in records, in table order.
constexpr const char* kRowNames[16] = {
    "draw pools a",  "draw pools b", "hub pass 0",   "front view 2",  "play field mesh", "world in play",
    "scene 4",       "link status",  "world outside", "front view 3", "ui 3",            "hub pass 3",
    "ui 6",          "ui 7",         "hub pass 7",   "ui 9",
};

// The share of the pulse level left after each frame.
inline constexpr float kRenderPulseDecay = 0.9f;

}  // namespace vantor::pass_constants

namespace vantor::worker_constants {

// The render-pass workers: priority class 5 on hardware threads 2 and 3.
// The name is the threads' second construction argument.
constexpr const char kWorkerThreadName[] = "Render Pass Worker";
constexpr uint32_t kWorkerStackSize = 65536;
constexpr int32_t kWorkerCount = 2;  // the gate's participants
constexpr uint32_t kWorkerCodeBase = 0x50002;
// 0: every launch runs the passes inline on the main thread.
constexpr uint8_t kRenderWorkersEnabled = 1;
constexpr int32_t kTaskCount = 6;
// Tasks 1 and 2 wait for one finished task, tasks 3 to 5 for three.
constexpr int32_t kFirstNodeTask = 1;
constexpr int32_t kFirstGeometryTask = 3;
// Pauses a thread waits on a job's word before it sleeps.
constexpr int32_t kJobSpinCount = 1000;
// Frame deltas above 1.0 step the mesh by the delta times this.
constexpr float kLongFrameFactor = 1.0f;

// The mesh node pass: the nodes a task steps, and the node motion.
constexpr int32_t kNodesPerTask = 1000;
// The workers' share of the node steps is claimed in chunks this size: a
// few microseconds each, so neither waits long on the other's last one.
constexpr int32_t kNodesPerChunk = 64;
constexpr float kVelocityLower = -50.0f;
constexpr float kVelocityUpper = 50.0f;
constexpr float kVelocityDamping = 0.9f;
constexpr float kSpringConstant = 0.05f;
constexpr float kCouplingConstant = 0.1f;
// The nearest squared distance when no focus point is in use.
constexpr float kFocusDistanceStart = 1.0e10f;
constexpr float kHeightLimitSlope = 0.0001f;
constexpr float kHeightLimitBase = 2.0f;
constexpr float kHeatDecayRate = 1.0f;

// The node forces: push sources (an inverse square), grid items' ripples,
// the wave source's sine and the push source's constant push.
constexpr float kSourceNumerator = 1.0f;   // P1
constexpr float kSourceDistanceScale = 1.0f;  // P2
constexpr float kDirectionEpsilon = 1.0e-4f;  // the smallest distance that has a direction
constexpr float kDistanceOffset = 1.0f;
constexpr float kFalloffScale = 0.25f;
constexpr float kRadialWeight = 0.5f;
constexpr float kRippleFrequency = 0.8f;
constexpr float kRippleDamping = 0.98f;
constexpr float kWaveFrequency = 0.6f;
constexpr float kWaveAmplitude = 0.4f;
constexpr float kPushAmplitude = 0.2f;
// Items of this kind (the tint objects' type) tint the nodes they reach.
constexpr uint32_t kTintItemKind = 66;

// The geometry pass. Ribbons: u = the colour entry's w x slope + base, v
// the ribbon edge's value; anchors: the base alpha (the heat decay rate),
// the size (the height-limit base) and brightness of anchors of other
// kinds, the pulse's rate and the base colour; the least length a normal
// is divided by; faces: the average over four corners.
constexpr float kRibbonUSlope = 0.75f;
constexpr float kRibbonUBase = 0.25f;
constexpr float kRibbonVMinus = -1.0f;
constexpr float kRibbonVPlus = 1.0f;
constexpr float kAnchorBaseAlpha = kHeatDecayRate;
constexpr float kAnchorOtherSize = kHeightLimitBase;
constexpr float kAnchorOtherBrightness = 0.5f;
constexpr float kAnchorPulseRate = 3.14159265f;
constexpr float kAnchorBaseColour[3] = {0.1f, 0.1f, 0.15f};
constexpr float kNormalLeastLength = 1.0e-5f;
constexpr float kFaceAverage = 0.25f;
// One quad of four 56-byte vertices per link, anchor and face.
constexpr int32_t kMeshVertexWords = 14;
constexpr int32_t kMeshVertexBytes = 56;
constexpr int32_t kMeshQuadBytes = 4 * kMeshVertexBytes;
// The mesh draw: the fade's rate towards 1.0 in play (0.0 outside), the
// fade it must pass to draw, the anchors' side scale and fourth word; the
// three streams' built-in shader objects, blend and depth modes; the anchor
// texture's filter.
constexpr float kMeshFadeRate = 0.05f;
constexpr float kMeshDrawThreshold = 0.01f;
constexpr float kAnchorSideScale = 1.0f;
constexpr float kAnchorSideWord = 0.0f;
constexpr int kLinkShaderObject = 6;
constexpr int kFaceShaderObject = 7;
constexpr int kAnchorShaderObject = 8;
constexpr int32_t kFaceBlendMode = 3;
constexpr int32_t kGlowBlendMode = 2;
constexpr int32_t kFaceDepthMode = 0;
constexpr int32_t kGlowDepthMode = 1;
constexpr int32_t kAnchorFilterMode = 15;
// The streams' vertex formats (links and anchors, faces) and usage.
constexpr uint32_t kLinkAnchorFormat = 14;
constexpr uint32_t kFaceFormat = 15;
constexpr uint32_t kMeshBufferUsage = 512;

}  // namespace vantor::worker_constants

namespace vantor::field_pass_constants {

// The main-side pass: push sources' two values (ordinary ones: Va0 and a
// factor of the level; variant ones: fixed), the items' colour factors,
// radii, strengths and parameters.
constexpr float kSourceValueA = 1.0f;
constexpr float kSourceValueBFactor = 0.5f;
constexpr float kVariantValueA = 2.0f;
constexpr float kVariantValueB = 1.0f;
constexpr float kColourFactorA = 1.0f;
constexpr float kColourFactorB = 0.5f;
constexpr float kType3ColourFactorA = 1.0f;
constexpr float kType3ColourFactorB = 0.5f;
constexpr float kItemRadius = 3.0f;        // R
constexpr float kType3LeastRadius = 2.0f;  // R3
constexpr float kLargeLeastRadius = 1.0f;  // RL
constexpr float kType67Radius = 5.0f;      // R67
constexpr float kType67Strength = 2.0f;
constexpr float kLargeStrength = 0.5f;
constexpr float kItemParamA = 0.0f;
constexpr float kItemParamB = 0.0f;
constexpr float kTintParamA = 9.0f;  // the squared reach of a tint object's item
constexpr float kType3Param = 0.0f;
constexpr float kLargeParam = 0.0f;
// Objects and entities the grid skips or treats apart.
constexpr uint32_t kFlagQueued = 0x1;
constexpr uint32_t kFlagSpawning = 0x10;
constexpr uint32_t kFlagNoGridItem = 0x40000000;
constexpr int32_t kPlayerType = 1;
constexpr int32_t kSourceType = 3;
constexpr int32_t kTintType = 66;
constexpr int32_t kStrongEntityType = 67;
constexpr int32_t kSkippedEntityType = 58;
constexpr int32_t kMaxSources = 32;
constexpr int32_t kMaxFocusPoints = 4;

}  // namespace vantor::field_pass_constants
