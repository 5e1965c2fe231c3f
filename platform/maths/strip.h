// Strips: ribbons that trail behind world objects. A world object holds at
// most one (its attachment); its owner reports the object's matrix every
// step, the strip keeps a point each time the object has moved far enough,
// and points expire after their style's lifetime. The strips live in two
// fixed batches of 512, and every point comes from one shared pool. The
// records are here; their drawing (vertex buffers, render passes) is in
// render/batches/strip_batches.h, which installs the hooks below. Main
// thread only.
#pragma once

#include <cstdint>
#include <list>

#include "platform/maths/vector_math.h"
#include "platform/threads/node_pool.h"

namespace vantor {

struct Texture;
struct VertexBuffer;

// The style fields a strip's owner supplies, 52 bytes in the title's data.
struct AttachmentParams {
  uint8_t enabled = 0;  // the owner creates or keeps a strip only while set
  float offset[3] = {};
  float lifetime = 0.0f;
  float width_start = 0.0f, width_end = 0.0f, alpha_start = 0.0f, alpha_end = 0.0f;
  float min_spacing = 0.0f;  // squared distance between two recorded points
  float phase_rate = 0.0f;
  // Colour keys red, green, blue, alpha, laid out as a data array ({data,
  // count}) that the data registries load the style's key list onto.
  const Vec4* keys = nullptr;
  int32_t key_count = 0;
};

struct StripStyle {
  AttachmentParams fields;
  float phase = 0.0f;
  int32_t point_count = 0;  // points that refer to it
};

// A pool node: the placement's second, third and fourth rows are the side
// vector, the aux vector and the position.
struct StripPoint {
  StripPoint* next = nullptr;  // the next older point
  StripPoint* prev = nullptr;
  float age = 0.0f;
  Mat44 placement;
  StripStyle* style = nullptr;
};

struct StripBatch;

struct Strip {
  // A list rather than a double-ended queue: points keep the address of
  // their style while others are erased around it.
  std::list<StripStyle> styles;
  uint8_t age_mode = 0;  // released: records nothing, sized by age, fades out
  float since_point = 0.0f;
  StripBatch* batch = nullptr;
  PooledList<StripPoint> points;  // newest at the head, at most 128
  StripPoint head;                // the newest placement; its links are unused
  uint8_t dimmed = 0;
};

struct StripBatch {
  int32_t count = 0;
  Strip* strips[512] = {};
  Texture* texture = nullptr;
  VertexBuffer* vertex_buffer = nullptr;
  int32_t vertex_count = 0;  // written by the last build
};

// The two batches, null until the drawing set-up (or a first use) makes
// them: index 0 holds the world objects' strips.
extern StripBatch* strip_batches[2];
// Set by the drawing set-up once both batches and their passes exist;
// cleared by their teardown.
extern uint8_t strip_batches_ready;
extern NodePool<StripPoint> strip_point_pool;

// What only the drawing knows: a batch's vertex buffer and its two passes.
struct StripDrawingHooks {
  void (*buffer_destroy)(StripBatch* batch) = nullptr;
  void (*passes_remove)(int32_t index) = nullptr;
};
extern StripDrawingHooks strip_drawing_hooks;

// The start-up row: the point pool of 32,768 with its release (and the
// batches' teardown) at exit.
void strip_point_pool_init();
void strip_point_pool_construct(NodePool<StripPoint>* pool, int32_t capacity);

// The batch of an index (0 or 1), made on first use (the drawing set-up
// makes both); null for other indices.
StripBatch* strip_batch_get(int32_t index);

void strip_init(Strip* strip, const AttachmentParams& style, StripBatch* batch);
// With clear every earlier style is dropped first; the points that still
// refer to one take the new style.
void strip_add_style(Strip* strip, const AttachmentParams& style, bool clear);
// Registers a new strip in the batch; null when the batch is full or the index
// names none.
Strip* strip_create(const AttachmentParams& style, int32_t batch_index);
// Its points back to the pool and its styles freed (the strip's memory stays).
void strip_destroy(Strip* strip);
// Marks the held strip released and clears the holder; with remove_now the
// strip is also destroyed at once. An empty holder does nothing.
void strip_release(Strip** holder, bool remove_now);
// Destroys a registered strip; the last strip takes its slot. The new count.
int32_t strip_batch_remove(StripBatch* batch, Strip* strip);
// The current style, null when the strip has none.
StripStyle* strip_front_style(Strip* strip);
// Places the strip's head at the matrix moved to the style's offset (the
// matrix is changed) and records a point once the object has moved far
// enough. A released strip, or one without a style, ignores it.
void strip_record(Strip* strip, Mat44* matrix);
// Ages the head, the points and the styles by dt; expired points and styles
// no point refers to are dropped.
void strip_update(Strip* strip, float dt);

// Every strip of the batch updated; a released strip with one point or none
// left is destroyed.
void strip_batch_update(StripBatch* batch, float dt);
// Both batches (nothing for one not made).
void strip_batches_update(float dt);
// Every strip released; with remove_now each is also destroyed at once.
void strip_batch_release_all(StripBatch* batch, bool remove_now);
void strip_batches_release_all(bool remove_now);
// Every strip destroyed and the batch's vertex buffer with them.
void strip_batch_release(StripBatch* batch);
// Both batches destroyed and their passes removed from the drawing hub.
void strip_batches_teardown();

}  // namespace vantor
