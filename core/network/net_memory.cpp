/*
 * Sends allocation requests to replaceable hooks and supplies default hooks that keep their live
 * blocks on one list. A default allocation goes from net_alloc through net_default_alloc to
 * net_aligned_alloc, which takes memory from malloc, and ends in net_block_track, which links the
 * header and returns the address behind it. Freeing goes the other way: step back to the header,
 * unlink it, release the raw block. A hook must be installed, by net_memory_init or a setter,
 * before net_alloc can return memory. The hook table is plain unlocked data, to be filled before
 * other threads allocate.
 */
#include "core/network/net_memory.h"

#include <cstdlib>
#include <cstring>

#include <mutex>

#include "kiln/kernel/kernel_objects.h"
#include "platform/system/exit_table.h"
#include "platform/system/startup.h"

namespace vantor {

namespace {

// The host's widest fundamental alignment (8 on the console).
constexpr uint32_t kDefaultAlignment = 16;
// Room in front of each aligned block for the pointer malloc returned, which net_aligned_free
// needs to release it.
constexpr uint32_t kRawWord = uint32_t(sizeof(void*));

// Empty until the one-time set-up installs them.
struct NetMemoryHooks {
  NetAllocHook alloc = nullptr;
  NetFreeHook free = nullptr;
  NetReallocHook realloc = nullptr;
  NetAlignedAllocHook aligned_alloc = nullptr;
  NetFreeHook aligned_free = nullptr;
  NetAlignedReallocHook aligned_realloc = nullptr;
};

NetMemoryHooks g_hooks;
bool g_initialized = false;
// Consumed by net_alloc alone; reallocations and direct calls of the default routines do not count
// it down.
uint32_t g_failures_pending = 0;
NetMemoryReport g_report = nullptr;

// The tracked list and its totals, under one kernel mutant.
NetBlockHeader* net_block_list = nullptr;
// Sum of the requested sizes; headers and alignment padding are not included.
uint32_t net_block_bytes = 0;
uint32_t net_block_count = 0;

// Set up by the start-up entry (or the first tracked block of a process
// that skipped start-up); closed by its exit thunk, after which the main
// thread is alone and the tracker goes on unlocked.
constinit kiln::kernel::X_HANDLE net_block_lock = 0;
// Tells a lock closed at exit from one not made yet. Without it, a block freed after the exit
// thunk would make block_lock create a new mutant.
constinit bool g_alloc_mutex_closed = false;
constinit std::mutex g_alloc_mutex_setup;

void net_alloc_mutex_exit() {
  kiln::kernel::NtClose(net_block_lock);
  net_block_lock = 0;
  g_alloc_mutex_closed = true;
}

kiln::kernel::X_HANDLE block_lock() {
  if (net_block_lock == 0 && !g_alloc_mutex_closed) net_alloc_mutex_init();
  return net_block_lock;
}

// A zero handle, after exit or a failed creation, skips the wait, and unlock then skips the
// release to match.
void lock() {
  if (const kiln::kernel::X_HANDLE h = block_lock()) kiln::kernel::NtWaitForSingleObjectEx(h, 0, false, nullptr);
}
void unlock() {
  if (net_block_lock != 0) kiln::kernel::NtReleaseMutant(net_block_lock, nullptr);
}

void report(int32_t level, int32_t line, const char* text) {
  if (g_report) g_report(level, line, text);
}

void trap(const char* text) { debug_output_entry(text); }

}  // namespace

void net_alloc_mutex_init() {
  std::lock_guard<std::mutex> guard(g_alloc_mutex_setup);
  if (net_block_lock != 0) return;
  g_alloc_mutex_closed = false;
  kiln::kernel::X_HANDLE h = 0;
  if (kiln::kernel::XFailed(kiln::kernel::NtCreateMutant(&h, nullptr, false))) h = 0;
  net_block_lock = h;
  exit_thunk_register(&net_alloc_mutex_exit, "net_alloc_mutex");
}

void* net_alloc(uint32_t size) {
  // Tested before the hook, so forced failures count down even with no hook installed. After
  // net_alloc_fail_next(2), two calls answer null and the third reaches the hook.
  if (g_failures_pending > 0) {
    --g_failures_pending;
    trap("net_alloc: the allocation hook refused the block");
    return nullptr;
  }
  if (!g_hooks.alloc) return nullptr;
  void* block = g_hooks.alloc(size);
  if (block == nullptr) trap("net_alloc: the allocation hook refused the block");
  return block;
}

void net_free(void* block) {
  if (g_hooks.free) g_hooks.free(block);
}

void* net_realloc(void* block, uint32_t size) {
  if (!g_hooks.realloc) return nullptr;
  void* result = g_hooks.realloc(block, size);
  if (result == nullptr) trap("net_realloc: the reallocation hook refused the block");
  return result;
}

void* net_realloc_forward(void* block, uint32_t size) { return net_realloc(block, size); }
void* net_alloc_crypto(uint32_t size) { return net_alloc(size); }
void net_free_forward(void* block) { net_free(block); }

void* net_calloc(uint32_t count, uint32_t size) {
  const uint64_t total = uint64_t(count) * uint64_t(size);
  // The product is formed in 64 bits because 65536 * 65536 would wrap to 0 in 32 bits and give a
  // block far too small.
  if (total > UINT32_MAX) return nullptr;
  void* block = net_alloc(uint32_t(total));
  if (block) std::memset(block, 0, size_t(total));
  return block;
}

void net_set_alloc_hook(NetAllocHook hook) { g_hooks.alloc = hook; }
void net_set_free_hook(NetFreeHook hook) { g_hooks.free = hook; }
void net_set_realloc_hook(NetReallocHook hook) { g_hooks.realloc = hook; }
void net_set_aligned_alloc_hook(NetAlignedAllocHook hook) { g_hooks.aligned_alloc = hook; }
void net_set_aligned_free_hook(NetFreeHook hook) { g_hooks.aligned_free = hook; }
void net_set_aligned_realloc_hook(NetAlignedReallocHook hook) { g_hooks.aligned_realloc = hook; }

void net_memory_init(uint8_t install_defaults) {
  if (g_initialized) {
    report(1, 64, "net_memory_init: the memory hooks are installed already");
    return;
  }
  if (install_defaults) {
    net_set_alloc_hook(&net_default_alloc);
    net_set_aligned_alloc_hook(&net_default_alloc_aligned);
    net_set_free_hook(&net_default_free);
    // One free routine serves both hooks: the raw pointer is found just before the header whatever
    // the alignment was.
    net_set_aligned_free_hook(&net_default_free);
    net_set_realloc_hook(&net_default_realloc);
    net_set_aligned_realloc_hook(&net_default_realloc_aligned);
  }
  // Set even when no defaults were asked for, so a later call with install_defaults does not
  // install them either.
  g_initialized = true;
}

bool net_memory_initialized() { return g_initialized; }
void net_memory_report_set(NetMemoryReport hook) { g_report = hook; }

void* net_aligned_alloc(uint32_t size, uint32_t alignment, uint32_t offset) {
  if (alignment == 0 || (alignment & (alignment - 1)) != 0) return nullptr;
  // Worst case: the raw word, the offset and a full alignment step of padding on top of the size.
  // The sum is 64-bit so that overflow shows.
  const uint64_t total = uint64_t(size) + alignment + offset + kRawWord;
  if (total > UINT32_MAX) return nullptr;
  void* raw = std::malloc(size_t(total));
  if (raw == nullptr) return nullptr;
  const uintptr_t start = reinterpret_cast<uintptr_t>(raw) + kRawWord + offset + alignment;
  // Aligns p + offset, not p itself. With raw 0x1000, an 8-byte word, offset 32 and alignment 16,
  // start is 0x1038, rounds down to 0x1030, and p becomes 0x1010. Rounding loses less than one
  // alignment step, so the word before p stays inside the raw block.
  const uintptr_t p = (start & ~uintptr_t(alignment - 1)) - offset;
  // Copied bytewise, since an arbitrary offset can leave this slot unaligned for a pointer.
  std::memcpy(reinterpret_cast<void*>(p - kRawWord), &raw, kRawWord);
  return reinterpret_cast<void*>(p);
}

void net_aligned_free(void* block) {
  if (block == nullptr) return;
  void* raw;
  std::memcpy(&raw, static_cast<uint8_t*>(block) - kRawWord, kRawWord);
  std::free(raw);
}

void* net_aligned_realloc(void* header, uint32_t old_size, uint32_t new_size, uint32_t alignment,
                          uint32_t offset) {
  // Works on raw blocks and knows nothing of the tracked list; a header still linked there would
  // leave its neighbours pointing at freed memory. The defaults use realloc_tracked instead.
  void* fresh = net_aligned_alloc(new_size, alignment, offset);
  // Without a new block the old one stays where it is.
  if (fresh == nullptr) return nullptr;
  std::memcpy(fresh, header, old_size < new_size ? old_size : new_size);
  net_aligned_free(header);
  return fresh;
}

void* net_block_track(void* header, uint32_t size, uint8_t aligned) {
  // Passes a failed net_aligned_alloc straight through, so callers need no check of their own.
  if (header == nullptr) return nullptr;
  auto* h = static_cast<NetBlockHeader*>(header);
  lock();
  h->magic = kNetBlockMagic;
  h->size = size;
  h->aligned = aligned;
  // New blocks go in at the head; a null prev is what net_block_untrack later takes as the sign of
  // the first block.
  h->prev = nullptr;
  h->next = net_block_list;
  if (net_block_list) net_block_list->prev = h;
  net_block_list = h;
  net_block_bytes += size;
  net_block_count += 1;
  unlock();
  return static_cast<uint8_t*>(header) + kNetBlockHeaderSize;
}

void net_block_untrack(void* header) {
  auto* h = static_cast<NetBlockHeader*>(header);
  lock();
  if (h->magic != kNetBlockMagic) {
    unlock();
    report(2, 206, "net_block_untrack: the block header is damaged");
    lock();
  }
  if (h->prev) h->prev->next = h->next;
  else if (net_block_list == h) net_block_list = h->next;
  if (h->next) h->next->prev = h->prev;
  net_block_bytes -= h->size;
  net_block_count -= 1;
  // An untracked header no longer passes the magic check above.
  h->magic = 0;
  unlock();
}

NetBlockTotals net_block_totals() {
  // Both totals are read under one lock, so they describe the same moment.
  lock();
  NetBlockTotals totals{net_block_count, net_block_bytes};
  unlock();
  return totals;
}

void* net_default_alloc(uint32_t size) {
  // Keeps the sum below within 32 bits: with a 32-byte header, 0xFFFFFFF0 would wrap to 0x10.
  if (size > UINT32_MAX - kNetBlockHeaderSize) return nullptr;
  // Passing the header size as the offset puts the caller's bytes, not the header, on the
  // alignment boundary.
  void* raw = net_aligned_alloc(size + kNetBlockHeaderSize, kDefaultAlignment, kNetBlockHeaderSize);
  return net_block_track(raw, size, 0);
}

void net_default_free(void* block) {
  if (block == nullptr) return;
  void* header = static_cast<uint8_t*>(block) - kNetBlockHeaderSize;
  // Must precede the release, because unlinking reads and writes the header.
  net_block_untrack(header);
  net_aligned_free(header);
}

namespace {
// Moves the data to a new block on each successful call, even when shrinking. The alignment comes
// from the call, not from the old block. Size 0 does not free: it yields a tracked block with no
// payload.
void* realloc_tracked(void* block, uint32_t size, uint32_t alignment, uint8_t aligned) {
  if (size > UINT32_MAX - kNetBlockHeaderSize) return nullptr;
  if (block == nullptr) {
    void* raw = net_aligned_alloc(size + kNetBlockHeaderSize, alignment, kNetBlockHeaderSize);
    return net_block_track(raw, size, aligned);
  }
  void* header = static_cast<uint8_t*>(block) - kNetBlockHeaderSize;
  const uint32_t old_size = static_cast<NetBlockHeader*>(header)->size;
  // A fresh block is obtained first, so a refusal leaves the old one tracked.
  void* fresh = net_aligned_alloc(size + kNetBlockHeaderSize, alignment, kNetBlockHeaderSize);
  if (fresh == nullptr) return nullptr;
  net_block_untrack(header);
  // Growing 100 bytes to 300 copies 100; shrinking them to 40 copies 40. Only the payload moves,
  // since net_block_track writes the new header and its links.
  const uint32_t keep = old_size < size ? old_size : size;
  std::memcpy(static_cast<uint8_t*>(fresh) + kNetBlockHeaderSize, block, keep);
  net_aligned_free(header);
  return net_block_track(fresh, size, aligned);
}
}  // namespace

void* net_default_realloc(void* block, uint32_t size) { return realloc_tracked(block, size, kDefaultAlignment, 0); }

void* net_default_alloc_aligned(uint32_t size, uint32_t alignment) {
  if (size > UINT32_MAX - kNetBlockHeaderSize) return nullptr;
  void* raw = net_aligned_alloc(size + kNetBlockHeaderSize, alignment, kNetBlockHeaderSize);
  return net_block_track(raw, size, 1);
}

void* net_default_realloc_aligned(void* block, uint32_t size, uint32_t alignment) {
  return realloc_tracked(block, size, alignment, 1);
}

// Replaces any count still pending, so 0 cancels forced failures.
void net_alloc_fail_next(uint32_t count) { g_failures_pending = count; }

}  // namespace vantor
