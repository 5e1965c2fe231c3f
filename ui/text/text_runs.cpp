/*
 * Builds a line of coloured runs in fixed storage and passes it to the row renderer for measuring
 * and drawing. Each append takes a run first and then points it at its text, either in the list's
 * own buffer or in a message text. Because runs hold pointers into that buffer, a plain copy of a
 * list would still refer to the original's texts.
 */
#include "ui/text/text_runs.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "core/text/message_texts.h"

namespace vantor {

namespace {

const char kEmptyRunText[] = "";

void preset(TextRun* run) { *run = TextRun{}; }

// Formats into the free part of the buffer; a text that does not fit is cut
// so that the buffer's last byte ends it.
const char* format_into(TextRunList* list, const char* format, va_list args) {
  if (list->used >= kTextRunBuffer) return kEmptyRunText;
  char* start = list->buffer + list->used;
  const size_t room = size_t(kTextRunBuffer - list->used);
  // The returned length leaves out the terminator. With 500 bytes used the room is 12: an
  // 11-character text fits exactly, while a 12-character one is cut to 11, and both leave used at
  // 512.
  const int written = std::vsnprintf(start, room, format, args);
  if (written >= 0 && size_t(written) + 1 <= room)
    list->used += written + 1;
  else
    list->used = kTextRunBuffer;
  // After a failed format the bytes written are not reliable, so the run is made empty; the buffer
  // already counts as full.
  if (written < 0) *start = '\0';
  return start;
}

}  // namespace

float text_runs_measure_all(const TextRun* runs, int32_t count, float size) {
  return text_row_width(runs, count, size);
}

void text_runs_render(const TextRun* runs, int32_t count, int32_t alignment, float x, float y, float size,
                      float height_size, float width_limit) {
  text_row_draw(x, y, size, height_size, width_limit > 0.0f ? width_limit : -1.0f, uint32_t(alignment), runs, count);
}

void text_runs_construct(TextRunList* list) {
  for (TextRun& run : list->runs) preset(&run);
  list->used = 0;
  list->count = 0;
}

// Stale run records do no harm, since text_runs_add presets each one before it is used again.
void text_runs_clear(TextRunList* list) {
  list->used = 0;
  list->count = 0;
}

TextRun* text_runs_add(TextRunList* list) {
  if (list->count >= kTextRunCount) return nullptr;
  TextRun* run = &list->runs[list->count++];
  preset(run);
  return run;
}

TextRun* text_runs_append_format(TextRunList* list, const Vec4* colour, const char* format, ...) {
  TextRun* run = text_runs_add(list);
  if (run == nullptr) return nullptr;
  va_list args;
  va_start(args, format);
  run->text = format_into(list, format, args);
  va_end(args);
  run->colour = *colour;
  return run;
}

TextRun* text_runs_append_text(TextRunList* list, const Vec4* colour, const char* text) {
  // The fixed format copies percent signs in the text as they are.
  return text_runs_append_format(list, colour, "%s", text);
}

TextRun* text_runs_append_message(TextRunList* list, const Vec4* colour, int32_t message_id) {
  TextRun* run = text_runs_add(list);
  if (run == nullptr) return nullptr;
  run->text = get_message_text(message_id);
  run->colour = *colour;
  return run;
}

TextRun* text_runs_append_two_tone(TextRunList* list, const Vec4* colour_a, const Vec4* colour_b, const char* text,
                                   uint8_t start_with_b) {
  if (list->used >= kTextRunBuffer) return nullptr;
  char* const end = list->buffer + kTextRunBuffer;
  char* cursor = list->buffer + list->used;
  const Vec4* current = start_with_b == 0 ? colour_a : colour_b;
  char* piece = cursor;
  // From an empty list, "A~B" stores "A" in the first colour with used at 2, then "B" in the
  // second with used at 4. Two marks in a row make an empty run and still switch the colour.
  for (const char* c = text;; ++c) {
    if (*c != '\0' && *c != '~') {
      *cursor++ = *c;
    } else {
      TextRun* run = text_runs_add(list);
      if (run == nullptr) return nullptr;
      *cursor++ = '\0';
      list->used = int32_t(cursor - list->buffer);
      run->text = piece;
      run->colour = *current;
      current = current == colour_a ? colour_b : colour_a;
      piece = cursor;
      if (*c == '\0') return run;
    }
    // Tested after the return above, so a terminator may take the last byte. On a null return the
    // runs already added stay in the list.
    if (cursor >= end) {
      list->used = kTextRunBuffer;
      return nullptr;
    }
  }
}

void text_runs_set_colour(TextRunList* list, const Vec4* colour) {
  for (int32_t i = 0; i < list->count; ++i) list->runs[i].colour = *colour;
}

// Tints build up and are not clamped: a channel of 0.8 tinted twice by 0.5 ends at 0.2.
void text_runs_tint(TextRunList* list, const Vec4* mul, const Vec4* add) {
  for (int32_t i = 0; i < list->count; ++i) {
    Vec4& c = list->runs[i].colour;
    float m = c.x * mul->x;
    c.x = m + add->x;
    m = c.y * mul->y;
    c.y = m + add->y;
    m = c.z * mul->z;
    c.z = m + add->z;
    m = c.w * mul->w;
    c.w = m + add->w;
  }
}

float text_runs_width(const TextRunList* list, float size) { return text_runs_measure_all(list->runs, list->count, size); }

void text_runs_draw(const TextRunList* list, int32_t alignment, float x, float y, float size, float height_size,
                    float width_limit) {
  text_runs_render(list->runs, list->count, alignment, x, y, size, height_size, width_limit);
}

}  // namespace vantor
