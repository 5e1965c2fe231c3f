/*
 * Composes two kinds of panel from child elements and keeps the children sized to the panel. The
 * first wraps one frame, plain or titled, and may carry a marker whose events come back through
 * on_child_event. The second stacks a header band over a body, with the band height derived from
 * the measured title. Its constructor only creates the children. Sizes and positions come from
 * ui_titled_icon_panel_layout, which ui_titled_icon_panel_update also runs on each call after
 * setting colours, fade and icon, so a changed title or flag shows up at the next update.
 */
#include "ui/widgets/ui_titled_panel.h"

#include <algorithm>

#include "render/device/render_state.h"
#include "ui/constants.h"
#include "ui/elements/ui_animated_icon.h"
#include "ui/text/ui_text.h"
#include "ui/toolkit/ui_globals.h"
#include "ui/toolkit/ui_palette.h"
#include "ui/widgets/framed_widgets.h"
#include "ui/widgets/item_cells.h"
#include "ui/widgets/nine_image_frame.h"
#include "ui/widgets/ui_image_box.h"

namespace vantor {

namespace uc = ui_constants;

namespace {
// Bounds are read as low x, low y, high x, high y, so the height is the fourth value less the
// second.
float height_of(UiElement* e) {
  float b[4];
  ui_element_get_bounds(b, e);
  return b[3] - b[1];
}
}  // namespace

// ---- The titled panel.

UiTitledPanel::UiTitledPanel(int32_t marker_kind, const char* title, UiEventHandler* marker_handler)
    : UiItem(uc::kTitledPanelName) {
  if (title == nullptr)
    frame = ui_framed_widget_a_plain_construct(uc::kTitledPanelFrameName);
  else
    frame = ui_framed_label_plain_construct(title, uc::kTitledPanelTitleFont, uc::kTitledPanelFrameName);
  // A provisional size, so that the frame can be laid out before the first set_size call.
  frame->set_size(uc::kTitledPanelInitialSize, uc::kTitledPanelInitialSize);
  ui_element_add_child(this, frame);
  frame->layout();
  if (marker_kind == 1) {
    marker = ui_builtin_image_construct_a(new UiBuiltinImage);
    ui_element_add_child(this, marker);
    ui_element_set_handler(marker, marker_handler);
  } else {
    // The panel takes over marker_handler whichever kind is asked for: with no marker to hand it
    // to, it is deleted here. The caller must not use or free it afterwards, and a null handler is
    // harmless on this path.
    delete marker_handler;
  }
}

// Only the frame counts; the marker adds nothing to the panel's bounds.
void UiTitledPanel::update_bounds() {
  ui_element_bounds_from(this, frame);
}

// The panel keeps the requested size while the frame may end up taller. A new extra_height has no
// effect until this runs again, since its setter only stores the value.
void UiTitledPanel::set_size(float w, float h) {
  ui_item_set_size(this, w, h);
  frame->set_size(w, h);
  // The first sizing lets the frame settle on its own bounds, and the extra height is added to
  // those, not to h. A frame that measures 300 by 100 with extra_height 20 ends at 300 by 120. The
  // layout must follow, because the marker below asks for the title's centre.
  float b[4];
  ui_element_get_bounds(b, frame);
  frame->set_size(b[2] - b[0], b[3] - b[1] + extra_height);
  frame->layout();
  if (marker != nullptr) {
    float m[4];
    ui_element_get_bounds(m, marker);
    // Centring the marker at half its own width puts its left edge at x 0.
    ui_element_set_centre(marker, uc::kHalfFactor * (m[2] - m[0]), frame->title_centre());
  }
}

int32_t UiTitledPanel::on_child_event(UiElement* element, int32_t code, const void* param) {
  // The null test on element matters for a panel without a marker, where marker is null too and
  // would otherwise compare equal. The return value is 1 whether or not the event was acted on.
  if (code == 5 && element != nullptr && ui_element_is_enabled(element) != 0 && element == marker)
    ui_close_callback_invoke(param);
  return 1;
}

UiTitledPanelB* ui_titled_panel_b_construct(int32_t marker_kind, const char* title, UiEventHandler* marker_handler) {
  return new UiTitledPanelB(marker_kind, title, marker_handler);
}

void ui_titled_panel_set_marker_handler(UiTitledPanel* panel, UiEventHandler* handler) {
  ui_element_set_handler(panel->marker, handler);
}

// ---- The titled icon panel.

namespace {
// Adds the frame to the panel as a child; the depth offset sets its place among the overlapping
// layers.
UiFrame* icon_panel_frame(UiTitledIconPanel* panel, const char* const* pictures, int32_t depth) {
  auto* frame = new UiFrame(uc::kIconPanelFrameName);
  ui_frame_set_images(frame, pictures);
  ui_element_set_depth_offset(frame, depth);
  ui_element_add_child(panel, frame);
  return frame;
}

// Shares the fill depth with the fill frames, so a fill and its picture sit on the same layer.
UiImage* icon_panel_image(UiTitledIconPanel* panel, const char* picture) {
  auto* image = new UiImage(uc::kIconPanelImageName);
  ui_element_set_depth_offset(image, uc::kFillDepth);
  ui_image_set_texture(image, picture, 0);
  render_state_set_cull_bits(ui_image_render_state(image), 1);
  render_state_set_depth_bits(ui_image_render_state(image), 0);
  ui_element_add_child(panel, image);
  return image;
}

void bits(UiFrame* frame, int32_t depth_bits, int32_t cull_bits) {
  render_state_set_depth_bits(ui_frame_render_state(frame), depth_bits);
  render_state_set_cull_bits(ui_frame_render_state(frame), cull_bits);
}
}  // namespace

// Creates the children with no sizes; a layout or update has to run before the panel has its
// proper shape. A null title_text becomes an empty string, so the title element exists in every
// case.
UiTitledIconPanel::UiTitledIconPanel(uint8_t band_flag_, const char* title_text, int32_t font, int32_t icon_kind,
                                     const char* name)
    : UiItem(name), band_flag(band_flag_) {
  background = icon_panel_frame(this, uc::kFrameBackgroundFirst.names, uc::kBackgroundDepth);
  bits(background, 1, 2);
  body_fill = icon_panel_frame(this, uc::kFrameSoftFill.names, uc::kFillDepth);
  render_state_set_blend_bits(ui_frame_render_state(body_fill), uc::kSoftBlendBits);
  bits(body_fill, 0, 2);
  ui_frame_set_colour(body_fill, &ui_colour_palette[uc::kSoftFillColour]);
  body_image = icon_panel_image(this, uc::kIconPanelBodyPicture);
  body_rim = icon_panel_frame(this, uc::kFrameSoftRim.names, uc::kRimDepth);
  render_state_set_blend_bits(ui_frame_render_state(body_rim), uc::kSoftBlendBits);
  bits(body_rim, 1, 2);
  title = new UiText(uc::kIconPanelTitleName);
  ui_text_set_font(title, font);
  ui_text_set_halign(title, 2);
  ui_text_set_valign(title, 1);
  ui_text_set_string(title, title_text != nullptr ? title_text : "");
  ui_element_add_child(this, title);
  header_rim = icon_panel_frame(this, uc::kFrameSolidRim.names, uc::kRimDepth);
  bits(header_rim, 1, 2);
  header_fill = icon_panel_frame(this, uc::kFrameSolidFill.names, uc::kFillDepth);
  render_state_set_program(ui_frame_render_state(header_fill), ui_image_program_one());
  render_state_set_blend_bits(ui_frame_render_state(header_fill), uc::kSolidFillBlendBits);
  bits(header_fill, 0, 2);
  header_image = icon_panel_image(this, uc::kIconPanelHeaderPicture);
  if (icon_kind != 0) {
    icon_box = new UiImageBox(icon_kind, 1);
    // The box hangs on the title and not on the panel, so it moves with the title and its position
    // is relative to it.
    title->add_child(icon_box);
  }
}

// These three read the rims back, so they reflect the sizes given by the last layout. With a
// header 60 high and a body 200 high, and a half factor of 0.5, the vertical centre is 60 + 100 =
// 160.
float UiTitledIconPanel::top_offset() { return height_of(header_rim); }
float UiTitledIconPanel::vertical_centre() { return top_offset() + uc::kHalfFactor * height_of(body_rim); }
float UiTitledIconPanel::content_height() { return height_of(body_rim); }
void UiTitledIconPanel::layout() { ui_titled_icon_panel_layout(this); }
void UiTitledIconPanel::refresh() { ui_titled_icon_panel_layout(this); }
void UiTitledIconPanel::update(float dt) { ui_titled_icon_panel_update(this, dt); }
void UiTitledIconPanel::set_title(const char* text) { ui_text_set_string(title, text); }

void ui_titled_icon_panel_layout(UiTitledIconPanel* p) {
  const float w = p->width, h = p->height;
  float band = 0.0f, icon_x = 0.0f;
  if (p->title != nullptr) {
    // The line width has to be set before measuring, since wrapping changes the title's height and
    // the band is computed from that height.
    ui_text_set_line_width(p->title, w - uc::kIconPanelTitleMargin);
    float t[4];
    ui_element_get_bounds(t, p->title);
    const float f = p->band_flag != 0 ? uc::kIconPanelBandFactorSet : uc::kIconPanelBandFactorClear;
    band = (t[3] - t[1]) * f + uc::kIconPanelBandAddend;
    // Written as a negated comparison so that a NaN height also falls back to the minimum.
    if (!(band > uc::kIconPanelBandMinimum)) band = uc::kIconPanelBandMinimum;
    ui_element_set_position(p->title, w * uc::kHalfFactor, band * uc::kHalfFactor, 0.0f);
    if (p->icon_box != nullptr) {
      float b[4];
      ui_element_get_bounds(b, p->icon_box);
      // The centre goes one full box width left of the title's left edge, which leaves half a box
      // width of gap. With the edge at -80 and a box 30 wide, the centre is -110 and the box ends
      // at -95.
      icon_x = t[0] - (b[2] - b[0]);
      ui_element_set_centre(p->icon_box, icon_x, 0.0f);
    }
  }
  if (p->icon != nullptr) ui_element_set_centre(p->icon, icon_x, 0.0f);
  for (UiElement* e : {static_cast<UiElement*>(p->body_fill), static_cast<UiElement*>(p->body_image),
                       static_cast<UiElement*>(p->body_rim)})
    ui_element_set_position(e, 0.0f, band, 0.0f);
  if (p->header_fill != nullptr) {
    ui_frame_set_size(p->header_fill, w, band);
    ui_image_set_size(p->header_image, w, band);
    ui_frame_set_size(p->header_rim, w, band);
  }
  // A panel shorter than its band gets an empty body, never a negative height: h 50 with a band of
  // 60 gives 0.
  const float body = std::max(h - band, 0.0f);
  ui_frame_set_size(p->body_fill, w, body);
  ui_image_set_size(p->body_image, w, body);
  ui_frame_set_size(p->body_rim, w, body);
  if (p->background != nullptr) ui_frame_set_size(p->background, w, h);
}

void ui_titled_icon_panel_update(UiTitledIconPanel* p, float dt) {
  ui_frame_set_blend_and_program(p->body_fill, uc::kIconPanelModes[0]);
  ui_frame_set_blend_and_program(p->header_fill, uc::kIconPanelModes[1]);
  ui_frame_set_blend_and_program(p->header_rim, uc::kIconPanelModes[2]);
  ui_frame_set_blend_and_program(p->body_rim, uc::kIconPanelModes[3]);
  ui_frame_set_blend_and_program(p->background, uc::kIconPanelModes[4]);
  if (p->header_fill != nullptr) {
    ui_frame_set_colour(p->header_fill, &ui_colour_palette[uc::kSolidFillColour]);
    ui_image_set_colour(p->header_image, Vec4{0.0f, 0.0f, 0.0f, 1.0f});
    ui_frame_set_colour(p->header_rim, &ui_colour_palette[uc::kSolidRimColour]);
  }
  const Vec4& fill = ui_colour_palette[uc::kSoftFillColour];
  ui_frame_set_colour(p->body_fill, &fill);
  // The same constant scales the title height in the layout when band_flag is set, so changing it
  // alters both this tint and the band.
  const float shade = uc::kIconPanelBandFactorSet;
  ui_image_set_colour(p->body_image, Vec4{fill.x * shade, fill.y * shade, fill.z * shade, 1.0f});
  ui_frame_set_colour(p->body_rim, &ui_colour_palette[uc::kSoftRimColour]);
  if (p->title != nullptr) ui_text_set_colour(p->title, &ui_colour_palette[uc::kLabelTitleColour]);
  if (p->background != nullptr) ui_frame_set_colour(p->background, &ui_colour_palette[uc::kBackgroundColour]);
  if (p->icon_box != nullptr) {
    const float step = dt * uc::kIconPanelFadeRate;
    // The alpha moves linearly by dt times the rate and is held within 0 to 1. At a rate of 4, a
    // dt of 0.1 moves it by 0.4, so a full fade takes 0.25 time units. The box is hidden outright
    // at alpha 0 or when show_icon is clear.
    p->icon_alpha = p->icon_fade_in != 0 ? std::min(p->icon_alpha + step, 1.0f) : std::max(p->icon_alpha - step, 0.0f);
    ui_image_box_set_alpha(p->icon_box, p->icon_alpha);
    ui_element_set_visible(p->icon_box, p->icon_alpha > 0.0f && p->show_icon != 0 ? 1 : 0);
  }
  // The icon needs the box: a panel made without one shows none.
  if (p->show_icon != 0 && p->icon == nullptr && p->icon_box != nullptr) {
    // Made once and then kept; later changes of show_icon only toggle its visibility. It takes the
    // box's depth offset so both lie on the same layer.
    p->icon = new UiAnimatedIcon(uc::kIconPanelIconName);
    ui_icon_load_image(p->icon);
    p->title->add_child(p->icon);
    ui_element_set_depth_offset(p->icon, ui_element_get_depth_offset(p->icon_box));
  }
  if (p->icon != nullptr) ui_element_set_visible(p->icon, p->show_icon);
  // Has to come after the icon's creation, so that a new icon is placed in the same update that
  // first shows it.
  ui_titled_icon_panel_layout(p);
  if (p->background != nullptr) {
    float m[2];
    ui_frame_measure_images(m, p->background);
    // A positive background_flat makes the inset zero. Otherwise it is the negated measured width
    // times the factor: 32 at a factor of 0.5 gives -16.
    const float s = p->background_flat > 0.0f ? 0.0f : uc::kIconPanelBorderFactor;
    ui_frame_set_inset(p->background, -(m[0] * s));
  }
}

}  // namespace vantor
