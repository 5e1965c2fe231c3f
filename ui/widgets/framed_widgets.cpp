/*
 * Builds framed widgets out of picture frames and texts: an optional background, fill and rim
 * frames in one of six looks, and in some widgets a heading, body, title or caption. Constructors
 * create the frames as children; the layout functions then place and size fill and rim from the
 * stored width and height and, where there are texts, their measured heights. Updates put palette
 * colours and render state back on many of the frames. The framed item at the end wraps either a
 * titled label or a plain panel and forwards size, colour and measurements to it.
 */
#include "ui/widgets/framed_widgets.h"

#include <algorithm>
#include <new>

#include "core/text/message_texts.h"
#include "core/text/text_copy.h"
#include "ui/bars/layout_presets.h"
#include "ui/constants.h"
#include "ui/toolkit/ui_palette.h"
#include "ui/toolkit/ui_toolkit.h"
#include "ui/text/ui_text.h"

namespace vantor {

namespace uc = ui_constants;

namespace {

constexpr const char kBackgroundName[] = "framed_background";
constexpr const char kRimName[] = "framed_rim";
constexpr const char kFillName[] = "framed_fill";
constexpr const char kHeadingName[] = "framed_heading";
constexpr const char kBodyName[] = "framed_body";

// The looks: pictures, depth, render-state modes and palette colour (-1:
// none).
enum class Look { kSoftFill, kSoftRim, kSolidFill, kSolidRim, kSolidRimPlain, kSolidFillPlain };

// Makes one frame, dresses it for the look and adds it to the owner's children. The caller keeps
// the returned pointer so that layout and update can reach the frame. Rims and fills differ in
// depth offset, which is set here once and not touched again by the updates below.
UiFrame* frame_in_look(UiElement* owner, Look look) {
  auto* frame = new UiFrame(look == Look::kSoftRim || look == Look::kSolidRim || look == Look::kSolidRimPlain
                                ? kRimName
                                : kFillName);
  ui_frame_set_draw_when_empty(frame, 0);
  RenderState* state = ui_frame_render_state(frame);
  // Stays -1 for the two plain looks, whose frames leave here without a palette colour; the widget
  // using them sets it in its update.
  int32_t colour = -1;
  switch (look) {
    case Look::kSoftFill:
      ui_element_set_depth_offset(frame, uc::kFillDepth);
      render_state_set_blend_bits(state, uc::kSoftBlendBits);
      colour = uc::kSoftFillColour;
      ui_frame_set_images(frame, uc::kFrameSoftFill.names);
      break;
    case Look::kSoftRim:
      ui_element_set_depth_offset(frame, uc::kRimDepth);
      render_state_set_blend_bits(state, uc::kSoftBlendBits);
      colour = uc::kSoftRimColour;
      ui_frame_set_images(frame, uc::kFrameSoftRim.names);
      break;
    // The plain variant differs from its partner only in getting no colour, so both share one
    // case. The rims below do the same.
    case Look::kSolidFill:
    case Look::kSolidFillPlain:
      ui_element_set_depth_offset(frame, uc::kFillDepth);
      render_state_set_program(state, ui_image_program_one());
      render_state_set_blend_bits(state, uc::kSolidFillBlendBits);
      if (look == Look::kSolidFill) colour = uc::kSolidFillColour;
      ui_frame_set_images(frame, uc::kFrameSolidFill.names);
      break;
    case Look::kSolidRim:
    case Look::kSolidRimPlain:
      ui_element_set_depth_offset(frame, uc::kRimDepth);
      render_state_set_depth_bits(state, uc::kSolidRimDepthBits);
      render_state_set_cull_bits(state, uc::kSolidRimCullBits);
      if (look == Look::kSolidRim) colour = uc::kSolidRimColour;
      ui_frame_set_images(frame, uc::kFrameSolidRim.names);
      break;
  }
  if (colour >= 0) ui_frame_set_colour(frame, &ui_colour_palette[colour]);
  ui_element_add_child(owner, frame);
  return frame;
}

// The second and fourth bounds values are the vertical edges: edges at 12 and 40 give a height of
// 28.
float member_height(UiElement* member) {
  float b[4];
  ui_element_get_bounds(b, member);
  return b[3] - b[1];
}

// top_offset() is virtual, so an item whose content starts lower down shifts the centre by that
// much.
float member_centre(UiElement* item, UiElement* member) {
  const float h = member_height(member);
  return item->top_offset() + uc::kHalfFactor * h;
}

float text_height(UiText* text) { return text != nullptr ? member_height(text) : 0.0f; }

// The least height at which the texts fit: the heading's height scaled by kBandFactor to leave
// room around it, plus the body's height. A missing text counts as 0, so a widget with neither
// needs no height.
float d_need(UiFramedWidgetD* w) {
  return (w->heading ? uc::kBandFactor * text_height(w->heading) : 0.0f) + text_height(w->body);
}

}  // namespace

// ---- The base.

UiFramedWidget::UiFramedWidget(const char* name, int32_t style) : UiItem(name) {
  // Any other style leaves the widget without a background. The pointer then stays unset, which is
  // why update and the frame refresh test it before use.
  if (style != uc::kStyleFirstBackground && style != uc::kStyleSecondBackground) return;
  background = new UiFrame(kBackgroundName);
  ui_frame_set_draw_when_empty(background, 0);
  ui_element_add_child(this, background);
  ui_frame_set_images(background, style == uc::kStyleFirstBackground ? uc::kFrameBackgroundFirst.names
                                                                      : uc::kFrameBackgroundSecond.names);
  ui_element_set_depth_offset(background, uc::kBackgroundDepth);
  render_state_set_depth_bits(ui_frame_render_state(background), uc::kBackgroundDepthBits);
  render_state_set_cull_bits(ui_frame_render_state(background), uc::kBackgroundCullBits);
  ui_frame_set_colour(background, &ui_colour_palette[uc::kBackgroundColour]);
  // This function touches the background alone, which matters here: a derived constructor has not
  // yet made its fill and rim.
  ui_framed_widget_refresh_frame(this);
}

// Blend bits, program and colour are written on each update, so a change made to them from
// elsewhere lasts only until the next one. Depth and cull bits are set once, in the constructor.
void UiFramedWidget::update(float dt) {
  UiItem::update(dt);
  if (background == nullptr) return;
  RenderState* state = ui_frame_render_state(background);
  render_state_set_blend_bits(state, uc::kBackgroundBlendBits);
  render_state_set_program(state, ui_image_program_two());
  ui_frame_set_colour(background, &ui_colour_palette[uc::kBackgroundColour]);
}

// The item's size must be stored first, because the refresh reads width and height back from the
// widget. Only the background follows at once; fill and rim wait for a layout.
void UiFramedWidget::set_size(float w, float h) {
  ui_item_set_size(this, w, h);
  ui_framed_widget_refresh_frame(this);
}

void UiFramedWidget::refresh() { ui_framed_widget_refresh_frame(this); }

void ui_framed_widget_refresh_frame(UiFramedWidget* widget) {
  UiFrame* frame = widget->background;
  if (frame == nullptr) return;
  ui_frame_set_size(frame, widget->width, widget->height);
  float measured[2];
  ui_frame_measure_images(measured, frame);
  // The border inset is taken from the first measured value of the frame's pictures, not from the
  // widget's size.
  ui_frame_set_inset(frame, measured[0] * uc::kFrameBorderFactor);
}

// Keeps blend mode and program in step: modes 10 and 11 draw with program two, every other mode
// with program one. Setting the bits alone could leave a frame with the program of its former
// mode.
void ui_frame_set_blend_and_program(UiFrame* frame, int32_t mode) {
  RenderState* state = ui_frame_render_state(frame);
  render_state_set_blend_bits(state, mode);
  render_state_set_program(state, mode == 10 || mode == 11 ? ui_image_program_two() : ui_image_program_one());
}

// ---- A, B and C.

UiFramedPanel::UiFramedPanel(const char* name, int32_t style) : UiFramedWidget(name, style) {}

float UiFramedPanel::top_offset() { return 0.0f; }
// Read from the rim frame rather than from the widget's height, so the answer is that of the last
// layout, not of a size stored since.
float UiFramedPanel::content_height() { return member_height(rim); }
float UiFramedPanel::vertical_centre() { return member_centre(this, rim); }
void UiFramedPanel::layout() { ui_framed_widget_fill_layout(this); }

void UiFramedPanel::refresh() {
  ui_framed_widget_refresh_frame(this);
  layout();
}

// Fill and rim cover the same area from the widget's origin. Both must exist; the constructors of
// A, B and C make them before a layout can run.
void ui_framed_widget_fill_layout(UiFramedPanel* w) {
  ui_element_set_position(w->fill, 0.0f, 0.0f, 0.0f);
  ui_element_set_position(w->rim, 0.0f, 0.0f, 0.0f);
  ui_frame_set_size(w->fill, w->width, w->height);
  ui_frame_set_size(w->rim, w->width, w->height);
}

UiFramedWidgetA::UiFramedWidgetA(const char* name, int32_t style) : UiFramedPanel(name, style) {
  fill = frame_in_look(this, Look::kSoftFill);
  rim = frame_in_look(this, Look::kSoftRim);
}

// Colours the fill and leaves the rim alone. A's update does not set the fill's colour, so the one
// given here stays.
void UiFramedWidgetA::set_colour(const Vec4* colour) { ui_frame_set_colour(fill, colour); }

// The base update does not lay out the fill and rim, so this layout brings them to a width or
// height stored since the last one.
void UiFramedWidgetA::update(float dt) {
  UiFramedWidget::update(dt);
  layout();
}

UiFramedWidgetA* ui_framed_widget_a_plain_construct(const char* name) {
  auto* w = new UiFramedWidgetA(name, uc::kStyleFirstBackground);
  // Replaces the soft blend bits the look has just set. A's update writes render state to the
  // background only, so this choice holds.
  render_state_set_blend_bits(ui_frame_render_state(w->fill), uc::kPlainFillBlendBits);
  return w;
}

UiFramedWidgetB::UiFramedWidgetB(const char* name, int32_t style) : UiFramedPanel(name, style) {
  rim = frame_in_look(this, Look::kSolidRim);
  fill = frame_in_look(this, Look::kSolidFill);
}

// Colours are set again from the palette on each update, so B needs no colour setter for its fill
// and rim: another colour would last only until the next update.
void UiFramedWidgetB::update(float dt) {
  UiFramedWidget::update(dt);
  ui_frame_set_colour(fill, &ui_colour_palette[uc::kSolidFillColour]);
  ui_frame_set_colour(rim, &ui_colour_palette[uc::kSolidRimColour]);
  layout();
}

UiFramedWidgetC::UiFramedWidgetC(const char* name, int32_t style) : UiFramedPanel(name, style) {
  rim = frame_in_look(this, Look::kSolidRimPlain);
  fill = frame_in_look(this, Look::kSolidFillPlain);
}

// The plain looks gave these frames no colour, so the first update supplies it. The fill uses the
// same entry as B's, but the rim takes the soft rim colour.
void UiFramedWidgetC::update(float dt) {
  UiFramedWidget::update(dt);
  ui_frame_set_colour(fill, &ui_colour_palette[uc::kSolidFillColour]);
  ui_frame_set_colour(rim, &ui_colour_palette[uc::kSoftRimColour]);
  layout();
}

// ---- D.

UiFramedWidgetD::UiFramedWidgetD(const char* heading_text, const char* body_text, const char* name, int32_t style,
                                 float heading_y_, float body_y_, float text_margin_)
    : UiFramedWidget(name, style), heading_y(heading_y_), body_y(body_y_), text_margin(text_margin_) {
  fill = frame_in_look(this, Look::kSoftFill);
  rim = frame_in_look(this, Look::kSoftRim);
  // Heading and body are each optional. A null text makes no child and leaves the pointer unset,
  // so the functions below check each one before use. An empty string still makes the child, which
  // can then be given words later.
  if (heading_text != nullptr) {
    heading = new UiText(kHeadingName);
    ui_text_set_font(heading, uc::kHeadingFont);
    ui_text_set_string(heading, heading_text);
    ui_text_set_halign(heading, 2);
    ui_text_set_valign(heading, 2);
    ui_element_add_child(this, heading);
  }
  if (body_text != nullptr) {
    body = new UiText(kBodyName);
    ui_text_set_font(body, uc::kBodyFont);
    ui_text_set_string(body, body_text);
    ui_text_set_halign(body, 2);
    ui_text_set_valign(body, 1);
    ui_element_add_child(this, body);
  }
}

float UiFramedWidgetD::top_offset() { return 0.0f; }
float UiFramedWidgetD::content_height() { return member_height(rim); }
float UiFramedWidgetD::vertical_centre() { return member_centre(this, rim); }
void UiFramedWidgetD::set_size(float w, float h) { ui_framed_widget_d_set_size(this, w, h); }
void UiFramedWidgetD::layout() { ui_framed_widget_d_layout(this); }

void UiFramedWidgetD::refresh() {
  ui_framed_widget_refresh_frame(this);
  layout();
}

void UiFramedWidgetD::update(float dt) {
  UiFramedWidget::update(dt);
  layout();
}

// Changes an existing heading only; a widget built without one does not gain it here. The new
// text's height is taken into account by the layout in the next update.
void UiFramedWidgetD::set_heading(const char* text) {
  if (heading != nullptr) ui_text_set_string(heading, text);
}

void UiFramedWidgetD::set_body(const char* text) {
  if (body != nullptr) ui_text_set_string(body, text);
}

// The height asked for is a minimum: it is raised to what the texts need, so asking for 40 when
// they need 55 stores 55. The line widths set at the end can change how the texts wrap, and so
// their height, which is why the layout measures them again.
void ui_framed_widget_d_set_size(UiFramedWidgetD* w, float width, float height) {
  const float need = d_need(w);
  ui_item_set_size(w, width, height > need ? height : need);
  ui_framed_widget_refresh_frame(w);
  if (w->heading) ui_text_set_line_width(w->heading, width - w->text_margin);
  if (w->body) ui_text_set_line_width(w->body, width - w->text_margin);
}

void ui_framed_widget_d_layout(UiFramedWidgetD* w) {
  ui_element_set_position(w->fill, 0.0f, 0.0f, 0.0f);
  ui_element_set_position(w->rim, 0.0f, 0.0f, 0.0f);
  // Measured again because a text or its wrapping may have changed since the size was set. The
  // result is used for this layout and not stored in the widget. With a height of 80 and a need of
  // 100, both frames become 100 high, and a heading_y of 0.25 puts the heading's centre at 25.
  const float t = std::max(w->height, d_need(w));
  if (w->heading) ui_element_set_centre(w->heading, w->width * uc::kHalfFactor, t * w->heading_y);
  if (w->body) ui_element_set_centre(w->body, w->width * uc::kHalfFactor, t * w->body_y);
  ui_frame_set_size(w->fill, w->width, t);
  ui_frame_set_size(w->rim, w->width, t);
}

// ---- The titled label.

namespace {
constexpr const char kLabelTitleName[] = "framed_label_title";
constexpr const char kLabelCaptionName[] = "framed_label_caption";
constexpr const char kLabelSideName[] = "framed_label_side";

void label_colours(UiFramedLabel* l) {
  // Header fill and rim are created together, so one test covers both.
  if (l->header_fill != nullptr) {
    ui_frame_set_colour(l->header_fill, &ui_colour_palette[uc::kSolidFillColour]);
    ui_frame_set_colour(l->header_rim, &ui_colour_palette[uc::kSolidRimColour]);
  }
  ui_frame_set_colour(l->body_fill, &ui_colour_palette[uc::kSoftFillColour]);
  ui_frame_set_colour(l->body_rim, &ui_colour_palette[uc::kSoftRimColour]);
  if (l->title != nullptr) ui_text_set_colour(l->title, &ui_colour_palette[uc::kLabelTitleColour]);
}
}  // namespace

UiFramedLabel::UiFramedLabel(const char* title_text, int32_t font, const char* name, int32_t style)
    : UiFramedWidget(name, style) {
  body_fill = frame_in_look(this, Look::kSoftFill);
  body_rim = frame_in_look(this, Look::kSoftRim);
  header_rim = frame_in_look(this, Look::kSolidRim);
  header_fill = frame_in_look(this, Look::kSolidFill);
  title = new UiText(kLabelTitleName);
  ui_element_add_child(this, title);
  ui_text_set_font(title, font);
  ui_text_set_halign(title, 2);
  ui_text_set_valign(title, 1);
  ui_text_set_string(title, title_text != nullptr ? title_text : "");
  // Comes after the font and string are set, because the header band's height is derived from the
  // title's measured height.
  ui_framed_label_layout(this);
  label_colours(this);
}

float UiFramedLabel::title_centre() { return uc::kHalfFactor * member_height(header_rim); }
// The content begins below the header band, so the offset is the header's height. With a header 30
// high and a body rim 100 high, vertical_centre() is 30 plus kHalfFactor times 100.
float UiFramedLabel::top_offset() { return member_height(header_rim); }
float UiFramedLabel::vertical_centre() { return top_offset() + uc::kHalfFactor * member_height(body_rim); }
float UiFramedLabel::content_height() { return member_height(body_rim); }
void UiFramedLabel::set_colour(const Vec4* colour) { ui_frame_set_colour(body_fill, colour); }
void UiFramedLabel::layout() { ui_framed_label_layout(this); }

void UiFramedLabel::refresh() {
  ui_framed_widget_refresh_frame(this);
  ui_framed_label_layout(this);
}

void UiFramedLabel::update(float dt) { ui_framed_label_update(this, dt); }

// The words are formatted into the label's own buffer, with its size as the limit. Filling that
// buffer also keeps ui_caption_show from putting the default caption in their place.
void UiFramedLabel::set_caption(const char* text) {
  if (caption == nullptr) ui_framed_label_create_caption(this);
  format_one_string(caption_text, sizeof caption_text, uc::kCaptionFormat, text);
  ui_text_set_string(caption, caption_text);
}

UiFramedLabel* ui_framed_label_plain_construct(const char* title_text, int32_t font, const char* name) {
  auto* label = new UiFramedLabel(title_text, font, name, uc::kStyleFirstBackground);
  render_state_set_blend_bits(ui_frame_render_state(label->body_fill), uc::kPlainFillBlendBits);
  render_state_set_blend_bits(ui_frame_render_state(label->header_fill), uc::kPlainFillBlendBits);
  return label;
}

// Does no layout itself: a title of another height changes the header band only when the label is
// next laid out.
void ui_framed_label_set_title(UiFramedLabel* label, const char* text) { ui_text_set_string(label->title, text); }

// Expects the label to have no caption yet, as set_caption and ui_caption_show check first. A
// second call would add another child and lose the pointer to the first. The position is left to
// the layout.
void ui_framed_label_create_caption(UiFramedLabel* label) {
  label->caption = new UiText(kLabelCaptionName);
  ui_text_set_halign(label->caption, 1);
  ui_text_set_valign(label->caption, 1);
  label->add_child(label->caption);
}

void ui_caption_show(UiFramedLabel* label, uint8_t show) {
  if (label->caption == nullptr) ui_framed_label_create_caption(label);
  // An empty buffer means no words have been set, so the default message is used; a caption given
  // earlier is kept. This also happens when the caption is being hidden.
  if (label->caption_text[0] == '\0') {
    format_one_string(label->caption_text, sizeof label->caption_text, uc::kDefaultCaptionFormat,
                      get_message_text(uc::kDefaultCaptionMessage));
    ui_text_set_string(label->caption, label->caption_text);
  }
  ui_element_set_visible(label->caption, show);
  // Places the caption, which may have been created just above and has no position until a layout
  // has run.
  label->layout();
}

void ui_framed_label_add_side(UiFramedLabel* label, UiElement* element) {
  // The side holder is made for the first element and shared by later ones. Its x is read from the
  // preset pair only at that moment, so adding more elements does not move it.
  if (label->side == nullptr) {
    label->side = new UiElement(kLabelSideName);
    label->add_child(label->side);
    float pair[2];
    ui_preset_pair_select(pair);
    ui_element_set_position(label->side, pair[0], 0.0f, 0.0f);
  }
  label->side->add_child(element);
}

// Stacks the label from the top: the title's height decides the header band, and the body takes
// what is left. If the band comes to 40, a label 100 high has its body at y 40 with a height of
// 60; a label only 30 high gets max(-10, 0), a body of height 0. Without a title the band is 0 and
// the body fills the label.
void ui_framed_label_layout(UiFramedLabel* l) {
  const float w = l->width;
  float band = 0.0f;
  if (l->title != nullptr) {
    const float th = member_height(l->title);
    ui_element_set_position(l->title, w * uc::kHalfFactor, th, 0.0f);
    band = th * uc::kBandFactor;
  }
  ui_element_set_position(l->body_fill, 0.0f, band, 0.0f);
  ui_element_set_position(l->body_rim, 0.0f, band, 0.0f);
  if (l->header_fill != nullptr) {
    ui_frame_set_size(l->header_fill, w, band);
    ui_frame_set_size(l->header_rim, w, band);
  }
  // A title taller than the label leaves the body empty, never inverted.
  const float body = std::max(l->height - band, 0.0f);
  ui_frame_set_size(l->body_fill, w, body);
  ui_frame_set_size(l->body_rim, w, body);
  if (l->caption != nullptr) {
    float pair[2];
    ui_preset_pair_select_keep(pair);
    // Measured back from the right edge, so the caption follows the label's width: a width of 300
    // and a pair[0] of 16 give x 284.
    ui_element_set_position(l->caption, w - pair[0], band * uc::kHalfFactor, 0.0f);
  }
}

void ui_framed_label_update(UiFramedLabel* l, float dt) {
  // The class name before update is essential: a plain virtual call would reach
  // UiFramedLabel::update, which calls this function, and never end.
  l->UiFramedWidget::update(dt);
  ui_frame_set_blend_and_program(l->body_fill, uc::kSoftBlendBits);
  ui_frame_set_blend_and_program(l->header_fill, uc::kSolidFillBlendBits);
  ui_frame_set_blend_and_program(l->header_rim, uc::kBackgroundBlendBits);
  ui_frame_set_blend_and_program(l->body_rim, uc::kSoftBlendBits);
  // No layout follows here, unlike in the updates of A to D, so whoever resizes a label calls
  // layout() or refresh() afterwards.
  label_colours(l);
}

// ---- The framed item.

UiFramedItem::UiFramedItem(const char* text)
    : UiItem(uc::kFramedItemName), state_flag(0) {
  // Only a null text selects the untitled panel; an empty string still builds a label, with an
  // empty title. Either way member is set, so the forwarding methods below use it without a check.
  if (text != nullptr)
    member = new UiFramedLabel(text, uc::kFramedItemFont, uc::kFramedItemName, uc::kStyleFirstBackground);
  else
    member = new UiFramedWidgetA(uc::kFramedItemName, uc::kStyleFirstBackground);
  ui_element_add_child(this, member);
}

void UiFramedItem::update_bounds() {
  ui_element_bounds_from(this, member);
}

void UiFramedItem::set_size(float w, float h) {
  ui_item_set_size(this, w, h);
  // Passes on the size the item has stored, not the arguments, so item and member agree on the
  // size.
  member->set_size(width, height);
  float b[4];
  ui_element_get_bounds(b, member);
  // Needed because UiFramedWidget::set_size resizes only the background; without it the member's
  // fill and rim would keep their old size for now.
  member->layout();
}

float UiFramedItem::top_offset() { return member->top_offset(); }
float UiFramedItem::vertical_centre() { return member->vertical_centre(); }
float UiFramedItem::content_height() { return member->content_height(); }
// Which frame is coloured depends on the member: the body fill of a label, or the single fill of
// an untitled panel.
void UiFramedItem::set_colour(const Vec4* colour) { member->set_colour(colour); }

}  // namespace vantor
