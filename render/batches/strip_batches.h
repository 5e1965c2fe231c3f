// The drawing of the strips (their records are in platform/maths/strip.h):
// each of the two batches has one vertex buffer and two render passes, a
// build pass that writes every registered strip's quads into the buffer and
// a draw pass that draws them as one quad list with the strip program. A
// strip is a chain of points, each pushed out sideways by its width; two
// consecutive points make one quad. Main thread only.
#pragma once

#include <cstdint>

#include "platform/maths/strip.h"
#include "platform/maths/vector_math.h"

namespace vantor {

struct NamedRecord;

struct StripVertex {
  float position[4];
  float aux[4];
  float colour[4];
  float texture[4];  // u, v, u, v
};

// One batch's row: its passes' names, modes and values, the batch and the
// registered copies of its two passes.
struct StripPassRecord {
  const char* base_name = nullptr;
  int32_t build_mode = 0;
  int32_t build_value = 0;
  int32_t draw_mode = 0;
  int32_t draw_value = 0;
  uint8_t state = 0;  // the passes' set mask
  StripBatch* batch = nullptr;
  NamedRecord* build_pass = nullptr;
  NamedRecord* draw_pass = nullptr;
  const char* texture_name = nullptr;
  char build_pass_name[256] = {};
  char draw_pass_name[256] = {};
};

extern StripPassRecord strip_pass_table[2];
extern Vec4 strip_default_colour;

// The start-up row: both rows' values and pass names.
void strip_pass_table_init();

// 1 with the strip at the end (a null strip is not stored), 0 when full.
int32_t strip_batch_add(StripBatch* batch, Strip* strip);
void strip_batch_init(StripBatch* batch, const char* texture_name);
// Once a run (until the batches' teardown): both batches, their vertex
// buffers and their four passes, registered with the drawing hub when
// there is one.
void strip_batches_setup();
// The passes' handlers; the argument is the batch's index.
uint32_t strip_batch_build_pass(uint32_t index);
uint32_t strip_batch_draw_pass(uint32_t index);
void strip_batch_build(StripBatch* batch);
// 1 when it drew.
int32_t strip_batch_draw(StripBatch* batch);
void strip_write_vertices(const Strip* strip, uint8_t** cursor, int32_t* counter);
void strip_write_segment(const Strip* strip, StripVertex* destination, const StripPoint* a, const StripPoint* b,
                         int32_t index);
// The width and colour of the point at the index (the head is -1).
void strip_point_style(const Strip* strip, const StripPoint* point, int32_t index, float* width, Vec4* colour);
void strip_gradient_sample(Vec4* out, const Strip* strip, const StripStyle* style, float fraction);
void strip_set_age_mode(Strip* strip);
int32_t strip_segment_count(const Strip* strip);

}  // namespace vantor
