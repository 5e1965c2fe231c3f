// Import slots: the kernel exports in guest form (arguments in r3.., result
// in r3).
#include "generated/default/vantor_pch.h"
#include "kiln/kernel/kernel_bugcheck.h"
#include "kiln/kernel/kernel_clock.h"
#include "kiln/kernel/kernel_tls.h"

// The code is the low 32 bits of r3; no result is written back.
void __imp__KeBugCheck(GuestContext& ctx, uint8_t*) {
  kiln::kernel::KeBugCheck(static_cast<uint32_t>(ctx.r3));
}

// Takes no arguments, so whatever r3 held is simply replaced.
void __imp__KeQueryPerformanceFrequency(GuestContext& ctx, uint8_t*) {
  ctx.r3 = kiln::kernel::KeQueryPerformanceFrequency();
}

void __imp__KeTlsAlloc(GuestContext& ctx, uint8_t*) { ctx.r3 = kiln::kernel::KeTlsAlloc(); }

// r3 holds the slot index on entry and 1 or 0 for success on return.
void __imp__KeTlsFree(GuestContext& ctx, uint8_t*) {
  ctx.r3 = kiln::kernel::KeTlsFree(static_cast<uint32_t>(ctx.r3)) ? 1 : 0;
}

// Guest slot values are 32-bit.
void __imp__KeTlsGetValue(GuestContext& ctx, uint8_t*) {
  // The outer cast drops everything above 32 bits before the value reaches r3.
  ctx.r3 = static_cast<uint32_t>(kiln::kernel::KeTlsGetValue(static_cast<uint32_t>(ctx.r3)));
}

// Slot index in r3, new value in r4; r3 is overwritten with 1 or 0 after both have been read.
void __imp__KeTlsSetValue(GuestContext& ctx, uint8_t*) {
  ctx.r3 = kiln::kernel::KeTlsSetValue(static_cast<uint32_t>(ctx.r3),
                                       static_cast<uint32_t>(ctx.r4)) ? 1 : 0;
}
