// Read-only values of the shape preview's mesh: its two vertex layouts and
// buffer sizes, the shader objects it draws with, the constants it sets,
// the ribbons' depth pull and side value, and the timer's rate.
#pragma once

#include <cstdint>

namespace vantor::preview_mesh_constants {

// Edge ribbons: four 44-byte vertices an edge (format 12); faces: six
// 64-byte vertices a quad (format 11), twelve when double-sided.
inline constexpr uint32_t kEdgeFormat = 12;
inline constexpr uint32_t kFaceFormat = 11;
inline constexpr uint32_t kBufferUsage = 512;
inline constexpr int32_t kEdgeVertexBytes = 44;
inline constexpr int32_t kFaceVertexBytes = 64;
inline constexpr int32_t kEdgeVertices = 4;
inline constexpr int32_t kFaceVertices = 6;
inline constexpr int32_t kEdgeFloats = kEdgeVertexBytes / 4;
inline constexpr int32_t kFaceFloats = kFaceVertexBytes / 4;

// The built-in shader objects of the edge and the face passes.
inline constexpr int kEdgeShaderObject = 34;
inline constexpr int kFaceShaderObject = 35;

// Render states: cull mode, the blend modes on slot 0, the depth modes and
// the filter of sampler 0.
inline constexpr int32_t kCullMode = 1;
inline constexpr int32_t kEdgeBlendMode = 2;
inline constexpr int32_t kFaceBlendMode = 3;
inline constexpr int32_t kEdgeDepthMode = 2;
inline constexpr int32_t kFaceDepthMode = 0;
inline constexpr int32_t kFaceFilterMode = 3;

// Constant handles: the edges' line pair (pixel), the model transform, the
// light, the pair, the rim colour and the surface colour (vertex).
inline constexpr int32_t kLinePairConstant = 4;
inline constexpr int32_t kModelConstant = 10;
inline constexpr int32_t kLightConstant = 9;
inline constexpr int32_t kPairConstant = 3;
inline constexpr int32_t kRimConstant = 7;
inline constexpr int32_t kColourConstant = 8;

// A face vertex's fourth float is look word 1 times this.
inline constexpr float kFaceValueScale = 1.0f;
// Ribbons are pulled this far (times the transform's scale) along the view
// direction: toward the camera, so they stay in front of the faces.
inline constexpr float kEdgeDepthOffset = -0.02f;
// Lengths at or below this give no direction.
inline constexpr float kEdgeEpsilon = 1e-6f;
// The side value of a ribbon's first side (the other side's is 1).
inline constexpr float kRibbonSideValue = -1.0f;

// The timer record's elapsed time per unit of step.
inline constexpr float kTimerRate = 1.0f;

}  // namespace vantor::preview_mesh_constants
