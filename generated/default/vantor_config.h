// The title image's layout as the translated code sees it.
#pragma once

#include <cstdint>

namespace vantor::guest {

inline constexpr uint32_t kCodeBase = 0x82160000u;
inline constexpr uint32_t kCodeSize = 0x004FE894u;
inline constexpr uint32_t kImageBase = 0x82000000u;
inline constexpr uint32_t kImageSize = 0x00A90000u;
// One 8-byte host pointer per 4-byte code word, right after the image.
inline constexpr uint32_t kIndirectTableBase = kImageBase + kImageSize;  // 0x82A90000
// Largest code offset (low bits cleared) the fast path looks up.
inline constexpr uint32_t kIndirectFastPathBound = 0x0050E893u;
inline constexpr uint8_t kKilncrtHeap = 0;
inline constexpr uint8_t kImageFlags = 1;

// Guest entry addresses of the native entry points in the function table.
inline constexpr uint32_t kTitleStartupAddress = kCodeBase;
inline constexpr uint32_t kSwapRecordsByFormatAddress = 0x8233A1D8u;
// Import slots of the exports implemented so far.
inline constexpr uint32_t kImportKeBugCheck = 0x8265E7A0u;
inline constexpr uint32_t kImportKeQueryPerformanceFrequency = 0x8265E7B0u;
inline constexpr uint32_t kImportKeTlsAlloc = 0x8265E7C0u;
inline constexpr uint32_t kImportKeTlsFree = 0x8265E7D0u;
inline constexpr uint32_t kImportKeTlsGetValue = 0x8265E7E0u;
inline constexpr uint32_t kImportKeTlsSetValue = 0x8265E7F0u;

static_assert(kIndirectTableBase == 0x82A90000u);

}  // namespace vantor::guest
