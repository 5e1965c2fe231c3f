// Codes, state numbers and sizes of the console graphics library as the
// render layers pass them, plus the values of our own stand-in.
#pragma once

#include <cstdint>

namespace kiln::gfx {

// Device format codes.
constexpr uint32_t kFormatA8R8G8B8 = 0x18280186;
// The same 32-bit texels in linear (untiled) memory: also stored [A, R, G, B].
constexpr uint32_t kFormatLinA8R8G8B8 = 0x18280086;
constexpr uint32_t kFormatL8 = 0x28000002;
constexpr uint32_t kFormatKind4High = 0x1A20AB55;
constexpr uint32_t kFormatKind4 = 0x1A20015A;
constexpr uint32_t kFormatKind5High = 0x1A22AB5D;
constexpr uint32_t kFormatKind5 = 0x1A22AB60;
constexpr uint32_t kFormatKind6 = 0x182801B6;
constexpr uint32_t kFormatKind9High = 0x1A2201BF;
constexpr uint32_t kFormatD24S8 = 0x2D200196;
constexpr uint32_t kFormatKind12 = 0x2DA2ABA4;
constexpr uint32_t kFormatKind7 = 0x1A2001B6;
constexpr uint32_t kFormatInvalid = 0xFFFFFFFF;

// Vertex element types and usages.
constexpr uint32_t kDeclTypeFloat1 = 0x002C83A4;
constexpr uint32_t kDeclTypeFloat2 = 0x002C23A5;
constexpr uint32_t kDeclTypeFloat3 = 0x002A23B9;
constexpr uint32_t kDeclTypeFloat4 = 0x001A23A6;
constexpr uint32_t kDeclTypeColour = 0x00182886;
constexpr uint32_t kDeclTypePackedNormal = 0x001A2286;
constexpr uint32_t kDeclTypeUnused = 0xFFFFFFFF;
constexpr uint16_t kDeclStreamEnd = 0xFF;
constexpr uint8_t kUsagePosition = 0;
constexpr uint8_t kUsageNormal = 3;
constexpr uint8_t kUsageTexcoord = 5;
constexpr uint8_t kUsageColour = 10;

// Shader image magics (big-endian first word).
constexpr uint32_t kVertexShaderMagic = 0x102A1101;
constexpr uint32_t kPixelShaderMagic = 0x102A1100;

// Render state numbers: the per-slot high-precision blend state is
// kStateHighPrecisionBlend0 + 4 * slot; the cull state is ours.
constexpr uint32_t kStateHighPrecisionBlend0 = 308;
constexpr uint32_t kStateCullMode = 0x100;

// Clear flags.
constexpr uint32_t kClearTarget = 1;
constexpr uint32_t kClearDepthStencil = 48;
constexpr uint32_t kClearAll = 63;

// Lock flags and buffer usage.
constexpr uint32_t kLockNoOverwrite = 0x1000;
constexpr uint32_t kUsageWriteOnly = 8;
constexpr uint32_t kIndexFormat16 = 1;

// Capability bits.
constexpr uint32_t kBlendCapsBlendFactor = 0x2000;
constexpr uint32_t kRasterCapsAnisotropy = 0x00020000;

// Primitive type of the immediate draw.
constexpr uint32_t kPrimitiveRectList = 8;

// Fences: never handed out.
constexpr uint32_t kNoFence = 0xFFFFFFFF;

// Header sizes: the pools carve 32-byte buffer headers, the title
// zero-fills 52-byte texture headers.
constexpr uint32_t kBufferHeaderBytes = 32;
constexpr uint32_t kTextureHeaderBytes = 52;

// Frame-buffer tiles are 5,120 bytes.
constexpr uint32_t kEdramTileBytes = 5120;

// Shader constant files: registers of four floats per stage.
constexpr uint32_t kConstantRegisters = 256;
constexpr uint32_t kSamplerCount = 16;
constexpr uint32_t kTargetSlots = 4;
constexpr uint32_t kBlendSlots = 8;

// GPU address window: addresses are non-zero 32-bit offsets.
constexpr uint32_t kGpuWindowBase = 0x00010000;
constexpr uint64_t kGpuWindowBytes = 256ull << 20;

// Image files the loader decodes: sides and file sizes above these are
// refused before anything is allocated for them.
constexpr uint32_t kImageMaxSide = 4096;
constexpr uint64_t kImageMaxFileBytes = 64ull << 20;
// A requested texture size of 0 or this takes the image's own.
constexpr uint32_t kSizeFromFile = 0xFFFFFFFF;
// The display clock of paced presents: 60 ticks a second.
constexpr uint64_t kDisplayTickNanoseconds = 1'000'000'000ull / 60;
// The most present_delay_ms takes.
constexpr int32_t kPresentDelayMaxMs = 1000;

// Physical memory protections.
constexpr uint32_t kProtectReadWrite = 4;
constexpr uint32_t kProtectWriteCombined = 0x404;

}  // namespace kiln::gfx
