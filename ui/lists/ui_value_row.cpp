/*
 * Builds the parts of one list row on the row's own stage, fills them with a label, a record and a
 * number, and lays them out from both ends of the row. build() comes first: it creates only the
 * parts the bits and the mode ask for, and the others stay null, which the later methods test. The
 * fill functions then write the contents, and row_update() sets colours and visibility and
 * arranges the parts again. Rows of one list share its widest_label, so a wide label in one row
 * moves the columns of the others when they are next arranged.
 */
#include "ui/lists/ui_value_row.h"

#include <cstdio>

#include "core/session/timed_state.h"
#include "core/text/number_format.h"
#include "render/device/render_state.h"
#include "ui/animation/stage_transitions.h"
#include "ui/bars/layout_presets.h"
#include "ui/constants.h"
#include "ui/lists/ui_list_view.h"
#include "ui/text/ui_text.h"
#include "ui/toolkit/ui_layer.h"
#include "ui/toolkit/ui_palette.h"
#include "ui/toolkit/ui_stage.h"
#include "ui/toolkit/ui_toolkit.h"
#include "ui/widgets/nine_image_frame.h"
#include "ui/widgets/ui_image.h"
#include "ui/widgets/ui_image_box.h"
#include "ui/widgets/ui_player_card.h"

