// The effect request queue: game code that wants sparks posts one request a
// spark, and the particle system turns the queued requests into particles at
// its next frame start. Only the main thread posts and takes.
#pragma once

#include <compare>
#include <cstddef>
#include <iterator>
#include <vector>

#include "platform/maths/vector_math.h"

namespace vantor {

struct EffectRequest {
  Vec4 position;
  Vec4 velocity;
  Vec4 colour{1.0f, 1.0f, 1.0f, 1.0f};
};

struct ParticleSystem;
// Null while no particle system exists: requests are then ignored.
extern ParticleSystem* particle_system;
// Filled between two particle frame starts; emptying keeps its storage.
// Empty from load on; the start-up table registers the thunk that frees its
// storage.
extern std::vector<EffectRequest> effect_request_queue;
void effect_request_queue_init();

void effect_request_post(const Vec4* position, const Vec4* velocity, const Vec4* colour);

namespace effect_requests_detail {
// Request k of a run, made by its maker, as an iterator a range insertion
// takes.
template <class Make>
struct Made {
  using iterator_category = std::random_access_iterator_tag;
  using value_type = EffectRequest;
  using difference_type = std::ptrdiff_t;
  using pointer = const EffectRequest*;
  using reference = EffectRequest;
  const Make* make;
  std::ptrdiff_t k;
  EffectRequest operator*() const { return (*make)(std::size_t(k)); }
  EffectRequest operator[](std::ptrdiff_t i) const { return (*make)(std::size_t(k + i)); }
  Made& operator++() { return ++k, *this; }
  Made operator++(int) { return Made{make, k++}; }
  Made& operator--() { return --k, *this; }
  Made operator--(int) { return Made{make, k--}; }
  Made& operator+=(std::ptrdiff_t i) { return k += i, *this; }
  Made& operator-=(std::ptrdiff_t i) { return k -= i, *this; }
  Made operator+(std::ptrdiff_t i) const { return Made{make, k + i}; }
  Made operator-(std::ptrdiff_t i) const { return Made{make, k - i}; }
  friend Made operator+(std::ptrdiff_t i, const Made& m) { return m + i; }
  std::ptrdiff_t operator-(const Made& o) const { return k - o.k; }
  bool operator==(const Made& o) const { return k == o.k; }
  auto operator<=>(const Made& o) const { return k <=> o.k; }
};
}  // namespace effect_requests_detail

// The requests make(0) to make(n - 1), in that order, at the queue's end,
// each built in its place: a resize would first build every one as a
// default request, only for it to be overwritten. The queue grows as a
// resize grows it.
template <class Make>
void effect_requests_append(std::size_t n, const Make& make) {
  using Made = effect_requests_detail::Made<Make>;
  effect_request_queue.insert(effect_request_queue.end(), Made{&make, 0}, Made{&make, std::ptrdiff_t(n)});
}
// The scene's reset: the requests not taken yet are dropped.
void batch_effect_requests_reset();
// The render layer's effect scale: particle lives and the emitters' counts
// follow it.
extern float effect_scale;
// The emitters' count factor: the effect scale times the particle detail.
float particle_emit_scale_get();
// Always false: the emitters post only when it is.
bool particles_suppressed();

}  // namespace vantor
