// The floating texts drawn over the play at world positions: short labels
// (the points of a kill) that live for a fixed number of recorded frames,
// and longer messages that live for a time. Both are formatted when they
// are submitted, kept in two small fixed buffers, aged once per frame and
// drawn by the UI's pass through the UI draw hooks. Main thread only.
#pragma once

#include <cstdint>

#include "platform/maths/vector_math.h"
#include "render/floating_messages/constants.h"

namespace vantor {

struct FloatingLabel {
  Vec4 position;
  char text[floating_text_constants::kLabelTextBytes];
  float size;
  uint32_t word;
  float fade;
};

struct FloatingMessage {
  char text[floating_text_constants::kMessageTextBytes];
  Vec4 position;
  float duration;
  float age;
  uint32_t word;
  float fade;
};

// The two buffers. The live labels are the 8 - label_budget ring entries
// from label_read_index; the history holds how many labels each of the
// last recorded frames submitted. A message is live while age < duration.
struct FloatingTexts {
  FloatingLabel labels[floating_text_constants::kLabelCount];
  uint32_t label_write_index;
  uint32_t label_read_index;
  int32_t label_budget;
  uint32_t labels_this_frame;
  uint32_t label_history[floating_text_constants::kLabelHistoryCount];
  uint32_t label_history_index;
  FloatingMessage messages[floating_text_constants::kMessageCount];
};

FloatingTexts& floating_texts();

// Start-up row: the buffers reset.
void floating_texts_init();

// A label of at most 15 characters; dropped while eight are live.
void label_printf(const Vec4* position, float fade, float size, uint32_t word, const char* format, ...)
    __attribute__((format(printf, 5, 6)));
// A message of at most 63 characters living for duration (frame-step
// units); dropped while four are live.
void message_printf(const Vec4* position, float fade, float duration, uint32_t word, const char* format, ...)
    __attribute__((format(printf, 5, 6)));

// The per-frame ageing, from the play's per-frame world update. While play
// is suspended labels stay put and messages age by the zero frame step.
void floating_texts_step();
// Every label and message gone, eight labels free.
void floating_texts_reset();

// Draws the live labels, then the live messages, changing neither buffer.
void floating_texts_draw();

// The live counts (the logs and the tests).
uint32_t floating_labels_live();
uint32_t floating_messages_live();

}  // namespace vantor
