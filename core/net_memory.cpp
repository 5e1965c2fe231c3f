/*
 * Sends allocations and frees through two hooks that are set separately, so a block needs the free
 * hook that matches its allocation still installed when it is freed.
 */
#include "core/net_memory.h"

#include <cstdlib>

#include "platform/startup.h"

namespace vantor {

namespace {

// malloc(0) may answer null, which net_alloc would take for a refusal.
void* heap_alloc(uint32_t size) { return std::malloc(size == 0 ? 1 : size); }
void heap_free(void* block) { std::free(block); }

NetAllocHook alloc_hook = &heap_alloc;
NetFreeHook free_hook = &heap_free;
uint32_t failures_pending = 0;

}  // namespace

void* net_alloc(uint32_t size) {
  void* block = nullptr;
  // After net_alloc_fail_next(2), two calls skip the hook and the third reaches it.
  if (failures_pending > 0) {
    --failures_pending;
  } else {
    block = alloc_hook(size);
  }
  if (block == nullptr) debug_output_entry("net_alloc: the allocation hook refused the block");
  return block;
}

void net_free(void* block) {
  if (free_hook) free_hook(block);
}

void net_alloc_hook_set(NetAllocHook hook) { alloc_hook = hook ? hook : &heap_alloc; }
void net_free_hook_set(NetFreeHook hook) { free_hook = hook ? hook : &heap_free; }
void net_alloc_fail_next(uint32_t count) { failures_pending = count; }

}  // namespace vantor
