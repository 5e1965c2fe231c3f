// The register context record that the runtime and translated code share.
// Field order and widths are fixed; each field sits at a multiple of its width.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kiln {

struct alignas(16) GuestVector {
  uint8_t bytes[16];
};

// One condition field: a byte per bit so that a test reads one byte.
struct GuestConditionField {
  uint8_t lt;
  uint8_t gt;
  uint8_t eq;
  uint8_t so;
};

struct alignas(16) GuestContext {
  uint64_t r3;
  uint64_t r0;
  uint64_t r1;  // stack pointer
  uint64_t r2;
  uint64_t r4, r5, r6, r7, r8, r9, r10, r11, r12, r13, r14, r15, r16, r17, r18,
      r19, r20, r21, r22, r23, r24, r25, r26, r27, r28, r29, r30, r31;
  uint64_t lr;
  uint64_t ctr;
  uint8_t xer_so;
  uint8_t xer_ov;
  uint8_t xer_ca;
  uint64_t reserved;  // value of the last load-reserved
  uint32_t msr;
  GuestConditionField cr0, cr1, cr2, cr3, cr4, cr5, cr6, cr7;
  uint32_t fpcr;  // cached host floating-point control word
  uint32_t status_bytes;
  uint32_t indirect_call_word;
  double f[32];
  GuestVector v[64];
};

static_assert(sizeof(GuestConditionField) == 4);
static_assert(sizeof(GuestVector) == 16);

// The integer registers r0-r31 by number, for code that indexes them.
inline uint64_t& GuestRegister(GuestContext& ctx, int n) {
  switch (n) {
    case 3: return ctx.r3;
    case 0: return ctx.r0;
    case 1: return ctx.r1;
    case 2: return ctx.r2;
    default: return (&ctx.r4)[n - 4];
  }
}

// A translated function: (context, guest memory base).
using GuestFunction = void (*)(GuestContext& ctx, uint8_t* base);

}  // namespace kiln
