#include "platform/maths/strip.h"

#include <new>

#include "platform/system/layer_constants.h"

namespace vantor {

namespace {
StripBatch* g_batches[kStripBatchCount] = {};

void strip_delete(Strip* strip) { delete strip; }
}  // namespace

StripBatch* strip_batch_get(int32_t index) {
  if (index < 0 || index >= kStripBatchCount) return nullptr;
  if (!g_batches[index]) g_batches[index] = new (std::nothrow) StripBatch;
  return g_batches[index];
}

void strip_init(Strip* strip, const AttachmentParams& style, StripBatch* batch) {
  strip->styles.clear();
  strip->age_mode = 0;
  strip->since_point = 0.0f;
  strip->batch = batch;
  mat44_identity(&strip->head.placement);
  strip->head.age = 0.0f;
  strip->dimmed = 0;
  strip_add_style(strip, style, true);
}

void strip_add_style(Strip* strip, const AttachmentParams& style, bool clear) {
  if (clear) strip->styles.clear();
  strip->styles.push_back(StripStyle{style, 0.0f, 0});
}

Strip* strip_create(const AttachmentParams& style, int32_t batch_index) {
  StripBatch* batch = strip_batch_get(batch_index);
  if (!batch) return nullptr;
  auto* strip = new (std::nothrow) Strip;
  if (!strip) return nullptr;
  strip_init(strip, style, batch);
  if (batch->count < kStripBatchCapacity) {
    batch->strips[batch->count++] = strip;
    return strip;
  }
  strip->age_mode = 1;
  strip_delete(strip);
  return nullptr;
}

int32_t strip_batch_remove(StripBatch* batch, Strip* strip) {
  if (!batch || batch->count <= 0) return batch ? batch->count : 0;
  for (int32_t i = 0; i < batch->count; ++i) {
    if (batch->strips[i] != strip) continue;
    const int32_t last = batch->count - 1;
    batch->strips[i] = batch->strips[last];
    batch->strips[last] = nullptr;
    strip_delete(strip);
    batch->count = last;
    break;
  }
  return batch->count;
}

void strip_release(Strip** holder, bool remove_now) {
  Strip* strip = *holder;
  if (!strip) return;
  strip->age_mode = 1;
  if (remove_now) strip_batch_remove(strip->batch, strip);
  *holder = nullptr;
}

StripStyle* strip_front_style(Strip* strip) {
  return strip && !strip->styles.empty() ? &strip->styles.front() : nullptr;
}

void strip_record(Strip* strip, Mat44* m) {
  if (strip->age_mode) return;
  StripStyle* s = strip_front_style(strip);
  if (!s) return;
  const float* o = s->fields.offset;
  for (int c = 0; c < 4; ++c) {
    float v = m->m[3][c] + o[0] * m->m[0][c];
    v = v + o[1] * m->m[1][c];
    v = v + o[2] * m->m[2][c];
    m->m[3][c] = v;
  }
  strip->head.age = 0.0f;
  strip->head.placement = *m;
  strip->head.style = s;
}

void strip_batches_clear() {
  for (StripBatch*& batch : g_batches) {
    if (!batch) continue;
    while (batch->count > 0) strip_batch_remove(batch, batch->strips[batch->count - 1]);
    delete batch;
    batch = nullptr;
  }
}

}  // namespace vantor
