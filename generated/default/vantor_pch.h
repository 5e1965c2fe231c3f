// Shared header of the translated code: the context record, guest memory
// access, calls, atomic sequences, floating-point modes, device registers,
// the time base and traps.
#pragma once

#include <atomic>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#include "generated/default/vantor_config.h"
#include "kiln/runtime/clock.h"
#include "kiln/runtime/global_critical_region.h"
#include "kiln/runtime/guest_context.h"
#include "kiln/runtime/guest_memory.h"
#include "kiln/runtime/indirect.h"
#include "kiln/runtime/mmio_handler.h"

using kiln::GuestContext;

// Called by translated code for a trap whose condition holds; returns and
// execution continues after the trap.
void ppc_trap(GuestContext& ctx, uint8_t* base, uint16_t trap_type);

// A branch the translation could not follow: logs the literal at critical
// level in "core" with `function` as the source function, flushes, aborts.
[[noreturn]] void ppc_unresolved_branch(const char* literal, const char* function,
                                        const char* file, int line);

// FROM and TO are 8 upper-case hex digits as string literals.
#define PPC_UNRESOLVED_BRANCH(FROM, TO)                                              \
  ppc_unresolved_branch("[FATAL] Unresolved branch from 0x" FROM " to 0x" TO, __func__, \
                        __FILE__, __LINE__)

