// The image description and function-table record the runtime reads.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kiln/runtime/guest_context.h"

namespace kiln {
namespace system { class KernelState; }

// One function-table record: {guest address zero-extended, host function}.
struct FunctionTableEntry {
  uint64_t guest_address;
  GuestFunction host_function;
};
// Two 8-byte fields without padding; the record therefore needs 64-bit host pointers.
static_assert(sizeof(FunctionTableEntry) == 16);
static_assert(offsetof(FunctionTableEntry, guest_address) == 0);
static_assert(offsetof(FunctionTableEntry, host_function) == 8);

using ImageSetupCallback = void (*)(system::KernelState* kernel_state);

// The assertions below fix this layout, so a field they name that moves stops the build.
struct PPCImageInfo {
  uint32_t code_base;
  uint32_t code_size;
  uint32_t image_base;
  uint32_t image_size;
  // Ends with an all-zero record, which both registration and Setup's walk rely on to stop.
  const FunctionTableEntry* function_table;
  uint8_t kilncrt_heap;  // 1: initialise the C-runtime heap after loading
  // Fills offsets 25 to 31, so the pointer that follows is aligned at 32.
  uint8_t reserved0[7];
  ImageSetupCallback setup_callback;
  // Fills offsets 40 to 46 and puts flags in the last byte, 47.
  uint8_t reserved1[7];
  uint8_t flags;
};
static_assert(sizeof(PPCImageInfo) == 48);
static_assert(offsetof(PPCImageInfo, code_base) == 0);
static_assert(offsetof(PPCImageInfo, code_size) == 4);
static_assert(offsetof(PPCImageInfo, image_base) == 8);
static_assert(offsetof(PPCImageInfo, image_size) == 12);
static_assert(offsetof(PPCImageInfo, function_table) == 16);
static_assert(offsetof(PPCImageInfo, kilncrt_heap) == 24);
static_assert(offsetof(PPCImageInfo, setup_callback) == 32);
static_assert(offsetof(PPCImageInfo, flags) == 47);

}  // namespace kiln
