// Read-only values of the model views: the list size, the two vertex buffers
// and their vertex limits, the spin, the mesh builder's factors, the draw's
// cull depth, tilt and shader constants, and the off-screen pass's camera
// and render-target settings. The shading values are chosen so that both
// styles read clearly over the front end's dark background.
#pragma once

#include <cstdint>
#include <numbers>

namespace vantor::model_view_constants {

// Model views one list holds.
inline constexpr int32_t kListCapacity = 30;

// The face buffer: 1,500 vertices of 64 bytes in layout 11; the edge
// buffer: 2,200 vertices of 44 bytes in layout 12. Both write-combined.
inline constexpr int32_t kFaceBufferBytes = 96000;
inline constexpr uint32_t kFaceBufferFormat = 11;
inline constexpr int32_t kEdgeBufferBytes = 96800;
inline constexpr uint32_t kEdgeBufferFormat = 12;
inline constexpr uint32_t kBufferUsage = 512;
inline constexpr int32_t kFaceStride = 64;
inline constexpr int32_t kEdgeStride = 44;
// A triangle is written while fewer face vertices than this are, a quad
// while fewer edge vertices than this are: both stay inside their buffers.
inline constexpr int32_t kFaceVertexLimit = 1497;
inline constexpr int32_t kEdgeVertexLimit = 2196;

// Spin rates in radians a second for style 0 and for the other style, and
// the period the angle wraps at.
inline constexpr float kSpinRate0 = 1.5f;
inline constexpr float kSpinRate1 = 0.5f;
inline constexpr float kSpinPeriod = 2.0f * std::numbers::pi_v<float>;

// The mesh builder.
inline constexpr float kFaceWFactor = 1.0f;
inline constexpr float kFaceAttrA = 0.5f;
inline constexpr float kFaceAttrB = 2.0f;
// Edges move this far along the camera axis: towards the eye, so the edges
// of the near faces stay in front of them.
inline constexpr float kEdgeLift = -1.0f;
// The across coordinate of an edge quad's negative side, and the factor the
// depth flip multiplies the transform's depth column by.
inline constexpr float kFlipFactor = -1.0f;
inline constexpr float kEdgeTint[3] = {0.55f, 0.9f, 1.0f};

// The draw: a transform whose translation lies below this depth is not
// drawn; a view that is not upright is tilted this much more (spin rate 1).
inline constexpr float kNearCullDepth = -1000.0f;
inline constexpr float kTiltOffset = kSpinRate1;

// The face pass's constants by style (0, then 1): the light direction
// (constant 9), the ambient level (constant 3's z) with the light's
// strength (its w, both styles), the rim (constant 7: x times the view's
// scale, then style 0's rim amount; style 1 takes face_attr_a) and the tint
// (constant 8).
inline constexpr float kFaceVector9[2][3] = {{0.3f, -0.6f, -0.75f}, {-0.3f, -0.6f, -0.75f}};
inline constexpr float kFaceValue3[2] = {0.25f, 0.3f};
inline constexpr float kFaceValue3W = 0.5f;
inline constexpr float kFaceValue7X[2] = {0.0f, 0.0f};
inline constexpr float kFaceValue7Y0 = 0.25f;
inline constexpr float kFaceVector8[2][4] = {{1.0f, 1.0f, 1.0f, 0.85f}, {1.0f, 1.0f, 1.0f, 1.0f}};
// The edge passes' pixel constant (power, brightness) by pass (1, then 3)
// and style.
inline constexpr float kEdgePair[2][2][2] = {{{0.5f, 0.6f}, {1.0f, 1.0f}}, {{0.5f, 0.8f}, {1.0f, 1.2f}}};

// Shader constant handles: vertex 1 and 2 (the camera), 3, 7, 8, 9 and 10
// (the face pass), pixel 4 (the edge passes).
inline constexpr int32_t kFaceHandle3 = 3;
inline constexpr int32_t kFaceHandle7 = 7;
inline constexpr int32_t kFaceHandle8 = 8;
inline constexpr int32_t kFaceHandle9 = 9;
inline constexpr int32_t kModelMatrixHandle = 10;
inline constexpr int32_t kEdgePixelHandle = 4;

// The programs of the built-in set and the passes' states.
inline constexpr int kEdgeProgram = 74;
inline constexpr int kFaceProgram = 75;
inline constexpr int32_t kEdgeCull = 1;
inline constexpr int32_t kEdgeBlend = 2;
inline constexpr int32_t kEdgeDepth = 2;  // test without writes
inline constexpr int32_t kFaceBlend = 3;
inline constexpr int32_t kFaceDepth = 0;  // test and write
inline constexpr int32_t kFaceFilterStage = 0;
inline constexpr int32_t kFaceFilter = 3;
inline constexpr int32_t kFaceCull = 2;

// The off-screen pass: a fixed camera on a horizontal circle round the
// origin, looking at it.
inline constexpr double kOrbitAngle = -std::numbers::pi / 2.0;
inline constexpr float kOrbitRadius = 120.0f;
inline constexpr float kOrbitFov = std::numbers::pi_v<float> / 4.0f;
inline constexpr float kOrbitNear = 1.0f;
inline constexpr float kOrbitFar = 1000.0f;
inline constexpr float kClearColour[4] = {0.0f, 0.0f, 0.0f, 0.0f};
// The pool's targets: texture format 9 (four half floats), four source
// bytes a pixel, flag word 8, format byte 0.
inline constexpr uint32_t kTargetFormat = 9;
inline constexpr uint32_t kTargetSourcePixelBytes = 4;
inline constexpr uint32_t kTargetFlagWord = 8;

}  // namespace vantor::model_view_constants
