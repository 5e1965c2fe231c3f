// The network library's allocation entry points. Session objects that live
// with the network side (the session manager among them) take their memory
// here; the hooks default to the C heap until the library installs its own.
#pragma once

#include <cstdint>

namespace vantor {

using NetAllocHook = void* (*)(uint32_t size);
using NetFreeHook = void (*)(void* block);

// Memory from the allocation hook; a refused allocation raises a debug trap
// (logged, execution goes on) and answers null.
void* net_alloc(uint32_t size);
// Hands the block to the free hook; null is accepted.
void net_free(void* block);

// Null restores the heap default.
void net_alloc_hook_set(NetAllocHook hook);
void net_free_hook_set(NetFreeHook hook);

// Tests: the next `count` allocations answer null.
void net_alloc_fail_next(uint32_t count);

}  // namespace vantor