namespace vantor {

namespace uc = ui_constants;

namespace {

// The composite row's build by mode: style and scale.
int32_t build_style(int32_t mode) { return mode == 1 || mode == 2 ? 1 : 3; }
// A mode outside 0 to 3 takes the first scale, which keeps the index within 0 to 3.
float build_scale(int32_t mode) { return uc::kValueRowScales[mode >= 0 && mode <= 3 ? mode : 0]; }
// Modes 0, 2 and 3 show the number in the value text.
bool number_in_value_text(int32_t mode) { return mode == 0 || mode == 2 || mode == 3; }

UiElement* group(UiElement* parent) {
  auto* g = new UiElement(uc::kValueRowPartName);
  parent->add_child(g);
  return g;
}

UiText* row_text(UiElement* parent) {
  auto* t = new UiText(uc::kValueRowPartName);
  ui_text_set_valign(t, 2);
  parent->add_child(t);
  return t;
}

UiImage* named_image(UiElement* parent, const char* name) {
  auto* image = new UiImage(uc::kValueRowPartName);
  ui_image_set_texture(image, name, 1);
  parent->add_child(image);
  return image;
}

UiFrame* row_frame(const uc::UiFramePictures& pictures, int32_t blend, float w, float h, int32_t state) {
  auto* f = new UiFrame(uc::kValueRowPartName);
  ui_frame_set_images(f, pictures.names);
  render_state_set_blend_bits(ui_frame_render_state(f), blend);
  ui_frame_set_size(f, w, h);
  // The state argument ends up as the frame's depth offset; only the blend bits go to the render
  // state.
  ui_element_set_depth_offset(f, state);
  return f;
}

}  // namespace

UiValueRow::UiValueRow(int32_t mode_, uint32_t parts_, float width_, float height_, int32_t index_,
                       UiListView* list_)
    : UiElement(uc::kValueRowName),
      width(width_),
      height(height_),
      index(index_),
      blend_mode(uc::kValueRowBlend),
      parts(parts_),
      list(list_),
      stage(ui_stage_create()),
      mode(mode_) {
  ui_colour_fade_init(&selection_fade, uc::kValueRowSelectionFade);
  ui_stage_ref_set_value(stage, this);
}

UiValueRow::~UiValueRow() {
  // The host passed here must be the same row pointer that the constructor stored in the stage.
  ui_stage_release_for_host(stage, this);
  stage = nullptr;
  ui_colour_fade_destruct(&selection_fade);
}

void UiValueRow::update_bounds() {
  ui_element_set_bounds_size(this, width, height);
}

void ui_value_row_reset(UiValueRow* row) {
  row->frame = nullptr;
  row->divider = nullptr;
  row->label = nullptr;
  row->composite = nullptr;
  row->arrow_a = row->arrow_b = nullptr;
  row->arrow_group = nullptr;
  row->marker = nullptr;
  row->highlight_box = nullptr;
  row->content = row->left_group = row->right_group = nullptr;
  row->value_text = nullptr;
  row->time = 0.0f;
}

UiLayer* UiValueRow::build() {
  auto* layer = ui_layer_create(uc::kValueRowLayerName);
  ui_stage_set_content(stage, layer, ui_new_element_c());
  // The old pointers belong to the previous layer, so they are dropped before any new part is
  // made. Parts whose bit is off then stay null instead of keeping a pointer from an earlier
  // build.
  ui_value_row_reset(this);
  // Only joined rows depend on the slot: index 0 takes the first picture set, and every later
  // index, the last included, takes the other one.
  const uc::UiFramePictures& pictures =
      joined == 0 ? uc::kValueRowFramePlain : index == 0 ? uc::kValueRowFrameFirst : uc::kValueRowFrameOther;
  frame = row_frame(pictures, blend_mode, width, height, uc::kValueRowFrameState);
  layer->add_child(frame);
  if (joined != 0) {
    divider = row_frame(uc::kValueRowDivider, uc::kValueRowDividerBlend, width, height, uc::kValueRowDividerState);
    layer->add_child(divider);
    // The last slot has no row below it to be divided from. With 8 row slots this hides the
    // divider of index 7; a row without a list keeps its divider visible.
    if (list != nullptr && index == int32_t(list->row_slots) - 1) ui_element_set_visible(divider, 0);
  }
  content = group(layer);
  left_group = group(content);
  right_group = group(content);
  if ((parts & kValueRowLabel) != 0) {
    label = row_text(content);
    if (mode == 3) ui_text_set_max_width(label, uc::kValueRowModeThreeLabelWidth);
  }
  composite = new UiCustomElement;
  left_group->add_child(composite);
  if (mode == 3) ui_custom_element_set_layout_param(composite, uc::kValueRowModeThreeLayout);
  if ((parts & kValueRowArrows) != 0) {
    arrow_group = group(left_group);
    arrow_a = named_image(arrow_group, uc::kValueRowArrowA);
    arrow_b = named_image(arrow_group, uc::kValueRowArrowB);
  }
  if ((parts & kValueRowMarker) != 0) {
    marker = named_image(right_group, uc::kValueRowMarkerImage);
    const Vec4& c = ui_colour_palette[uc::kValueRowMarkerColour];
    ui_image_set_colour(marker, c);
    ui_image_set_vec4_a(marker, Vec4{c.x, c.y, c.z, uc::kHalfFactor});
    render_state_set_blend_bits(ui_image_render_state(marker), uc::kValueRowMarkerBlend);
  }
  if ((parts & kValueRowHighlight) != 0) {
    highlight_box = new UiImageBox(uc::kValueRowHighlightKind, 0);
    // The box starts hidden and stays so until set_highlight() shows it. row_update() also reads
    // this flag to decide whether the frame may pulse.
    ui_element_set_visible(highlight_box, 0);
    content->add_child(highlight_box);
  }
  // Mode 1 gets no value text even when the value bit is set, because its number is written into
  // the composite row instead.
  if ((parts & kValueRowValue) != 0 && number_in_value_text(mode)) value_text = row_text(right_group);
  // Index 0 counts as even, so rows 0, 2 and 4 take the even colour and rows 1, 3 and 5 the odd
  // one.
  style_frame(frame, (index & 1) == 0 ? 1 : 0);
  return layer;
}

float ui_value_row_preset_float() {
  float pair[2];
  ui_preset_pair_select(pair);
  return pair[0];
}

float UiValueRow::edge_inset() { return uc::kValueRowEdgeInset; }
float UiValueRow::content_centre_y() { return height * uc::kValueRowCentreShare; }

// Only direct children are read, and only the right and bottom edges can grow. Own bounds from 0
// to 10 with a child reaching 30 give a right edge of 30, while a child starting at -5 leaves the
// left edge at 0.
void ui_element_extent_with_children(float* out, UiElement* element) {
  ui_element_get_bounds(out, element);
  for (size_t i = 0; i < element->children.size(); ++i) {
    float b[4];
    ui_element_get_bounds(b, element->children[i]);
    if (b[2] > out[2]) out[2] = b[2];
    if (b[3] > out[3]) out[3] = b[3];
  }
}

// The minimum reserves space without stretching the part. With x = 8, a part 40 wide, a minimum of
// 60 and a gap of 8, the part sits at 8 and the next x is 8 + 60 + 8 = 76.
float ui_value_row_place_forward(UiValueRow* row, UiElement* part, float x, float minimum) {
  float e[4];
  ui_element_extent_with_children(e, part);
  // The y origin of the content is the row's centre line, set by arrange(), so moving a part up by
  // half its height centres it.
  ui_element_set_position(part, x, -(uc::kHalfFactor * (e[3] - e[1])), 0.0f);
  const float gap = row->edge_inset();
  float w = e[2] - e[0];
  if (w < minimum) w = minimum;
  return x + float(w + gap);
}

// Here x is the part's right edge. A part 30 wide at x = 200 is placed at 170, and with a gap of 8
// the next x is 162. A minimum of 50 would still place it at 170 but return 142.
float ui_value_row_place_backward(UiValueRow* row, UiElement* part, float x, float minimum) {
  float e[4];
  ui_element_extent_with_children(e, part);
  const float w = e[2] - e[0];
  ui_element_set_position(part, x - w, -(uc::kHalfFactor * (e[3] - e[1])), 0.0f);
  const float gap = row->edge_inset();
  const float next = x - (w > minimum ? w : minimum);
  return next - gap;
}

void UiValueRow::arrange(float* left_end, float* right_start) {
  // Before the first build neither output is written, so a caller that reads the ends must have
  // built the row.
  if (content == nullptr) return;
  float x = edge_inset();
  // Using the list's widest label as the minimum starts the composite rows of all its rows at the
  // same x, however short their own labels are.
  if ((parts & kValueRowLabel) != 0 && label != nullptr)
    x = ui_value_row_place_forward(this, label, x, list != nullptr ? list->widest_label : 0.0f);
  // No test is needed here, since build() creates the composite row whenever it creates the
  // content.
  x = ui_value_row_place_forward(this, composite, x, 0.0f);
  *left_end = x;
  // The right side is filled from the edge inwards: highlight box, marker, value text, arrows. A
  // part that was not built takes no space, so the next one moves outwards. The tests ask whether
  // a part exists, not whether it is visible.
  x = width - edge_inset();
  if ((parts & kValueRowHighlight) != 0 && highlight_box != nullptr)
    x = ui_value_row_place_backward(this, highlight_box, x, 0.0f);
  if ((parts & kValueRowMarker) != 0 && marker != nullptr) x = ui_value_row_place_backward(this, marker, x, 0.0f);
  if ((parts & kValueRowValue) != 0 && value_text != nullptr)
    x = ui_value_row_place_backward(this, value_text, x, 0.0f);
  if ((parts & kValueRowArrows) != 0 && arrow_group != nullptr)
    x = ui_value_row_place_backward(this, arrow_group, x, 0.0f);
  *right_start = x;
  ui_element_set_centre(content, 0.0f, content_centre_y());
  // Arranging also shows the content, so a later arrange(), including the one in row_update(),
  // ends the hidden state set by ui_value_row_clear().
  ui_element_set_visible(content, 1);
}

void UiValueRow::row_update(float dt, uint8_t selected) {
  time += dt;
  if (content == nullptr) return;
  const Vec4* c = &ui_colour_palette[0];
  if ((parts & kValueRowPulse) != 0 && frame != nullptr) {
    // The frame pulses only while the row is selected and its highlight box exists but is hidden.
    // In every other case the parity style is put back, which also removes a colour left by the
    // fade. The fade advances only while it is being shown.
    if (selected != 0 && highlight_box != nullptr && ui_element_get_visible_flag(highlight_box) == 0) {
      ui_colour_fade_update(&selection_fade, dt);
      ui_frame_set_colour(frame, ui_colour_fade_colour(&selection_fade));
    } else {
      style_frame(frame, (index & 1) == 0 ? 1 : 0);
    }
  }
  if (label != nullptr) ui_text_set_colour(label, c);
  // The value colour goes to whichever part carries the number: the value text in modes 0, 2 and
  // 3, otherwise the composite row.
  if ((parts & kValueRowValue) != 0) {
    if (number_in_value_text(mode)) {
      if (value_text != nullptr) ui_text_set_colour(value_text, c);
    } else if (composite != nullptr) {
      ui_custom_element_set_colour(composite, c);
    }
  }
  // Without a bound state the arrows and the marker keep the visibility they last had.
  if (bound != nullptr) {
    if (arrow_a != nullptr && arrow_b != nullptr) {
      // The second arrow takes precedence: when this byte is set, the first is hidden without
      // asking its own state, so the two are never shown together.
      if (get_byte_236(bound) != 0) {
        ui_element_set_visible(arrow_b, 1);
        ui_element_set_visible(arrow_a, 0);
      } else {
        ui_element_set_visible(arrow_b, 0);
        ui_element_set_visible(arrow_a, timed_state_a_active(bound));
      }
    }
    if (marker != nullptr) ui_element_set_visible(marker, timed_state_b_active(bound));
  }
  if (composite != nullptr) ui_custom_element_mark_dirty(composite);
  float left_end, right_start;
  arrange(&left_end, &right_start);
}

// The colours come from the row's virtual getters, so a derived row can change them and keep the
// rest of the styling.
void ui_value_row_style_frame(UiValueRow* row, UiFrame* frame, uint8_t even) {
  ui_element_set_depth_offset(frame, uc::kValueRowFrameState);
  render_state_set_blend_bits(ui_frame_render_state(frame), row->blend_mode);
  Vec4 colour;
  if (even != 0)
    row->even_row_colour(&colour);
  else
    row->odd_row_colour(&colour);
  ui_frame_set_colour(frame, &colour);
  ui_element_set_visible(frame, 1);
}

void UiValueRow::style_frame(UiFrame* f, uint8_t even) { ui_value_row_style_frame(this, f, even); }

void UiValueRow::set_highlight(uint8_t on) {
  if ((parts & kValueRowHighlight) == 0 || highlight_box == nullptr) return;
  ui_element_set_visible(highlight_box, on != 0 ? 1 : 0);
}

void ui_palette_colour_59(Vec4* out) { *out = ui_colour_palette[uc::kValueRowEvenColour]; }
void ui_palette_colour_58(Vec4* out) { *out = ui_colour_palette[uc::kValueRowOddColour]; }
void UiValueRow::even_row_colour(Vec4* out) { ui_palette_colour_59(out); }
void UiValueRow::odd_row_colour(Vec4* out) { ui_palette_colour_58(out); }

void ui_value_row_clear(UiValueRow* row) {
  if (row->content != nullptr) ui_element_set_visible(row->content, 0);
  // The frame may still carry the selection fade's colour, so it is styled again for the empty
  // row.
  if (row->frame != nullptr) row->style_frame(row->frame, (row->index & 1) == 0 ? 1 : 0);
}

void UiValueRow::clear_content() { ui_value_row_clear(this); }

void UiValueRow::refresh_content() {
  float left_end, right_start;
  arrange(&left_end, &right_start);
}

void ui_value_row_set_text(UiValueRow* row, int32_t value) {
  if (row->label == nullptr) return;
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, uc::kValueRowLabelFormat, value);
  ui_text_set_string(row->label, buffer);
  float b[4];
  ui_element_get_bounds(b, row->label);
  // The width only grows here. With a widest label of 40, a label of 52 raises it to 52, and a
  // later one of 30 leaves it there. Rows already laid out follow at their next arrange().
  if (row->list != nullptr && row->list->widest_label < b[2] - b[0]) row->list->widest_label = b[2] - b[0];
}

