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
