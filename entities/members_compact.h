// The members of a walk order's slots side by side, its empty slots left out.
#pragma once

#include <cstddef>

namespace vantor {

// The non-null pointers of from[0, count) into to, in their order; their
// number. to has room for count. Past the number, to holds whatever the
// copy left there.
template <class T>
inline std::size_t members_compact(T* const* from, std::size_t count, T** to) {
  std::size_t n = 0;
  std::size_t i = 0;
  // Empty slots are few: four go over at once, and when one of them is
  // empty the four are stored again one by one.
  for (; i + 4 <= count; i += 4) {
    T* const a = from[i];
    T* const b = from[i + 1];
    T* const c = from[i + 2];
    T* const d = from[i + 3];
    to[n] = a;
    to[n + 1] = b;
    to[n + 2] = c;
    to[n + 3] = d;
    if ((a == nullptr) | (b == nullptr) | (c == nullptr) | (d == nullptr)) {
      n += a != nullptr;
      to[n] = b;
      n += b != nullptr;
      to[n] = c;
      n += c != nullptr;
      to[n] = d;
      n += d != nullptr;
      continue;
    }
    n += 4;
  }
  for (; i < count; ++i) {
    T* const e = from[i];
    to[n] = e;
    n += e != nullptr;
  }
  return n;
}

// The plain form, one slot at a time.
template <class T>
inline std::size_t members_compact_plain(T* const* from, std::size_t count, T** to) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < count; ++i)
    if (from[i] != nullptr) to[n++] = from[i];
  return n;
}

}  // namespace vantor