namespace vantor::guest {

// ---- memory: big-endian guest data -------------------------------------

inline uint8_t* host(uint8_t* base, uint32_t address) { return kiln::GuestToHost(base, address); }

// Copies the bytes in guest order without swapping. memcpy keeps the access valid for unaligned
// addresses and for types that differ from what the memory holds.
template <typename T>
inline T load_raw(uint8_t* base, uint32_t address) {
  T v;
  std::memcpy(&v, host(base, address), sizeof(T));
  return v;
}
// The value must already be in guest byte order; the typed stores below swap it first.
template <typename T>
inline void store_raw(uint8_t* base, uint32_t address, T v) {
  std::memcpy(host(base, address), &v, sizeof(T));
}

inline uint8_t load_u8(uint8_t* base, uint32_t a) { return *host(base, a); }
inline uint16_t load_u16(uint8_t* base, uint32_t a) { return __builtin_bswap16(load_raw<uint16_t>(base, a)); }
// Guest bytes 12 34 56 78 arrive as 0x78563412 on a little-endian host and become 0x12345678 after
// the swap.
inline uint32_t load_u32(uint8_t* base, uint32_t a) { return __builtin_bswap32(load_raw<uint32_t>(base, a)); }
inline uint64_t load_u64(uint8_t* base, uint32_t a) { return __builtin_bswap64(load_raw<uint64_t>(base, a)); }
// The bits stay an integer until they are swapped, because a swapped pattern held as a float might
// be a NaN whose bits change on the way.
inline float load_f32(uint8_t* base, uint32_t a) { return std::bit_cast<float>(load_u32(base, a)); }
inline double load_f64(uint8_t* base, uint32_t a) { return std::bit_cast<double>(load_u64(base, a)); }

inline void store_u8(uint8_t* base, uint32_t a, uint8_t v) { *host(base, a) = v; }
inline void store_u16(uint8_t* base, uint32_t a, uint16_t v) { store_raw(base, a, __builtin_bswap16(v)); }
inline void store_u32(uint8_t* base, uint32_t a, uint32_t v) { store_raw(base, a, __builtin_bswap32(v)); }
inline void store_u64(uint8_t* base, uint32_t a, uint64_t v) { store_raw(base, a, __builtin_bswap64(v)); }
inline void store_f32(uint8_t* base, uint32_t a, float v) { store_u32(base, a, std::bit_cast<uint32_t>(v)); }
inline void store_f64(uint8_t* base, uint32_t a, double v) { store_u64(base, a, std::bit_cast<uint64_t>(v)); }

// ---- device registers ---------------------------------------------------

// Word accesses that may reach the device range.
inline void mm_store_u32(uint8_t* base, uint32_t a, uint32_t v) {
  // The device handler receives the value itself, while ordinary memory receives it in big-endian
  // order.
  if (kiln::runtime::IsDeviceAddress(a)) {
    kiln::runtime::MMIOHandler::global_handler()->CheckStore(a, v);
  } else {
    store_u32(base, a, v);
  }
}
// Byte-reversed store: the device sees the reversed value.
inline void mm_store_u32_reversed(uint8_t* base, uint32_t a, uint32_t v) {
  // For ordinary memory the two swaps cancel out: 0x12345678 is stored as the bytes 78 56 34 12 on
  // a little-endian host.
  mm_store_u32(base, a, __builtin_bswap32(v));
}
inline uint32_t mm_load_u32(uint8_t* base, uint32_t a) {
  if (kiln::runtime::IsDeviceAddress(a)) {
    // Starts at 0, so a load the handler does not fill in reads as 0.
    uint32_t v = 0;
    kiln::runtime::MMIOHandler::global_handler()->CheckLoad(a, &v);
    return v;
  }
  return load_u32(base, a);
}
// Counterpart of the reversed store: reading back a word written by it gives the first value again
// in ordinary memory.
inline uint32_t mm_load_u32_reversed(uint8_t* base, uint32_t a) {
  return __builtin_bswap32(mm_load_u32(base, a));
}

// ---- calls ----------------------------------------------------------------

inline void call_indirect(GuestContext& ctx, uint8_t* base, uint32_t target) {
  // Unsigned subtraction lets one comparison reject both ends: a target of 0x8215FFFC, just below
  // the code, wraps to 0xFFFFFFFC and exceeds the bound.
  const uint32_t offset = target - kCodeBase;
  if ((offset & ~3u) <= kIndirectFastPathBound) {
    kiln::GuestFunction fn;
    // Slots are 8 bytes for each 4-byte code word, hence the doubling: target 0x82160010 has
    // offset 0x10 and its slot lies at 0x82A90020. The slot holds a host pointer, so it is copied
    // without a byte swap.
    std::memcpy(&fn, host(base, kIndirectTableBase + (offset & ~3u) * 2), sizeof(fn));
    if (fn) {
      fn(ctx, base);
      return;
    }
  }
  // Reached for a target outside the bound or with an empty slot. The whole word, low bits
  // included, is recorded before the resolver runs.
  ctx.indirect_call_word = target;
  kiln::runtime::ResolveIndirectFunction(target)(ctx, base);
}

// ---- machine state and the global critical region --------------------------

inline constexpr uint32_t kMsrInterruptsEnabled = 0x8000;
// Bits outside this mask keep their old value in ctx.msr when the guest writes it.
inline constexpr uint32_t kMsrWriteMask = 0x8020;

// Answers from the critical region's count, not from ctx.msr, so interrupts read as enabled only
// when that count is 0.
inline uint32_t read_msr() {
  return kiln::thread::global_critical_region::region_count() == 0 ? kMsrInterruptsEnabled : 0;
}
// Enters the region whatever value says, so a call needs a later msr_restore to balance it.
inline void msr_disable_interrupts(GuestContext& ctx, uint32_t value) {
  ctx.msr = (value & kMsrWriteMask) | (ctx.msr & ~kMsrWriteMask);
  kiln::thread::global_critical_region::Enter();
}
// Leaves one level whatever value says; it must follow a matching msr_disable_interrupts.
inline void msr_restore(GuestContext& ctx, uint32_t value) {
  ctx.msr = (value & kMsrWriteMask) | (ctx.msr & ~kMsrWriteMask);
  kiln::thread::global_critical_region::Leave();
}

// The reservation is the loaded value in host order. The address is not kept, so the conditional
// store has to be given the same one.
inline uint32_t load_reserved_u32(GuestContext& ctx, uint8_t* base, uint32_t a) {
  const uint32_t v = load_u32(base, a);
  ctx.reserved = v;
  return v;
}
// Shares ctx.reserved with the 32-bit form, so a later reserved load of either width replaces this
// reservation.
inline uint64_t load_reserved_u64(GuestContext& ctx, uint8_t* base, uint32_t a) {
  const uint64_t v = load_u64(base, a);
  ctx.reserved = v;
  return v;
}
// Sets the condition bits guest code branches on after a conditional store: eq alone tells
// success, and so is copied from xer_so.
inline void set_cr0_from_swap(GuestContext& ctx, bool swapped) {
  ctx.cr0.lt = 0;
  ctx.cr0.gt = 0;
  ctx.cr0.eq = swapped ? 1 : 0;
  ctx.cr0.so = ctx.xer_so;
}
inline bool store_conditional_u32(GuestContext& ctx, uint8_t* base, uint32_t a, uint32_t v) {
  auto* word = reinterpret_cast<uint32_t*>(host(base, a));
  // The exchange compares raw memory, so the reserved value goes back to guest order: 5 becomes
  // 0x05000000 on a little-endian host.
  uint32_t expected = __builtin_bswap32(static_cast<uint32_t>(ctx.reserved));
  // The false argument asks for the strong exchange, which does not fail while the word still
  // equals expected.
  const bool ok = __atomic_compare_exchange_n(word, &expected, __builtin_bswap32(v), false,
                                              __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST);
  set_cr0_from_swap(ctx, ok);
  return ok;
}
// Needs a reservation from load_reserved_u64, since the 32-bit load leaves the upper half of
// ctx.reserved zero.
inline bool store_conditional_u64(GuestContext& ctx, uint8_t* base, uint32_t a, uint64_t v) {
  auto* word = reinterpret_cast<uint64_t*>(host(base, a));
  uint64_t expected = __builtin_bswap64(ctx.reserved);
  const bool ok = __atomic_compare_exchange_n(word, &expected, __builtin_bswap64(v), false,
                                              __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST);
  set_cr0_from_swap(ctx, ok);
  return ok;
}
// Full fence: it also keeps an earlier store from being reordered after a later load.
inline void memory_barrier() { std::atomic_thread_fence(std::memory_order_seq_cst); }

// ---- floating-point environment ---------------------------------------------

inline constexpr uint32_t kFlushDenormalsMask = 0x8040;  // flush-to-zero | denormals-are-zero

// On other hosts this does nothing, and ctx.fpcr alone tracks the mode.
inline void load_host_control_word(uint32_t word) {
#if defined(__x86_64__) || defined(__i386__)
  _mm_setcsr(word);
#else
  (void)word;
#endif
}
// Scalar code follows IEEE rules for denormals.
inline void enter_scalar_fp(GuestContext& ctx) {
  // Either flush bit is enough to need the change; with both clear the costly register write is
  // skipped.
  if (ctx.fpcr & kFlushDenormalsMask) {
    // The mask clears 0x9FC0, the flush bits and the exception masks, and 0x1F80 sets the
    // exception masks again: 0x9FC0 becomes 0x1F80. The rounding bits 0x6000 are kept.
    ctx.fpcr = (ctx.fpcr & 0xFFFF603Fu) | 0x1F80u;
    load_host_control_word(ctx.fpcr);
  }
}
// Vector code flushes denormals.
inline void enter_vector_fp(GuestContext& ctx) {
  // Both bits must be set to skip the write, so a word with just one of them is completed here.
  if ((ctx.fpcr & kFlushDenormalsMask) != kFlushDenormalsMask) {
    // 0x9FC0 is 0x8040 | 0x1F80: both flush bits with all floating-point exceptions masked.
    ctx.fpcr |= 0x9FC0u;
    load_host_control_word(ctx.fpcr);
  }
}

// ---- time base --------------------------------------------------------------

inline uint64_t read_time_base() { return kiln::chrono::Clock::QueryGuestTickCount(); }

// ---- title routines in guest form --------------------------------------------

// Reverses the byte order of `count` records laid out by `format`.
void swap_records_by_format(uint8_t* base, uint32_t data, uint32_t format, uint32_t count);

}  // namespace vantor::guest

// Translated and native entry points of the function table.
void __imp__sub_82160000(GuestContext& ctx, uint8_t* base);
// Arguments and results travel in ctx, so these entry points share one signature and fit the same
// function table.
void __imp__sub_8233A1D8(GuestContext& ctx, uint8_t* base);
void __imp__KeBugCheck(GuestContext& ctx, uint8_t* base);
void __imp__KeQueryPerformanceFrequency(GuestContext& ctx, uint8_t* base);
void __imp__KeTlsAlloc(GuestContext& ctx, uint8_t* base);
void __imp__KeTlsFree(GuestContext& ctx, uint8_t* base);
void __imp__KeTlsGetValue(GuestContext& ctx, uint8_t* base);
void __imp__KeTlsSetValue(GuestContext& ctx, uint8_t* base);
