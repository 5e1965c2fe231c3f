// A line of coloured text built from up to 24 runs, each with its own text,
// colour and cell values, measured and drawn by the line font's row
// renderer. The list keeps a fixed 512-byte buffer for the texts it formats
// or copies; message texts are pointed to. It never allocates: the panel
// draw keeps one on its stack per item.
#pragma once

#include <cstdint>

#include "core/text/line_text.h"
#include "platform/maths/vector_math.h"

namespace vantor {

// A run is a cell of the row renderer: kind 3 without text is the gap that
// takes the room a width limit leaves.
using TextRun = TextItem;

inline constexpr int32_t kTextRunCount = 24;
inline constexpr int32_t kTextRunBuffer = 512;

struct TextRunList {
  char buffer[kTextRunBuffer];
  TextRun runs[kTextRunCount];
  int32_t used;
  int32_t count;
};

// The row renderer over runs: the width at size, and the draw (alignment 0
// left end at x, 1 right end, 2 centred; a width_limit above 0 shrinks the
// line to fit).
float text_runs_measure_all(const TextRun* runs, int32_t count, float size);
void text_runs_render(const TextRun* runs, int32_t count, int32_t alignment, float x, float y, float size,
                      float height_size, float width_limit);

void text_runs_construct(TextRunList* list);
// The run records keep their contents.
void text_runs_clear(TextRunList* list);
// The next run, preset; null when 24 are in use.
TextRun* text_runs_add(TextRunList* list);
// The formatted text goes into the buffer; once the buffer is full later
// runs get the empty text.
TextRun* text_runs_append_format(TextRunList* list, const Vec4* colour, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
// The literal text as one run, cut like a formatted one.
TextRun* text_runs_append_text(TextRunList* list, const Vec4* colour, const char* text);
TextRun* text_runs_append_message(TextRunList* list, const Vec4* colour, int32_t message_id);
// One run per piece between '~' marks, the colours alternating; the last
// run, or null at the 25th piece or the buffer's end. The copied pieces
// count as used, so a later append does not write over them.
TextRun* text_runs_append_two_tone(TextRunList* list, const Vec4* colour_a, const Vec4* colour_b, const char* text,
                                   uint8_t start_with_b);
void text_runs_set_colour(TextRunList* list, const Vec4* colour);
// colour = colour * mul + add, channel by channel.
void text_runs_tint(TextRunList* list, const Vec4* mul, const Vec4* add);
float text_runs_width(const TextRunList* list, float size);
void text_runs_draw(const TextRunList* list, int32_t alignment, float x, float y, float size, float height_size,
                    float width_limit);

}  // namespace vantor
