// Read-only values of the simulated meshes, their worker and the item grid.
#pragma once

#include <cstdint>

namespace vantor::sim_constants {

// The simulation worker's thread: priority class 4 on hardware thread 1.
constexpr const char kSimWorkerThreadName[] = "Simulation Worker";
constexpr uint32_t kSimWorkerStackSize = 0x10000;
constexpr uint32_t kSimWorkerCodeWord = 0x40001;
// 0: every job runs inline, even for a mesh with a worker.
constexpr uint8_t kSimWorkerEnabled = 1;
// A job of at most this many nodes and links together runs at its hand-over
// on the main thread: it takes less than waking the worker and its sleep.
constexpr int32_t kSimJobHereLimit = 128;

// A 32-bit word u gives the signed unit draw u x this - 1.0, in [-1, 1].
constexpr float kSignedDrawFactor = 4.656612873077392578125e-10f;  // 2^-31
// A 32-bit word times this is a unit fraction in [0, 1).
constexpr float kUnitFraction = 2.3283064365386962890625e-10f;  // 2^-32
// The wander blend, the ribbon size average and the ribbon midpoint.
constexpr float kBlendFactor = 0.5f;

// Per-frame element update. A freeze switch set to 1 stops that motion.
constexpr uint8_t kFreezeOrbit = 0;
constexpr uint8_t kFreezeSpin = 0;
constexpr uint8_t kFreezePulse = 0;
constexpr uint8_t kFreezeWander = 0;
constexpr float kWanderThreshold = 0.0f;
constexpr float kWanderStepFactor = 1.0f;
// A wander restarts at -pi/2 (rest) and picks a new target at 3pi/2, one
// full swing of its sine later.
constexpr float kRetargetAngle = 4.71238898f;
constexpr float kRestartAngle = -1.57079633f;
constexpr float kFreeModeOffsetScale = 1.0f;
// Turns the pulse phase (1 to 0) into an angle: one half sine per cycle.
constexpr float kPulseAngleScale = 3.14159265f;

// Sprite and ribbon vertices: the corner value of a quad's near side (its
// far side is 1.0), the link brightness scale and the length below which a
// ribbon's direction is used undivided.
constexpr float kCornerConstant = -1.0f;
constexpr float kLinkBrightnessScale = 1.0f;
constexpr float kRibbonLengthEpsilon = 1.0e-6f;

// Bounds modes of an element's description.
constexpr uint32_t kBoundsBox = 0;
constexpr uint32_t kBoundsShell = 1;
constexpr uint32_t kBoundsHollowBox = 2;
constexpr uint32_t kBoundsFree = 4;

// Generation. A vector is normalised only when longer than the epsilon.
// The camera line (off: elements follow their bounds mode) has this many
// nodes this far apart. A box's full extent is E times its half extent;
// a density d asks for d x V x the box's volume nodes. A cloud whose link
// reach works out at 0 or less links within the fallback.
constexpr float kNormaliseEpsilon = 1.0e-6f;
constexpr uint8_t kCameraLineSwitch = 0;
constexpr uint32_t kCameraLineLength = 16;
constexpr float kCameraLineSpacing = 8.0f;
constexpr float kExtentFactor = 2.0f;
constexpr float kDensityFactor = 1.0f;
constexpr float kReachFallback = 1.0f;
// Along the field segments: subdivisions per unit of length, the length of
// one subdivision, the scatter off the segment and the reach in
// subdivisions; twelve earlier segments are linked against.
constexpr float kSegmentSubdivisionRate = 0.125f;
constexpr float kSegmentSubdivisionLength = 8.0f;
constexpr float kSegmentScatter = 2.0f;
constexpr float kSegmentReachMultiplier = 1.5f;
constexpr int32_t kSegmentHistory = 12;
// Never more nodes than this in one element, and never more links from its
// linking passes, whatever its description asks (counts come from game
// data, and linking compares every node with every other).
constexpr int32_t kMaxElementNodes = 1024;
constexpr int32_t kMaxElementLinks = 4096;
inline constexpr const char kMsgNodeCap[] = "simulated mesh: an element asked for {} nodes; {} are made";

// Mesh definition defaults: the object count, the bounds centre's random
// radius and jitter, and the default half extents.
constexpr uint32_t kDefObjectCount = 1;
constexpr float kDefCentreRadius = 0.0f;
constexpr float kDefCentreJitter = 0.0f;
constexpr float kDefHalfExtentX = 1.0f;
constexpr float kDefHalfExtentY = 1.0f;
constexpr float kDefHalfExtentZ = 1.0f;
// Both on: the builder moves every element's centre onto the camera's
// viewing line.
constexpr uint8_t kBuildCameraLineA = 0;
constexpr uint8_t kBuildCameraLineB = 0;

// The play field's ambient mesh: sprite and ribbon scale A and B, the
// ranges V1 to V18 (kFieldValues[1] to [18]), the wander ranges' steps Q,
// the detail thresholds above which it wanders (T1) and pulses (T2), the
// factor of the four floats after the ribbon scale (M), and density and
// link count for a field of kind 4, of kind 9 and of any other kind.
constexpr float kFieldScaleA = 0.4f;
constexpr float kFieldScaleB = 0.7f;
inline constexpr float kFieldValues[19] = {0.0f,  1.5f, 0.5f,  0.6f, 0.25f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f,
                                           1.5f, -1.0f, 1.0f,  0.5f, 1.0f,  1.0f, 0.5f, 0.25f, 1.0f};
constexpr float kFieldSteps = 16.0f;
constexpr float kFieldWanderDetail = 0.5f;
constexpr float kFieldPulseDetail = 0.5f;
constexpr float kFieldSpareScale = 1.0f;
constexpr float kFieldDensityKind4 = 0.5f;
constexpr int32_t kFieldLinksKind4 = 3;
constexpr float kFieldDensityKind9 = 0.75f;
constexpr int32_t kFieldLinksKind9 = 4;
constexpr float kFieldDensityOther = 1.0f;
constexpr int32_t kFieldLinksOther = 3;

// The 64-byte layout may be chosen (the game's data may turn it off).
constexpr uint8_t kLayout64Allowed = 1;

// Vertex layouts: 48 bytes, format 10; 64 bytes, format 8. Usage 0x200 for
// a ring of two pairs, 0x100 for a ring of one.
constexpr uint32_t kVertexSize48 = 48;
constexpr uint32_t kVertexSize64 = 64;
constexpr uint32_t kVertexFormat48 = 10;
constexpr uint32_t kVertexFormat64 = 8;
constexpr uint32_t kUsageRingOfTwo = 0x200;
constexpr uint32_t kUsageRingOfOne = 0x100;
constexpr int32_t kVerticesPerPoint = 4;
constexpr int32_t kVerticesPerLink = 8;

// Drawing: the two pass switches, blend mode 2 (additive) for both passes,
// the depth modes used with the game's depth (test only), the built-in
// objects of the four variants, the 64-byte passes' filter mode and the
// constant handles (vertex: the resource vector, then the camera's side and
// up rows; pixel: the resource vector).
constexpr uint8_t kSimDrawLinks = 1;
constexpr uint8_t kSimDrawNodes = 1;
constexpr int32_t kSimLinkBlendMode = 2;
constexpr int32_t kSimNodeBlendMode = 2;
constexpr int32_t kSimLinkDepthMode = 2;
constexpr int32_t kSimNodeDepthMode = 2;
constexpr int32_t kSimDefaultDepthMode = 2;
constexpr int kSimNodeShader48 = 76;
constexpr int kSimLinkShader48 = 77;
constexpr int kSimNodeShader64 = 78;
constexpr int kSimLinkShader64 = 79;
constexpr int32_t kSimTextureFilter = 15;
constexpr int32_t kSimResourceVertexHandle = 3;
constexpr int32_t kSimResourcePixelHandle = 4;
constexpr int32_t kSimCameraSideHandle = 4;
constexpr int32_t kSimCameraUpHandle = 5;

// Cell bucket index: the margin added to the field's extents, half to full
// size, the rounding offset of the cell counts and the cells per unit.
constexpr float kBucketMargin = 16.0f;
constexpr float kBucketFullFactor = 2.0f;
constexpr float kBucketRounding = 0.5f;
constexpr float kBucketCellScale = 1.0f / 32.0f;

// Item grid: cells per unit of length, the cell edge and the centring
// factor; the corners the render-pass workers' creation lays it over.
constexpr float kGridResolution = 1.0f / 16.0f;
constexpr float kGridCellEdge = 16.0f;
constexpr float kGridCentring = 0.5f;
constexpr float kGridLowCorner = -256.0f;
constexpr float kGridHighCorner = 256.0f;
constexpr uint32_t kGridItemLimit = 4096;

}  // namespace vantor::sim_constants