void ui_value_row_set_number(UiValueRow* row, int64_t value) {
  char grouped[64];
  format_number_grouped(grouped, sizeof grouped, value);
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, uc::kValueRowNumberFormat, grouped);
  // At most 31 characters.
  buffer[31] = '\0';
  // Modes 0, 2 and 3 write to the value text and mode 1 to the composite row; with any other mode
  // the number is not shown.
  if (number_in_value_text(row->mode)) {
    if (row->value_text != nullptr) ui_text_set_string(row->value_text, buffer);
  } else if (row->mode == 1 && row->composite != nullptr) {
    ui_custom_element_set_text(row->composite, buffer);
  }
}

// The record row takes no extra flag.
void ui_value_row_rebuild(UiValueRow* row, const UiObjectRecord* content, int32_t) {
  // A null record leaves the composite row as it was, with its previous contents.
  if (row->composite == nullptr || content == nullptr) return;
  // The style is the record row's font; the row shows the record's text.
  ui_composite_row_build(row->composite, content, build_style(row->mode), nullptr, nullptr,
                         row->width * build_scale(row->mode));
  ui_custom_element_set_text(row->composite, content->text);
  ui_custom_element_set_flag_a(row->composite, 1);
  ui_custom_element_set_toggle(row->composite, 1);
  // In mode 1 the composite row's text is the place for the number, so the record's text set above
  // is replaced until ui_value_row_set_number() writes there.
  if (row->mode == 1) ui_custom_element_set_text(row->composite, uc::kValueRowModeOneText);
}

void ui_value_row_show_number(UiValueRow* row, const UiObjectRecord* content, int64_t number) {
  // The rebuild has to come before the number: in mode 1 it writes the composite row's text and
  // would otherwise overwrite the number.
  ui_value_row_rebuild(row, content, 0);
  ui_value_row_set_number(row, number);
  if (row->content != nullptr) ui_element_set_visible(row->content, 1);
}

}  // namespace vantor
