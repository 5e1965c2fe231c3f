/*
 * Starts the platform layer and wraps kernel services for the network, physical memory, debug text
 * and aligned heap blocks. The network calls share one count, so nested users can start and stop
 * the stack independently as long as each start is paired with a stop. Formatted debug text passes
 * through the plain output entry. Aligned blocks carry their heap address in front of them, so
 * they must be released by the matching free here.
 */
#include "platform/system/startup.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "kiln/kernel/kernel_debug.h"
#include "kiln/kernel/kernel_memory.h"
#include "kiln/kernel/net.h"
#include "platform/system/file_layer.h"
#include "platform/system/layer_constants.h"
#include "platform/threads/thread.h"

namespace vantor {

namespace {
int32_t g_net_start_count = 0;
constexpr uint16_t kSocketVersion = 0x0202;
// The host's word that keeps the underlying block's address.
constexpr size_t kBlockWord = sizeof(void*);
}  // namespace

bool platform_layer_init(int32_t subdir_selector_a, int32_t subdir_selector_b) {
  // The calling thread is the main thread, also when an earlier title of
  // this process ran on another: a load on it never waits for a decode slot
  // that only its own completions give back.
  main_thread_forget();
  main_thread_id();
  return file_system_start(subdir_selector_a, subdir_selector_b);
}

bool net_startup() {
  const int32_t old = g_net_start_count;
  g_net_start_count = old + 1;
  if (old != 0) return true;
  uint8_t params[kiln::kernel::kXNetStartupParamsSize] = {};
  // The structure's first byte carries its own size.
  params[0] = kiln::kernel::kXNetStartupParamsSize;
  kiln::kernel::NetDll_XNetStartup(params);
  kiln::kernel::XWsaData data;
  return kiln::kernel::NetDll_WSAStartup(kSocketVersion, &data) == 0;
}

void net_shutdown() {
  g_net_start_count -= 1;
  if (g_net_start_count == 0) kiln::kernel::NetDll_WSACleanup();
}

int32_t net_start_count() { return g_net_start_count; }

void* physical_alloc_entry(uint32_t flags, uint32_t size, uint32_t protect, uint32_t min_address,
                           uint32_t max_address, uint32_t alignment) {
  return kiln::kernel::MmAllocatePhysicalMemoryEx(flags, size, protect, min_address, max_address, alignment);
}

void physical_free_entry(void* address) { kiln::kernel::MmFreePhysicalMemory(0, address); }

void debug_output_entry(const char* text) {
  kiln::kernel::X_ANSI_STRING counted;
  kiln::kernel::RtlInitAnsiString(&counted, text != nullptr ? text : "");
  kiln::kernel::RaiseServiceTrap(kiln::kernel::kTrapDebugPrint, counted.buffer);
}

void debug_print(const char* format, ...) {
  char text[kDebugPrintBufferSize];
  va_list args;
  va_start(args, format);
  const int n = format != nullptr ? std::vsnprintf(text, sizeof text, format, args) : -1;
  va_end(args);
  // A null format or a formatting error leaves no usable text, so the buffer is made an empty
  // string before it is handed on.
  if (n < 0) text[0] = '\0';
  debug_output_entry(text);
}

void* aligned_alloc_entry(size_t size, size_t alignment) {
  if (alignment == 0 || (alignment & (alignment - 1)) != 0) {
    errno = EINVAL;
    return nullptr;
  }
  if (alignment < 4) alignment = 4;
  // Room for the stored address plus the worst rounding. With 8-byte pointers and alignment 16
  // this is 23: a block at 0x1010 gives start 0x1018 and result 0x1020, with the address kept at
  // 0x1018.
  const size_t extra = alignment + kBlockWord - 1;
  // Compared by subtraction, because size + extra could itself wrap round.
  if (size > SIZE_MAX - extra) {
    errno = ENOMEM;
    return nullptr;
  }
  void* block = std::malloc(size + extra);
  if (block == nullptr) return nullptr;
  const uintptr_t start = reinterpret_cast<uintptr_t>(block) + kBlockWord;
  const uintptr_t result = (start + alignment - 1) & ~uintptr_t(alignment - 1);
  // Copied bytewise, since at alignment 4 the slot may not be aligned for a pointer.
  std::memcpy(reinterpret_cast<void*>(result - kBlockWord), &block, kBlockWord);
  return reinterpret_cast<void*>(result);
}

void aligned_free_entry(void* pointer) {
  if (pointer == nullptr) return;
  // Results are multiples of 4 at least, so the mask leaves them unchanged.
  const uintptr_t p = reinterpret_cast<uintptr_t>(pointer) & ~uintptr_t(3);
  void* block;
  std::memcpy(&block, reinterpret_cast<void*>(p - kBlockWord), kBlockWord);
  std::free(block);
}

}  // namespace vantor
