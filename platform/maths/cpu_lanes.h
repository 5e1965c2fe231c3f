// What the processor has for the wide paths, each asked once. Safe from
// static initialisers: the CPU model is set up before it is read, as a solid
// or a table may be built before the runtime's own look at the CPU. Off x86
// every answer is no.
#pragma once

namespace vantor {

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
inline bool cpu_has_avx2() {
  static const bool has = (__builtin_cpu_init(), __builtin_cpu_supports("avx2") != 0);
  return has;
}
inline bool cpu_has_fma() {
  static const bool has = (__builtin_cpu_init(), __builtin_cpu_supports("fma") != 0);
  return has;
}
inline bool cpu_has_avx512() {
  static const bool has =
      (__builtin_cpu_init(), __builtin_cpu_supports("avx512f") != 0 && __builtin_cpu_supports("avx512vl") != 0);
  return has;
}
#else
inline bool cpu_has_avx2() { return false; }
inline bool cpu_has_fma() { return false; }
inline bool cpu_has_avx512() { return false; }
#endif

}  // namespace vantor
