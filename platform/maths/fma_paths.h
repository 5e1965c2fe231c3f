// Hardware paths for the hot callers of std::fma. The build has no -mfma (it
// would let the compiler contract other products and sums), so std::fma is a
// libm call. std::fma is exactly rounded either way: a caller's body compiled
// a second time with VANTOR_FMA_TARGET gives the same bits with the fused
// instruction, and the build's -ffp-contract=off keeps every other
// expression in it as written. fma_fused() picks the body; a CPU without FMA
// runs the plain one.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/maths/cpu_lanes.h"

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define VANTOR_FMA_TARGET [[gnu::target("fma")]]
#define VANTOR_FMA_DISPATCH 1
#else
#define VANTOR_FMA_TARGET
#define VANTOR_FMA_DISPATCH 0
#endif

// Forces the body into both paths, so that no call inside a fused body
// falls back to the plain one.
#define VANTOR_FMA_BODY [[gnu::always_inline]] inline

namespace vantor {

// 0 keeps every caller on its plain body (the tests compare the two); an
// atomic, as workers may draw while a test switches it.
inline std::atomic<uint8_t> fma_paths_allowed{1};

inline bool fma_fused() {
#if VANTOR_FMA_DISPATCH
  return fma_paths_allowed.load(std::memory_order_relaxed) != 0 && cpu_has_fma();
#else
  return false;
#endif
}

}  // namespace vantor
