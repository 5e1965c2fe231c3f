/*
 * Keeps the ribbons that trail moving objects, from the first point to the return of the last one
 * to the shared pool. strip_record moves the head with the object and adds points at the front of
 * the list; strip_update ages them from the back and drops those past their style's lifetime.
 * Points hold plain addresses into their strip's style list, and a style's point_count decides
 * when it may be erased. A released strip stays in its batch until strip_batch_update finds it run
 * down. At exit the batches go before the pool, because their strips still hold its nodes.
 */
#include "platform/maths/strip.h"

#include <cmath>
#include <new>

#include "platform/system/exit_table.h"
#include "platform/system/layer_constants.h"

namespace vantor {

StripBatch* strip_batches[2] = {};
uint8_t strip_batches_ready = 0;
NodePool<StripPoint> strip_point_pool;
StripDrawingHooks strip_drawing_hooks;

namespace {

// The strip must not sit in a batch slot by now: strip_batch_remove clears the slot first, and
// strip_create calls this for a strip it never registered.
void strip_delete(Strip* strip) {
  strip_destroy(strip);
  delete strip;
}

// The style a point without one takes: the newest one there is.
StripStyle* newest_style(Strip* strip) { return strip->styles.empty() ? nullptr : &strip->styles.back(); }

void strip_point_pool_exit() {
  // Strips still registered give their points back before the pool goes.
  strip_batches_teardown();
  node_pool_release(strip_point_pool);
}

}  // namespace

// Replaces the pool's array outright, so no strip may still hold points of the old one. The nodes
// are chained in array order: with a capacity of 3, node 0 leads to 1, 1 to 2, and 2 to null.
void strip_point_pool_construct(NodePool<StripPoint>* pool, int32_t capacity) {
  auto* nodes = new (std::nothrow) StripPoint[size_t(capacity)];
  // No memory: an empty pool, which lends nothing.
  if (nodes == nullptr) capacity = 0;
  for (int32_t i = 0; i < capacity; ++i) {
    mat44_identity(&nodes[i].placement);
    nodes[i].next = i + 1 < capacity ? &nodes[i + 1] : nullptr;
    nodes[i].prev = i > 0 ? &nodes[i - 1] : nullptr;
  }
  delete[] pool->base;
  pool->base = nodes;
  pool->free_head = capacity > 0 ? nodes : nullptr;
  pool->capacity = capacity;
  pool->free_count = capacity;
}

void strip_point_pool_init() {
  if (strip_point_pool.base != nullptr) return;
  strip_point_pool_construct(&strip_point_pool, kStripPointPoolSize);
  exit_thunk_register(&strip_point_pool_exit, "strip_point_pool");
}

StripBatch* strip_batch_get(int32_t index) {
  if (index < 0 || index >= kStripBatchCount) return nullptr;
  // A failed allocation leaves the slot null, so the next call tries again.
  if (!strip_batches[index]) strip_batches[index] = new (std::nothrow) StripBatch;
  return strip_batches[index];
}

void strip_init(Strip* strip, const AttachmentParams& style, StripBatch* batch) {
  strip->styles.clear();
  strip->age_mode = 0;
  strip->since_point = 0.0f;
  strip->batch = batch;
  // A process that skipped the start-up still has a pool to lend from.
  if (strip_point_pool.base == nullptr) strip_point_pool_construct(&strip_point_pool, kStripPointPoolSize);
  strip->points = PooledList<StripPoint>{};
  strip->points.pool = &strip_point_pool;
  mat44_identity(&strip->head.placement);
  strip->head.age = 0.0f;
  strip->head.style = nullptr;
  strip->dimmed = 0;
  strip_add_style(strip, style, true);
}

// Without clear the new style goes to the back while strip_record keeps using the front one.
// strip_update erases a style with no points, so a new strip needs a strip_record before its first
// update to keep its style.
void strip_add_style(Strip* strip, const AttachmentParams& style, bool clear) {
  if (clear) strip->styles.clear();
  strip->styles.push_back(StripStyle{style, 0.0f, 0});
  if (!clear) return;
  // The points keep a style to expire by: the new one, counted.
  StripStyle* s = &strip->styles.back();
  // Clearing the list left these points with addresses of erased styles, so each is moved over
  // before anything reads them. The new count starts at 0 and ends at the number of points.
  for (StripPoint* p = strip->points.head; p != nullptr; p = p->next) {
    p->style = s;
    s->point_count += 1;
  }
  if (strip->head.style != nullptr) strip->head.style = s;
}

Strip* strip_create(const AttachmentParams& style, int32_t batch_index) {
  StripBatch* batch = strip_batch_get(batch_index);
  if (!batch) return nullptr;
  auto* strip = new (std::nothrow) Strip;
  if (!strip) return nullptr;
  strip_init(strip, style, batch);
  // A full batch refuses the strip, which is then freed directly since no slot refers to it.
  if (batch->count < kStripBatchCapacity) {
    batch->strips[batch->count++] = strip;
    return strip;
  }
  strip->age_mode = 1;
  strip_delete(strip);
  return nullptr;
}

void strip_destroy(Strip* strip) {
  if (strip->points.pool != nullptr) pooled_list_clear(strip->points);
  std::list<StripStyle>().swap(strip->styles);
  strip->head.style = nullptr;
}

// The order of strips is not kept: with four strips, removing slot 1 moves slot 3 into it, nulls
// slot 3 and leaves a count of 3. A strip that is not in the batch is left alone and not freed.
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
  // The offset runs along the matrix's own first three rows, so {0, 2, 0} moves the position by
  // twice the second row.
  for (int c = 0; c < 4; ++c) {
    float v = m->m[3][c] + o[0] * m->m[0][c];
    v = v + o[1] * m->m[1][c];
    v = v + o[2] * m->m[2][c];
    m->m[3][c] = v;
  }
  strip->head.age = 0.0f;
  strip->head.placement = *m;
  strip->head.style = s;
  PooledList<StripPoint>& points = strip->points;
  if (points.head != nullptr) {
    float d2 = 0.0f;
    // Measured from the newest kept point, not from the last call, so slow movement still adds up.
    // The spacing is squared: 0.25 keeps a point once the object is half a unit away.
    for (int c = 0; c < 4; ++c) {
      const float d = m->m[3][c] - points.head->placement.m[3][c];
      d2 += d * d;
    }
    if (s->fields.min_spacing > d2) return;
  }
  // The oldest point goes; its style keeps the count (only expiry lowers it).
  if (points.count >= kStripPointsMax) pooled_list_pop_back(points);
  strip->since_point = 0.0f;
  StripPoint* p = pooled_list_push_front(points);
  // With the pool used up this point is skipped and the style's count stays as it was.
  if (p == nullptr) return;
  p->age = 0.0f;
  p->placement = *m;
  p->style = s;
  s->point_count += 1;
}

