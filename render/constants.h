// Read-only values of the render device layer.
#pragma once

#include <cstdint>

namespace vantor::render_constants {

// GPU heap arenas and the small-block threshold (bytes).
constexpr uint32_t kGeneralArenaBytes = 48u << 20;
// The write-combined arena: the frame ring's 16 MB and 8 MB for the rest.
constexpr uint32_t kWriteCombinedArenaBytes = 24u << 20;
constexpr uint32_t kSmallBlockArenaBytes = 1u << 20;
constexpr uint32_t kSmallBlockThreshold = 4096;

// Per-frame ring: two of the title's largest frames of dynamic geometry
// (about 5 MB each) with room to spare, so the three frames in flight fit.
constexpr uint32_t kFrameRingBytes = 16u << 20;
constexpr uint32_t kFrameCounterStart = 0;

// Header pool pages: one count word and 128 headers of 32 bytes.
constexpr uint32_t kHeadersPerPage = 128;

// Shader objects.
constexpr uint32_t kShaderSerialStart = 1;
constexpr uint8_t kShaderCachingSwitch = 1;
constexpr int kBuiltInShaderObjects = 86;
// The program objects of the path ribbons and of the borrowed-buffer strips.
constexpr int kRibbonShaderObject = 45;
constexpr int kStripShaderObject = 57;
// Quads of the shared index buffer over vertex pairs.
constexpr uint32_t kSharedQuadCount = 4096;

// Shader constants: four floats per register.
constexpr float kPixelRegisterScale = 0.25f;
constexpr int32_t kFirstPixelRegister = 0;

// Byte scale of colours and the factor colour.
constexpr float kColourScale = 255.0f;

// The frame's clear colour outside a play and while a play phase runs (red,
// green, blue, alpha): black behind whatever the scene draws, opaque in
// play.
inline constexpr float kFrontEndClearColour[4] = {0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr float kPlayClearColour[4] = {0.0f, 0.0f, 0.0f, 1.0f};

// Samplers and the screen rectangle.
constexpr float kSamplerLodBias = 0.0f;
constexpr float kScreenRectOrigin = 0.0f;

// Start values of the per-slot memories: a value no mode uses, so the first
// call for every slot reaches the device.
constexpr uint32_t kUnsetMode = 0xFFFFFFFF;

// Pixel constant of the second default program.
constexpr float kDefaultProgramConstantA = 1.0f;
constexpr float kDefaultProgramConstantB = 0.0f;

// Gaussian spot texture.
constexpr float kSpotSize = 32.0f;
constexpr float kSpotStep = 2.0f / 30.0f;
constexpr float kSpotScale = 1.0f;
constexpr float kSpotSigma = 0.4f;
constexpr uint32_t kSpotTexels = 31;

// Texture file names.
constexpr const char* kTexturePathMarker = "\\media\\";  // seven characters
constexpr const char* kTexturePathPrefix = "media\\textures\\";
constexpr const char* kTextureLoadErrorText = "texture load failed";
constexpr uint32_t kTexturePathMax = 255;

// Colour-surface frame-buffer tile limit.
constexpr uint32_t kEdramTileLimit = 0x2000000;

// Segment test start values and the debug line style (the shape
// appender's side sign and half width).
constexpr float kSegmentEnterStart = 0.0f;
constexpr float kSegmentExitStart = 1.0f;
constexpr float kDebugLineSideSign = 1.0f;
constexpr float kDebugLineHalfWidth = 1.0f;
constexpr uint32_t kDebugLineCapacity = 1024;

// m[2][3] of the right-handed perspective projection.
constexpr float kPerspectiveRhW = -1.0f;

// Play area: the corner anchors sit this far inside the field's extents.
constexpr float kPlayAreaAnchorMargin = 4.0f;

// The random set-ups' setting word after a reset of their tables.
inline constexpr int32_t kRandomTablesSetting = 8;

// The file helpers: files are opened for shared reading as normal files;
// a whole-file read takes at most this many bytes.
constexpr uint32_t kFileShareRead = 1;
constexpr uint32_t kFileAttributeNormal = 0x80;
constexpr uint64_t kFileReadLimit = 16u << 20;

// In-memory texture images: the two header sizes, the one image format
// accepted and its texture format, the largest side and mip chain taken,
// and the code pairs of the lookup table (ended by a zero value).
constexpr uint32_t kImageHeaderShort = 44;
constexpr uint32_t kImageHeaderLong = 52;
constexpr uint32_t kImageFormatCode = 18;
constexpr uint32_t kImageTextureFormat = 2;
constexpr uint32_t kImageMaxSide = 4096;
constexpr uint32_t kImageMaxLevels = 13;
constexpr uint32_t kImageFlagWord = 8;
constexpr int32_t kTextureCodeTable[][2] = {{18, 2}, {6, 1}, {2, 4}, {0, 0}};

}  // namespace vantor::render_constants

namespace vantor {

// Seconds a finished timed job stays at the head of its list.
inline constexpr float kTimedJobLinger = 1.0f;
// Slot id value of a service class that has not taken a slot.
inline constexpr uint32_t kNoServiceSlot = 0xFFFFFFFF;

}  // namespace vantor
