// The network library's allocation entry points and its table of six memory
// hooks. Session objects that live with the network side (the session
// manager among them) take their memory here. The hooks are empty until the
// online services' one-time set-up installs the tracked defaults: every
// block carries a 20-byte header that links it into one list, so the blocks
// and bytes in use are always known.
#pragma once

#include <cstdint>

namespace vantor {

using NetAllocHook = void* (*)(uint32_t size);
using NetFreeHook = void (*)(void* block);
using NetReallocHook = void* (*)(void* block, uint32_t size);
using NetAlignedAllocHook = void* (*)(uint32_t size, uint32_t alignment);
using NetAlignedReallocHook = void* (*)(void* block, uint32_t size, uint32_t alignment);

// Memory from the allocation hook; a refused allocation raises a debug trap
// (logged, execution goes on) and answers null; no hook answers null.
void* net_alloc(uint32_t size);
// Hands the block to the free hook; null is accepted.
void net_free(void* block);
// The reallocation hook; a null result raises the debug trap.
void* net_realloc(void* block, uint32_t size);
// The same entry under the names the crypto libraries are configured with.
void* net_realloc_forward(void* block, uint32_t size);
void* net_alloc_crypto(uint32_t size);
void net_free_forward(void* block);
// count * size zero bytes; null when the product does not fit 32 bits.
void* net_calloc(uint32_t count, uint32_t size);

// The hook setters, one per hook word; each stores its argument (null
// leaves the hook empty).
void net_set_alloc_hook(NetAllocHook hook);
void net_set_free_hook(NetFreeHook hook);
void net_set_realloc_hook(NetReallocHook hook);
void net_set_aligned_alloc_hook(NetAlignedAllocHook hook);
void net_set_aligned_free_hook(NetFreeHook hook);
void net_set_aligned_realloc_hook(NetAlignedReallocHook hook);

// The one-time set-up: installs the six tracked defaults when asked and
// marks the hooks installed; a second call is reported (level 1) and changes
// nothing.
void net_memory_init(uint8_t install_defaults);
bool net_memory_initialized();

// Reports of the memory layer go here once the network log is there
// (level, source line, text); null drops them.
using NetMemoryReport = void (*)(int32_t level, int32_t line, const char* text);
void net_memory_report_set(NetMemoryReport report);

// Start-up: the tracker's mutex, and the exit thunk that closes it.
void net_alloc_mutex_init();

// The tracked defaults and the raw aligned-block routines under them.
void* net_default_alloc(uint32_t size);
void net_default_free(void* block);
void* net_default_realloc(void* block, uint32_t size);
void* net_default_alloc_aligned(uint32_t size, uint32_t alignment);
void* net_default_realloc_aligned(void* block, uint32_t size, uint32_t alignment);
// Null unless the alignment is a power of two; the word before the answer
// holds the raw block.
void* net_aligned_alloc(uint32_t size, uint32_t alignment, uint32_t offset);
void net_aligned_free(void* block);
void* net_aligned_realloc(void* header, uint32_t old_size, uint32_t new_size, uint32_t alignment,
                          uint32_t offset);

// The tracked-block header in front of every default block.
struct NetBlockHeader {
  uint16_t magic;
  uint16_t unused;
  uint32_t size;
  uint8_t aligned;
  uint8_t unused_bytes[3];
  NetBlockHeader* prev;
  NetBlockHeader* next;
};
inline constexpr uint16_t kNetBlockMagic = 0xBDBD;
// 20 bytes on the console; a header of host words here.
inline constexpr uint32_t kNetBlockHeaderSize = uint32_t(sizeof(NetBlockHeader));

void* net_block_track(void* header, uint32_t size, uint8_t aligned);
void net_block_untrack(void* header);

// Diagnostics of the tracked list: live blocks and their bytes.
struct NetBlockTotals {
  uint32_t blocks = 0;
  uint32_t bytes = 0;
};
NetBlockTotals net_block_totals();

// Tests: the next `count` allocations answer null.
void net_alloc_fail_next(uint32_t count);

}  // namespace vantor
