#include "ui/animation/ui_colour_fade.h"

#include "ui/constants.h"
#include "ui/animation/easing.h"
#include "ui/toolkit/ui_palette.h"

namespace vantor {

namespace uc = ui_constants;

namespace {
int32_t pair_entry(int32_t kind) {
  if (kind == 0) return uc::kColourPairEntries[0];
  if (kind == 2) return uc::kColourPairEntries[2];
  return uc::kColourPairEntries[1];
}
Vec4 blend(const Vec4& a, const Vec4& b, float f) {
  return {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f, a.z + (b.z - a.z) * f, a.w + (b.w - a.w) * f};
}
}  // namespace

void ui_colour_pair_first(Vec4* out, int32_t kind) { *out = ui_colour_palette[pair_entry(kind)]; }
void ui_colour_pair_second(Vec4* out, int32_t kind) { *out = ui_colour_palette[pair_entry(kind) + 1]; }

void ui_colour_fade_init(UiColourFade* record, int32_t kind) {
  record->colour = {1.0f, 1.0f, 1.0f, 1.0f};
  record->kind = kind;
  ui_colour_pair_first(&record->colour, kind);
  record->state = 1;
  record->time = 0.0f;
}

void ui_colour_fade_update(UiColourFade* record, float dt) {
  Vec4 first, second;
  ui_colour_pair_first(&first, record->kind);
  ui_colour_pair_second(&second, record->kind);
  record->time += dt;
  switch (record->state) {
    case 1:
      record->state = 2;
      record->time = 0.0f;
      break;
    case 2: {
      const float u = record->time * uc::kPulseSwingRate;
      if (u > 1.0f) {
        record->state = 0;
        record->time = 0.0f;
        break;
      }
      const float s = ease_in_out_cubic(u, 0.0f, 1.0f, 1.0f);
      if (s < uc::kPulseMidpoint)
        record->colour = blend(first, second, s * uc::kEaseTwo);
      else
        record->colour = blend(second, first, (s - uc::kPulseMidpoint) * uc::kEaseTwo);
      break;
    }
    case 0:
      record->colour = first;
      if (record->time > uc::kPulseMidpoint) record->state = 1;
      break;
    default:
      break;
  }
}

void ui_colour_blink_init(UiColourBlink* record, int32_t kind) {
  record->colour = {1.0f, 1.0f, 1.0f, 1.0f};
  record->kind = kind;
  record->state = -1;
  ui_colour_pair_first(&record->colour, kind);
}

void ui_colour_blink_start(UiColourBlink* record) {
  record->state = 0;
  record->time = 0.0f;
  ui_colour_pair_second(&record->colour, record->kind == 0 ? 0 : 1);
}

void ui_colour_blink_update(UiColourBlink* record, float dt) {
  if (record->state >= 0) {
    if (record->time < uc::kBlinkPhaseLength) {
      record->time += dt;
    } else {
      ++record->state;
      record->time = 0.0f;
    }
  }
  if (record->state < 6) {
    const bool odd = record->state < 0 || (record->state & 1) != 0;
    if (odd)
      ui_colour_pair_first(&record->colour, record->kind);
    else
      ui_colour_pair_second(&record->colour, record->kind);
  } else {
    ui_colour_blink_stop(record);
  }
}

void ui_colour_blink_stop(UiColourBlink* record) {
  record->time = 0.0f;
  record->state = -1;
  ui_colour_pair_first(&record->colour, record->kind);
}

uint8_t ui_colour_blink_is_active(const UiColourBlink* record) { return record->state >= 0 ? 1 : 0; }

}  // namespace vantor
