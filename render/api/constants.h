// Read-only values of the render API layer.
#pragma once

#include <cstdint>

namespace vantor::render_api_constants {

// Caching starts on; the toolkit's draw routine turns it on and off again.
constexpr uint8_t kRenderCachingInitial = 1;

// The sound of an object's spawn effect.
constexpr int32_t kSpawnEffectSound = 148;

// Float sampler state written to sampler 0 by every filter set (LOD bias).
constexpr float kSamplerFloatState = 0.0f;

// Default size factor of a SizeSpec without a reference (pixels).
constexpr float kDefaultSizeFactor = 1.0f;
constexpr uint32_t kTextureSerialStart = 1;
constexpr int32_t kObjectTagStart = 0;

// Frame time constants: frames per second of a PAL 50 Hz mode and of the rest.
constexpr float kFrameRatePal = 50.0f;
constexpr float kFrameRateOther = 60.0f;
// The frame step before the device set-up first stores one.
constexpr float kStepLengthStart = 1.0f / 60.0f;
constexpr uint32_t kVideoStandardPal = 3;
constexpr int32_t kDisplayWidth = 1280;
constexpr int32_t kDisplayHeight = 720;
constexpr int32_t kDisplayModeWord = 2;
constexpr uint32_t kBackBufferCount = 2;
constexpr uint32_t kPresentInterval = 1;

// Frame begin: the device option written once, and the frame counter start.
constexpr uint32_t kDeviceOptionValue = 1;
constexpr uint32_t kFrameCountStart = 0;

// Colour of the target clear (ARGB): opaque black.
constexpr uint32_t kClearColour = 0xFF000000u;

// Usage bits of buffers and textures.
constexpr uint32_t kUsageDynamic = 0x200;
constexpr uint32_t kUsageDefaultRef = 512;
constexpr uint32_t kBufferHeaderStatic = 4;
constexpr uint32_t kBufferHeaderDynamic = 0;
constexpr uint32_t kAllocKindVertex = 5;
constexpr uint32_t kAllocKindIndex = 6;

}  // namespace vantor::render_api_constants

namespace vantor::render_api_constants {

// The scene shape's build: a mesh detail below the threshold gives detail
// level 1, else 2; a 32-bit draw d becomes the signed jitter d * scale - 1
// and the fraction d * scale; the tilt about y outside play (radians); the
// length a vector must pass to be normalised.
constexpr float kShapeDetailThreshold = 0.5f;
constexpr float kSignedDrawScale = 4.656612873077392578125e-10f;  // 2^-31
constexpr float kUnitDrawScale = 2.3283064365386962890625e-10f;   // 2^-32
constexpr float kShapeTiltAngle = 0.2f;
constexpr float kNormaliseEpsilon = 1.0e-6f;
constexpr int32_t kSceneShapeDetailLow = 1;
constexpr int32_t kSceneShapeDetailHigh = 2;

// The front-end scene's settings: the scaled level is level * scale + offset.
constexpr float kSceneLevelScale = 1.0f;
constexpr float kSceneLevelOffset = 0.0f;

// The scene's draw-handler records: the field mesh's name, order key, pass
// and set mask (both play states), and the name a record starts with.
inline constexpr const char kScenePlaceholderName[] = "scene handler";
inline constexpr const char kFieldMeshHandlerName[] = "scene field mesh";
constexpr int32_t kFieldMeshHandlerKey = 1;
constexpr int32_t kFieldMeshHandlerPass = 2;
constexpr uint8_t kFieldMeshHandlerMask = 3;

}  // namespace vantor::render_api_constants
