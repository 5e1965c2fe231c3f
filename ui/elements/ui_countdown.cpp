/*
 * Shows a remaining time as minutes and seconds and makes it throb when low. ui_countdown_build
 * must come first, since it creates the frame and the texts. Setting or ticking the time stores it
 * and reformats the digits, while update touches only their colour and scale.
 */
#include "ui/elements/ui_countdown.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ui/constants.h"
#include "ui/text/ui_text.h"
#include "ui/toolkit/ui_palette.h"
#include "ui/widgets/framed_widgets.h"
#include "ui/widgets/ui_stack.h"

namespace vantor {

namespace uc = ui_constants;

UiCountdown::UiCountdown() : UiElement(uc::kCountdownName) {}

void UiCountdown::update(float) {
  if (!(time <= warning_time)) return;
  // As the time falls, t drops from just under the period to 0 and jumps back, so each beat starts
  // strong and fades to the base colour. With a period of 1, a time of 3.25 gives t = 0.25, a
  // quarter of the way to the warning colour. At time 0, t is 0 and the scale is 1.
  const float t = float(std::fmod(double(time), uc::kCountdownThrobPeriod));
  const Vec4& base = ui_colour_palette[uc::kCountdownBaseColour];
  const Vec4& warn = ui_colour_palette[uc::kCountdownWarningColour];
  const Vec4 colour{base.x + (warn.x - base.x) * t, base.y + (warn.y - base.y) * t, base.z + (warn.z - base.z) * t,
                    base.w + (warn.w - base.w) * t};
  ui_apply_to_three_parts(this, &colour);
  if (display != nullptr) ui_element_set_scale(display, 1.0f + uc::kCountdownThrobGrowth * t);
}

void UiCountdown::update_bounds() {
  if (frame == nullptr) return;
  // Only the frame counts, so the growing digits do not shift the place the overlay works out from
  // these bounds.
  ui_element_bounds_from(this, frame);
}

void ui_countdown_build(UiCountdown* c, float width) {
  c->frame = new UiFramedWidgetA(uc::kCountdownFrameName, uc::kStyleFirstBackground);
  c->frame->set_size(width, uc::kCountdownHeight);
  c->add_child(c->frame);
  c->caption = new UiText(uc::kCountdownTextName);
  ui_text_set_string(c->caption, uc::kCountdownCaption);
  ui_text_set_font(c->caption, uc::kCountdownFont);
  ui_text_set_halign(c->caption, 2);
  c->add_child(c->caption);
  ui_element_set_position(c->caption, width * uc::kHalfFactor, uc::kCountdownCaptionY, 0.0f);
  c->display = ui_hstack_construct();
  ui_hstack_set_align(c->display, 1);
  // The loop variable is a reference, so each new text is stored in the parts array.
  for (UiText*& part : c->parts) {
    part = new UiText(uc::kCountdownTextName);
    ui_text_set_font(part, uc::kCountdownFont);
    c->display->add_child(part);
  }
  // The separator is written once; ui_countdown_format rewrites only the minutes and seconds.
  ui_text_set_string(c->parts[1], uc::kCountdownSeparator);
  c->add_child(c->display);
  ui_countdown_format(c);
}

void ui_countdown_format(UiCountdown* c) {
  // Rounding up means 0:00 appears only when no time is left: 0.1 shows 0:01 and 59.2 shows 1:00.
  // A negative time shows as 0:00.
  const int32_t whole = int32_t(std::ceil(std::max(c->time, 0.0f)));
  char text[16];
  if (c->parts[0] != nullptr) {
    std::snprintf(text, sizeof text, "%d", whole / 60);
    ui_text_set_string(c->parts[0], text);
  }
  if (c->parts[2] != nullptr) {
    std::snprintf(text, sizeof text, "%02d", whole % 60);
    ui_text_set_string(c->parts[2], text);
  }
  if (c->display == nullptr || c->frame == nullptr) return;
  // The new digits can change the widths, so the row is arranged before it is measured and
  // centred.
  ui_hstack_arrange(c->display);
  float d[4];
  ui_element_get_bounds(d, c->display);
  ui_element_set_position(c->display, (c->frame->width - (d[2] - d[0])) * uc::kHalfFactor, uc::kCountdownTimeY,
                          0.0f);
}

void ui_countdown_set_time(UiCountdown* c, float seconds) {
  c->time = seconds;
  ui_countdown_format(c);
}

void ui_countdown_tick(UiCountdown* c, float dt) {
  c->time = c->time - dt;
  // Gives exactly 0.0 at the end, the value the overlay's tests compare with.
  if (c->time < 0.0f) c->time = 0.0f;
  ui_countdown_format(c);
}

// Includes the warning time itself, as does the test that starts the throb in update.
uint8_t ui_countdown_is_low(const UiCountdown* c) { return c->time <= c->warning_time ? 1 : 0; }

void ui_apply_to_three_parts(UiCountdown* c, const Vec4* colour) {
  for (UiText* part : c->parts)
    if (part != nullptr) ui_text_set_colour(part, colour);
}

}  // namespace vantor
