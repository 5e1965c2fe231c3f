// The timed colour records of highlighted widgets, embedded by value: the
// pulse (UiColourFade) holds the first colour of its pair, swings to the
// second and back, holds again; the blink (UiColourBlink) is idle in the
// first colour and, started, flashes through six phases (even ones in the
// second colour) before it falls back to idle. Owners advance them once per
// UI update and read the colour after.
#pragma once

#include <cstdint>

#include "platform/maths/vector_math.h"

namespace vantor {

// The palette pairs: kind 0 -> entries (52, 53), 2 -> (56, 57), any other
// kind -> (54, 55).
void ui_colour_pair_first(Vec4* out, int32_t kind);
void ui_colour_pair_second(Vec4* out, int32_t kind);
inline void ui_palette_base_colour(Vec4* out, int32_t pair) { ui_colour_pair_first(out, pair); }
inline void ui_palette_highlight_colour(Vec4* out, int32_t pair) { ui_colour_pair_second(out, pair); }

struct UiColourFade {
  int32_t state = 1;  // 0 hold, 1 restart, 2 swing
  float time = 0.0f;
  Vec4 colour{1.0f, 1.0f, 1.0f, 1.0f};
  int32_t kind = 0;
};

struct UiColourBlink {
  int32_t state = -1;  // -1 idle, 0 to 5 the phases, 6 over
  float time = 0.0f;
  Vec4 colour{1.0f, 1.0f, 1.0f, 1.0f};
  int32_t kind = 0;
};

void ui_colour_fade_init(UiColourFade* record, int32_t kind);
void ui_colour_fade_update(UiColourFade* record, float dt);
inline void ui_colour_fade_destruct(UiColourFade*) {}
inline const Vec4* ui_colour_fade_colour(const UiColourFade* record) { return &record->colour; }

void ui_colour_blink_init(UiColourBlink* record, int32_t kind);
void ui_colour_blink_start(UiColourBlink* record);
void ui_colour_blink_update(UiColourBlink* record, float dt);
void ui_colour_blink_stop(UiColourBlink* record);
inline void ui_colour_blink_reset(UiColourBlink* record) { ui_colour_blink_stop(record); }
uint8_t ui_colour_blink_is_active(const UiColourBlink* record);
inline uint8_t ui_colour_blink_active(const UiColourBlink* record) { return ui_colour_blink_is_active(record); }
inline void ui_colour_blink_destruct(UiColourBlink*) {}
inline const Vec4* ui_colour_blink_colour(const UiColourBlink* record) { return &record->colour; }

// Stores the kind; the colours follow at the next update.
inline void ui_colour_set_kind(UiColourFade* record, int32_t kind) { record->kind = kind; }
inline void ui_colour_set_kind(UiColourBlink* record, int32_t kind) { record->kind = kind; }

}  // namespace vantor
