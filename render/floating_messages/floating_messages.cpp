/*
 * Keeps short labels and timed messages in one static set of buffers and draws them at projected
 * world positions. Labels go into a ring: label_printf writes, floating_texts_step files the
 * frame's count in a history and retires the oldest count, and floating_texts_draw walks that
 * history to recover each label's age. Messages instead carry their own age and duration. Budget,
 * ring indices and history must change together, since the live labels are found from them alone.
 */
#include "render/floating_messages/floating_messages.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "render/batches/shape_drawing.h"
#include "render/play/play_source.h"
#include "render/ui_hooks/ui_draw_hooks.h"

namespace vantor {

namespace fc = floating_text_constants;

namespace {

FloatingTexts g_texts;

// Not below its duration, a NaN in either field included.
bool message_free(const FloatingMessage& m) { return !(m.age < m.duration); }

// Maps fade to alpha, ignoring its sign: 0 gives 1, 10 gives about 0.5, and 20 or more gives 0.
float text_alpha(float fade) {
  const float x = std::fma(-std::fabs(fade), fc::kFadeRate, fc::kFadeBase);
  if (x - fc::kFadeBase >= 0.0f) return float(fc::kHighAlpha);
  if (fc::kLowAlphaThreshold - x >= 0.0f) return float(fc::kLowAlpha);
  return x;
}

Vec4 colour_lerp(const Vec4& a, const Vec4& b, float w) {
  return {a.x + (b.x - a.x) * w, a.y + (b.y - a.y) * w, a.z + (b.z - a.z) * w, a.w + (b.w - a.w) * w};
}

// The screen boxes of the labels drawn so far this frame, so that a label
// landing on one stacks under it instead of over it.
struct LabelBox {
  float x, y, half_width, half_height;
};
struct LabelStack {
  LabelBox boxes[fc::kLabelCount];
  uint32_t count = 0;
};

// The label's y moved down past every box it would overlap at x; the box it
// then takes is kept. Monospace glyphs: the width follows the length.
float label_stacked_y(LabelStack* stack, float x, float y, const char* text, float size) {
  const float half_width = float(std::strlen(text)) * fc::kLabelStackAdvance * size * 0.5f;
  const float half_height = fc::kLabelStackLine * size * 0.5f;
  // Moving past one box can land on another already checked, so the boxes are gone through again
  // until nothing moves, at most once per box. At size 1 a second label on the same point goes 20
  // lower.
  for (uint32_t pass = 0; pass < stack->count; ++pass) {
    bool moved = false;
    for (uint32_t k = 0; k < stack->count; ++k) {
      const LabelBox& b = stack->boxes[k];
      if (std::fabs(x - b.x) >= half_width + b.half_width || std::fabs(y - b.y) >= half_height + b.half_height)
        continue;
      y = b.y + b.half_height + half_height;
      moved = true;
    }
    if (!moved) break;
  }
  if (stack->count < fc::kLabelCount) stack->boxes[stack->count++] = {x, y, half_width, half_height};
  return y;
}

// One text through the toolkit's projection and immediate text draw; a
// point behind the eye has no place on the screen and is not drawn. A label
// stacks (stack not null); a message stands where it is.
void draw_one(const UiDrawHooks& hooks, const Vec4& position, const char* text, float rise, Vec4 first,
              Vec4 second, float fade, float size, LabelStack* stack = nullptr) {
  first.w = second.w = text_alpha(fade);
  Vec4 screen{};
  if (!hooks.project_to_screen(&screen, &position)) return;
  float y = screen.y - rise;
  if (stack != nullptr) y = label_stacked_y(stack, screen.x, y, text, size);
  hooks.draw_text_at(screen.x, y, text, fc::kTextFont, fc::kTextHorizontal, fc::kTextVertical, &first,
                     &second, &hooks.palette[fc::kTextThirdColour], size, fc::kTextLineWidth);
}

}  // namespace

FloatingTexts& floating_texts() { return g_texts; }

void floating_texts_init() { floating_texts_reset(); }

void label_printf(const Vec4* position, float fade, float size, uint32_t word, const char* format, ...) {
  FloatingTexts& t = g_texts;
  // The budget is the number of free ring entries, so this test keeps the write index off a live
  // label.
  if (t.label_budget <= 0) return;
  FloatingLabel& l = t.labels[t.label_write_index];
  va_list args;
  va_start(args, format);
  std::vsnprintf(l.text, sizeof l.text, format ? format : "", args);
  va_end(args);
  l.position = position ? *position : Vec4{};
  l.size = size;
  l.fade = fade;
  l.word = word;
  t.label_write_index = (t.label_write_index + 1) % fc::kLabelCount;
  t.labels_this_frame += 1;
  t.label_budget -= 1;
}

void message_printf(const Vec4* position, float fade, float duration, uint32_t word, const char* format, ...) {
  for (FloatingMessage& m : g_texts.messages) {
    // The first free slot is taken; a duration of zero or less leaves it free at once, so such a
    // text is never drawn.
    if (!message_free(m)) continue;
    va_list args;
    va_start(args, format);
    std::vsnprintf(m.text, sizeof m.text, format ? format : "", args);
    va_end(args);
    m.text[sizeof m.text - 1] = '\0';
    m.position = position ? *position : Vec4{};
    m.duration = duration;
    m.age = 0.0f;
    m.word = word;
    m.fade = fade;
    return;
  }
}

void floating_texts_step() {
  FloatingTexts& t = g_texts;
  // While play is suspended the count is not filed, so labels submitted meanwhile add up and later
  // enter the history as one entry.
  if (!render_play_source().play_is_suspended(1)) {
    t.label_history[t.label_history_index] = t.labels_this_frame;
    t.label_history_index = (t.label_history_index + 1) % fc::kLabelHistoryCount;
    t.labels_this_frame = 0;
    // After the advance the index points at the oldest count, filed 31 recorded frames ago; its
    // labels go back to the budget and the read index skips them.
    const uint32_t k = t.label_history[t.label_history_index];
    t.label_budget += int32_t(k);
    t.label_read_index = (t.label_read_index + k) % fc::kLabelCount;
  }
  const float step = frame_step_get();
  for (FloatingMessage& m : t.messages)
    if (m.duration > m.age) m.age += step;
}

void floating_texts_reset() {
  g_texts = FloatingTexts{};
  // The zeroed state has no budget, which would drop every label.
  g_texts.label_budget = int32_t(fc::kLabelCount);
}

void floating_texts_draw() {
  const UiDrawHooks& hooks = ui_draw_hooks();
  if (!hooks.project_to_screen || !hooks.draw_text_at || !hooks.palette) return;
  const FloatingTexts& t = g_texts;
  const Vec4* palette = hooks.palette;
  const uint32_t h = t.label_history_index;
  uint32_t i = t.label_read_index;
  LabelStack stack;
  // Runs from the oldest count to the newest, matching ring order from the read index. Entry h is
  // left out because its labels are already retired.
  for (uint32_t n = fc::kLabelHistoryCount - 1; n >= 1; --n) {
    const int32_t c = int32_t(t.label_history[(h + fc::kLabelHistoryCount - n) % fc::kLabelHistoryCount]);
    if (c <= 0) continue;
    const float age = float(n) * fc::kLabelAgeStep;
    const float q = std::fma(-age, age, fc::kFadeBase);
    const float w = fc::kFadeBase - q;
    const int32_t p = fc::kLabelColourFirst;
    const Vec4 first = colour_lerp(palette[p], palette[p + 1], w);
    const Vec4 second = colour_lerp(palette[p + 2], palette[p + 3], w);
    // At n = 1 the label sits about 48 below its point; at n = 31 q is 0 and it has arrived.
    const float rise = q * fc::kLabelRise * fc::kProjectHalving;
    for (int32_t k = 0; k < c; ++k) {
      const FloatingLabel& l = t.labels[i];
      draw_one(hooks, l.position, l.text, rise, first, second, l.fade, l.size, &stack);
      i = (i + 1) % fc::kLabelCount;
    }
  }
  for (const FloatingMessage& m : t.messages) {
    if (!(m.duration > m.age)) continue;
    // Stays 0 until the last unit of life, then climbs towards 1. With duration 3 and age 2.5 it
    // is 0.5, so q, used as the size, is 0.75 and the text shrinks away.
    float ramp = (m.age - m.duration) + fc::kFadeBase;
    if (ramp < 0.0f) ramp = 0.0f;
    const float q = std::fma(-ramp, ramp, fc::kFadeBase);
    const float w = fc::kFadeBase - q;
    const int32_t p = fc::kMessageColourFirst;
    draw_one(hooks, m.position, m.text, 0.0f, colour_lerp(palette[p], palette[p + 1], w),
             colour_lerp(palette[p + 2], palette[p + 3], w), m.fade, q);
  }
}

// Counts labels from their submission, including those not yet filed and so not yet drawn.
uint32_t floating_labels_live() { return fc::kLabelCount - uint32_t(g_texts.label_budget); }

uint32_t floating_messages_live() {
  uint32_t n = 0;
  for (const FloatingMessage& m : g_texts.messages) n += message_free(m) ? 0 : 1;
  return n;
}

}  // namespace vantor
