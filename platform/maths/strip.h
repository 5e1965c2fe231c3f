// Strips: ribbons that trail behind world objects. A world object holds at
// most one (its attachment); the strips live in two fixed batches of 512.
// Only what the world objects use so far is here: creation into a batch,
// restyling, placement, the front style and release.
#pragma once

#include <cstdint>
#include <deque>

#include "platform/maths/vector_math.h"

namespace vantor {

// The style fields a strip's owner supplies, 52 bytes in the title's data.
struct AttachmentParams {
  uint8_t enabled = 0;  // the owner creates or keeps a strip only while set
  float offset[3] = {};
  float lifetime = 0.0f;
  float width_start = 0.0f, width_end = 0.0f, alpha_start = 0.0f, alpha_end = 0.0f;
  float min_spacing = 0.0f;
  float phase_rate = 0.0f;
  const void* keys = nullptr;
  int32_t key_count = 0;
};

struct StripStyle {
  AttachmentParams fields;
  float phase = 0.0f;
  int32_t point_count = 0;
};

struct StripBatch;

struct StripPoint {
  float age = 0.0f;
  Mat44 placement;
  StripStyle* style = nullptr;
};

struct Strip {
  std::deque<StripStyle> styles;
  uint8_t age_mode = 0;  // released: records nothing, fades out
  float since_point = 0.0f;
  StripBatch* batch = nullptr;
  StripPoint head;
  uint8_t dimmed = 0;
};

struct StripBatch {
  int32_t count = 0;
  Strip* strips[512] = {};
};

// The batch of an index (0 or 1), made on first use; null for other indices.
StripBatch* strip_batch_get(int32_t index);

void strip_init(Strip* strip, const AttachmentParams& style, StripBatch* batch);
// With clear every earlier style is dropped first.
void strip_add_style(Strip* strip, const AttachmentParams& style, bool clear);
// Registers a new strip in the batch; null when the batch is full or the index
// names none.
Strip* strip_create(const AttachmentParams& style, int32_t batch_index);
// Marks the held strip released and clears the holder; with remove_now the
// strip is also destroyed at once. An empty holder does nothing.
void strip_release(Strip** holder, bool remove_now);
// Destroys a registered strip; the last strip takes its slot. The new count.
int32_t strip_batch_remove(StripBatch* batch, Strip* strip);
// The current style, null when the strip has none.
StripStyle* strip_front_style(Strip* strip);
// Places the strip's head at the matrix moved to the style's offset; the
// matrix is changed. A released strip, or one without a style, ignores it.
void strip_record(Strip* strip, Mat44* matrix);
// Destroys every strip of both batches.
void strip_batches_clear();

}  // namespace vantor