void strip_update(Strip* strip, float dt) {
  strip->since_point = float(double(strip->since_point) + double(dt));
  StripStyle* front = strip_front_style(strip);
  if (front == nullptr) return;
  if (strip->age_mode == 0) strip->head.age += dt;
  else strip->head.age = front->fields.lifetime;
  // Expired points go oldest first; a walk from the tail keeps the rest
  // linked as it removes.
  StripPoint* p = strip->points.tail;
  while (p != nullptr) {
    // Read before the node can go back to the pool, which may reuse its links.
    StripPoint* newer = p->prev;
    if (p->style == nullptr) p->style = newest_style(strip);
    p->age += dt;
    // A point whose age equals the lifetime stays: with a lifetime of 1 and steps of 0.25 it goes
    // on the fifth update. Points may have different styles, so one in the middle can expire
    // before older ones.
    if (p->style != nullptr && p->style->fields.lifetime < p->age) {
      p->style->point_count -= 1;
      if (p == strip->points.tail) {
        pooled_list_pop_back(strip->points);
      } else if (p == strip->points.head) {
        pooled_list_pop_front(strip->points);
      } else {
        // Neither head nor tail, so both neighbours exist. The node is unlinked and counted out by
        // hand before the pool takes it.
        p->prev->next = p->next;
        p->next->prev = p->prev;
        strip->points.count -= 1;
        node_pool_return(*strip->points.pool, p);
      }
    }
    p = newer;
  }
  // Runs after the points, so the counts already reflect this step's expiries. The phase falls: a
  // rate of 2 over 0.5 lowers it by 1.
  for (auto it = strip->styles.begin(); it != strip->styles.end();) {
    if (it->point_count > 0) {
      it->phase = std::fma(-it->fields.phase_rate, dt, it->phase);
      ++it;
      continue;
    }
    StripStyle* gone = &*it;
    it = strip->styles.erase(it);
    if (strip->head.style == gone) strip->head.style = newest_style(strip);
  }
}

void strip_batch_update(StripBatch* batch, float dt) {
  if (batch == nullptr) return;
  for (int32_t i = 0; i < batch->count; ++i) {
    Strip* s = batch->strips[i];
    if (s == nullptr) continue;
    strip_update(s, dt);
    // A removal moves the last strip here; it is updated in the next pass.
    if (s->age_mode && s->points.count <= 1) {
      s->age_mode = 1;
      strip_batch_remove(s->batch, s);
    }
  }
}

void strip_batches_update(float dt) {
  for (StripBatch* batch : strip_batches) strip_batch_update(batch, dt);
}

void strip_batch_release_all(StripBatch* batch, bool remove_now) {
  if (batch == nullptr) return;
  if (!remove_now) {
    for (int32_t i = 0; i < batch->count; ++i)
      if (batch->strips[i] != nullptr) batch->strips[i]->age_mode = 1;
    return;
  }
  // Taking the last slot each time means no other strip has to move. The loop ends because each
  // removal lowers the count, which relies on the strip's batch being this one, as strip_create
  // sets it.
  while (batch->count > 0) {
    const int32_t last = batch->count - 1;
    Strip* s = batch->strips[last];
    if (s == nullptr) {
      batch->count = last;
      continue;
    }
    s->age_mode = 1;
    strip_batch_remove(s->batch, s);
    batch->strips[last] = nullptr;
  }
}

void strip_batches_release_all(bool remove_now) {
  for (StripBatch* batch : strip_batches) strip_batch_release_all(batch, remove_now);
}

void strip_batch_release(StripBatch* batch) {
  if (batch == nullptr) return;
  strip_batch_release_all(batch, true);
  if (strip_drawing_hooks.buffer_destroy != nullptr) strip_drawing_hooks.buffer_destroy(batch);
}

// Pointers to strips held by their owners are not cleared here and must not be used afterwards.
// The buffer hook receives the batch, so it runs before the batch is deleted.
void strip_batches_teardown() {
  for (int32_t i = 0; i < kStripBatchCount; ++i) {
    if (StripBatch* batch = strip_batches[i]) {
      strip_batch_release(batch);
      delete batch;
      strip_batches[i] = nullptr;
    }
    if (strip_drawing_hooks.passes_remove != nullptr) strip_drawing_hooks.passes_remove(i);
  }
  strip_batches_ready = 0;
}

}  // namespace vantor
