// Thread-local storage slots: every thread sees its own value per slot, 0
// until it sets one; a freshly allocated slot reads 0 on every thread.
#pragma once

#include <cstdint>

namespace kiln::kernel {

constexpr uint32_t X_TLS_OUT_OF_INDEXES = 0xFFFFFFFF;
constexpr uint32_t kTlsSlotCount = 64;

// A free slot index, or X_TLS_OUT_OF_INDEXES.
uint32_t KeTlsAlloc();
bool KeTlsFree(uint32_t index);
uintptr_t KeTlsGetValue(uint32_t index);
bool KeTlsSetValue(uint32_t index, uintptr_t value);

}  // namespace kiln::kernel
