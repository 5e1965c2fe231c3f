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

// Bounds modes of an element's description.
constexpr uint32_t kBoundsShell = 1;
constexpr uint32_t kBoundsFree = 4;

// Mesh definition defaults: the unused first float, the bounds centre's
// random radius and jitter, and the default half extents.
constexpr float kDefFirstValue = 1.0f;
constexpr float kDefCentreRadius = 0.0f;
constexpr float kDefCentreJitter = 0.0f;
constexpr float kDefHalfExtentX = 1.0f;
constexpr float kDefHalfExtentY = 1.0f;
constexpr float kDefHalfExtentZ = 1.0f;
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

// Item grid: cells per unit of length, the cell edge and the centring
// factor; the corners the render-pass workers' creation lays it over.
constexpr float kGridResolution = 1.0f / 16.0f;
constexpr float kGridCellEdge = 16.0f;
constexpr float kGridCentring = 0.5f;
constexpr float kGridLowCorner = -256.0f;
constexpr float kGridHighCorner = 256.0f;
constexpr uint32_t kGridItemLimit = 4096;

}  // namespace vantor::sim_constants
