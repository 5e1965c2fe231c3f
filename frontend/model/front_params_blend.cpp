/*
 * Blends parameter records float by float through one shared routine, and adds a key comparison
 * and a buffer release.
 */
#include "frontend/model/front_params_blend.h"

#include <cmath>

#include "render/api/buffers.h"

namespace vantor {

namespace {

// a * (1 - t) + b * t: the second product rounded first, then one fused
// multiply-add onto it.
void blend(const float* a, const float* b, float t, float* out, int n) {
  // The weight is not clamped: 2 and 6 give 3 at t = 0.25, but 8 at t = 1.5.
  const float u = 1.0f - t;
  for (int i = 0; i < n; ++i) out[i] = std::fma(a[i], u, b[i] * t);
}

}  // namespace

void params_record_blend(const ParamsRecord* a, const ParamsRecord* b, float t, ParamsRecord* out) {
  blend(a->f, b->f, t, out->f, 20);
  params_tail_blend(&a->tail, &b->tail, t, &out->tail);
}

void params_tail_blend(const ParamsTail* a, const ParamsTail* b, float t, ParamsTail* out) {
  blend(a->f, b->f, t, out->f, 13);
}

void params_small_blend(const ParamsSmall* a, const ParamsSmall* b, float t, ParamsSmall* out) {
  blend(a->f, b->f, t, out->f, 11);
}

// Equal keys give 0 both ways round, as a strict sort order needs.
uint8_t entry_first_word_less(const SortableEntry* a, const SortableEntry* b) { return a->key < b->key ? 1 : 0; }

void vertex_buffer_triple_release(VertexBufferTriple* r) {
  // Taken by reference, so the record's own pointers become null.
  for (VertexBuffer*& b : r->buffers) {
    vertex_buffer_destroy(&b);
    b = nullptr;
  }
  r->count = 0;
}

}  // namespace vantor
