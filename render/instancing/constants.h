// Fixed values of the instanced drawing of model parts: the kind names with
// their batch sizes, the part-key formats, the GPU block layout, the
// constant registers the instanced programs read and the passes' states.
#pragma once

#include <cstdint>

namespace vantor::instancing_constants {

// Instances one batch (one draw) takes at most.
inline constexpr uint32_t kMaxInstances = 46;

// Registration parameters chosen by a kind's name.
struct KindBatchRow {
  const char* name;
  uint32_t capacity;
  uint32_t buffers;
  uint32_t blend_mode;
};
inline constexpr uint32_t kKindRowCount = 75;
extern const KindBatchRow kKindRows[kKindRowCount];
// A kind whose name matches no row.
inline constexpr KindBatchRow kDefaultKindRow = {"", 46, 48, 3};

// Key texts: model name, then part name; one format per part list.
inline constexpr const char kFirstListKeyFormat[] = "%s.%s";
inline constexpr const char kSecondListKeyFormat[] = "%s:%s";
inline constexpr uint32_t kKeyTextBytes = 512;

// The batch's GPU block.
inline constexpr uint32_t kBlockSize = 12288;
inline constexpr uint32_t kBlockAlignment = 4096;
inline constexpr uint32_t kBlockFlags = 512;  // write-combined
inline constexpr uint32_t kBlockKind = 9;
inline constexpr uint32_t kMatrixOffset = 0;
inline constexpr uint32_t kMatrixHalf = 2944;  // 46 x 64
inline constexpr uint32_t kEdgeOffset = 5888;
inline constexpr uint32_t kEdgeHalf = 736;  // 46 x 16
inline constexpr uint32_t kFaceOffset = 7360;
inline constexpr uint32_t kFaceHalf = 736;

// Meshes: 44-byte vertices in the edge (23) and face (24) layouts.
inline constexpr int32_t kVertexStride = 44;
inline constexpr uint32_t kEdgeVertexFormat = 23;
inline constexpr uint32_t kFaceVertexFormat = 24;
inline constexpr uint32_t kBufferUsage = 256;
// One 16-bit index buffer holds at most this many indices.
inline constexpr uint32_t kMaxIndices = 65535;
// The side value that, with 1.0, marks the two long sides of an edge quad.
inline constexpr float kEdgeSideValue = -1.0f;
inline constexpr float kFaceAlphaFactor = 1.0f;

// The instanced programs' constant registers: four per instance matrix, one
// per instance vector.
inline constexpr uint32_t kMatrixRegister = 16;
inline constexpr uint32_t kVectorRegister = 200;

// Program objects of the built-in set.
inline constexpr int kEdgeProgram = 37;
inline constexpr int kFaceProgram = 36;

// Constant handles.
inline constexpr int32_t kFadeHandle = 3;     // vertex
inline constexpr int32_t kLightHandle = 9;    // vertex
inline constexpr int32_t kSurfaceHandle = 4;  // pixel

// Pass states: edges (first and repeated pass) and faces.
inline constexpr uint32_t kEdgeCull = 0;
inline constexpr uint32_t kEdgeDepthFirst = 2;   // test only
inline constexpr uint32_t kEdgeDepthRepeat = 2;
inline constexpr uint32_t kEdgeBlendFirst = 2;   // additive
inline constexpr uint32_t kEdgeBlendRepeat = 2;
inline constexpr uint32_t kFaceCull = 0;
inline constexpr uint32_t kFaceDepth = 0;        // test and write

// Edge pass fade when the shared parameter record is absent: width,
// brightness, depth-fade start and length.
inline constexpr float kEdgeFadeDefault[4] = {1.5f, 1.0f, 4000.0f, 4000.0f};
// Pixel surface parameters of the first and the repeated edge pass: power, scale.
inline constexpr float kEdgeSurfaceFirst[2] = {0.5f, 1.0f};
inline constexpr float kEdgeSurfaceRepeat[2] = {2.0f, 0.6f};
// Face pass: glow pair when a set has no tag, the fade tail (rim strength
// and power) and the light colour when no record is absent.
inline constexpr float kFacePairDefault[2] = {0.0f, 1.0f};
inline constexpr float kFaceFadeTailDefault[2] = {0.0f, 1.0f};
inline constexpr float kFaceLightDefault[4] = {1.0f, 1.0f, 1.0f, 1.0f};
// No parameter record holds it: the first set always uploads its pair.
inline constexpr float kFaceCacheSentinel = -3.0e38f;

}  // namespace vantor::instancing_constants
