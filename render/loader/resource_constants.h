// Read-only values of the draw-command pools, the render-target objects and
// the named-texture loader.
#pragma once

#include <cstdint>

namespace vantor::resource_constants {

// The 32-bit image setting of a texture descriptor: the 32-bit colour format,
// four bytes a pixel, the image flag.
constexpr uint32_t kImageFormat = 2;
constexpr uint32_t kImageBytesPerPixel = 4;
constexpr uint32_t kImageFlags = 8;
// The render-target setting: its usage and the flag bits added.
constexpr uint32_t kTargetUsage = 512;
constexpr uint32_t kTargetFlags = 0x18;

// Pattern texture words (alpha high, then blue, green, red).
constexpr uint32_t kPatternBorder = 0xFF0000FFu;
constexpr uint32_t kPatternOdd = 0xFF000000u;
constexpr uint32_t kPatternEven = 0xFFFFFFFFu;

// Draw-command pools and their batches.
constexpr int32_t kPoolCount = 2;
constexpr int32_t kPoolCapacity = 3300;
constexpr int32_t kBatchQuads = 20;
constexpr int32_t kVertexStride = 52;
constexpr int32_t kBatchBufferBytes = kBatchQuads * 4 * kVertexStride;  // 4,160
constexpr uint32_t kBatchBufferFormat = 22;
constexpr uint32_t kBatchBufferUsage = 512;
// The viewport an off-screen pool is drawn with: the screen's size.
constexpr float kOffscreenViewportWidth = 1280.0f;
constexpr float kOffscreenViewportHeight = 720.0f;
inline constexpr float kOffscreenClear[4] = {0.0f, 0.0f, 0.0f, 0.0f};

// Draw order: the first bucket request and the group arrays' growth step.
constexpr uint32_t kOrderIndexReserve = 200;
constexpr uint32_t kGroupGrowth = 50;

// Requests and their decode workspace.
constexpr uint32_t kNameBytes = 260;
constexpr uint32_t kSlotFileBytes = 8294400;          // 1920 x 1080 x 4
constexpr uint32_t kSlotIntermediateBytes = 4194304;  // 1,048,576 pixels
constexpr uint32_t kSlotPixelBytes = 8294400;
constexpr uint32_t kSlotWaitMicroseconds = 250;

// Paths of a name: the primary one under the asset variant's prefix (which
// ends in a separator) and the fallback one. The variant prefixes are also
// the UI fonts' folders.
inline constexpr const char* kPrimaryPathFormat = "%s%s";
inline constexpr const char* kFallbackPathFormat = "media/%s";
constexpr float kFallbackScale = 1.0f;
inline constexpr const char* kVariantPrefixes[] = {"media/sd/", "media/hd/"};
inline constexpr float kVariantScales[] = {2.0f, 1.0f};
static_assert(sizeof kVariantPrefixes / sizeof kVariantPrefixes[0] ==
              sizeof kVariantScales / sizeof kVariantScales[0]);
// A path holding the pair marker with the pair extension is a packed pair;
// its companion is the path without its last four characters followed by
// the suffix (11 characters).
inline constexpr const char* kPairMarker = "_pair";
inline constexpr const char* kPairExtension = "png";
inline constexpr const char* kImageExtension = "png";
inline constexpr const char* kCompanionSuffix = "_alpha2.png";
// The image files a loader attempt reads whole are at most this large.
constexpr uint64_t kImageFileLimit = 64ull << 20;

// The three shared textures, requested once at start-up.
inline constexpr const char* kSharedTextureNames[3] = {"shared/backdrop.png", "shared/glow.png",
                                                       "shared/line.png"};

// An image file that neither the PNG nor the JPEG decoder reads: its path
// and the decoder's reason.
inline constexpr const char kImageRefusedLog[] = "resource loader: \"{}\" is not loaded: {}";
// A request whose attempts gave no texture.
inline constexpr const char kNoImageLog[] = "resource loader: no image for \"{}\"";
// Log lines of the start-up requests.
inline constexpr const char kSharedTextureLog[] = "resource loader: shared texture {} \"{}\" is {}x{}";
inline constexpr const char kSharedTextureMissingLog[] = "resource loader: shared texture {} \"{}\" could not be loaded";

// The wave box: pulse decay rates, restart values and weights, the second
// wave sample's phase, the sum's scale, the length below which a wave
// vector stays as it is, the sign of the turned face axes, its shader, and
// its buffers' vertex format and usage.
inline constexpr float kPulseDecayA = 2.0f;
inline constexpr float kPulseStartA = 0.5f;
inline constexpr float kPulseWeightA = 1.0f;
inline constexpr float kPulseDecayB = 1.0f;
inline constexpr float kPulseWeightB = 0.5f;
inline constexpr float kPulseStartC = 2.0f;
inline constexpr float kPulseWeightC = 0.25f;
inline constexpr float kWavePhaseB = 0.5f;
inline constexpr float kPulseSumScale = 0.1f;
inline constexpr float kNormaliseEpsilon = 1.0e-5f;
inline constexpr float kAxisSign = -1.0f;
inline constexpr int kWaveBoxShader = 75;
inline constexpr uint32_t kWaveBoxFormat = 3;
inline constexpr uint32_t kWaveBoxUsage = 256;
// The shatter fragments: the pool's size; a draw's fraction scale onto
// [0, 1); the marker at or below which a spin or lifetime asks for the
// record's; the lifetime spread, the axis scale (a fraction onto [-1, 1]),
// the spin unit and the plain entry's lifetime; the share of the motion a
// death fragment keeps and its scatter speed; the fade's bounds; the
// brightness switch and its constant; the draw block's last two floats.
constexpr uint32_t kShatterPoolSize = 1024;
constexpr float kShatterUnit = 0x1.fffffep-33f;
constexpr float kShatterDefaultMarker = -1.0f;
constexpr float kShatterLifeSpread = 0.5f;
constexpr float kShatterAxisScale = 2.0f;
constexpr float kShatterSpinUnit = 1.0f;
constexpr float kShatterPlainLife = 1.0f;
constexpr float kShatterMotionShare = 0.5f;
constexpr float kShatterScatterSpeed = 40.0f;
constexpr double kShatterFadeLow = 0.0;
constexpr double kShatterFadeHigh = 1.0;
constexpr uint8_t kShatterBrightnessSwitch = 1;
constexpr float kShatterBrightnessConstant = 1.0f;
constexpr float kShatterDrawWidth = 1.5f;
constexpr float kShatterDrawLast = 0.25f;
// The effect parameters while the data's record does not resolve: the
// largest spin rate, the base lifetime, the largest speed loss and the
// brightness.
constexpr float kShatterSpinMaxDefault = 6.0f;
constexpr float kShatterLifeBaseDefault = 1.0f;
constexpr float kShatterSpeedLossDefault = 0.5f;
constexpr float kShatterBrightnessDefault = 1.0f;
// The worker form: its thread's name, stack, code word and gate.
constexpr const char kShatterThreadName[] = "shatter_worker";
constexpr uint32_t kShatterStackSize = 0x10000;
constexpr uint32_t kShatterWorkerCode = 5;

}  // namespace vantor::resource_constants
