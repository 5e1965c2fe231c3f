#include "ui/bars/bar_panels.h"

#include <cinttypes>
#include <cstdio>

#include "core/text/message_texts.h"
#include "core/text/number_format.h"
#include "sound/sound_layer.h"
#include "ui/bars/layout_presets.h"
#include "ui/bars/ui_panel_host.h"
#include "ui/constants.h"
#include "ui/elements/ui_button_prompt.h"
#include "ui/text/ui_text.h"
#include "ui/toolkit/ui_game_services.h"
#include "ui/toolkit/ui_globals.h"
#include "ui/toolkit/ui_modal_stack.h"
#include "ui/toolkit/ui_palette.h"
#include "ui/widgets/framed_widgets.h"
#include "ui/widgets/ui_image.h"
#include "ui/widgets/ui_image_box.h"
#include "ui/elements/user_row_element.h"
#include "ui/widgets/ui_stack.h"

namespace vantor {

namespace uc = ui_constants;

namespace {

void size_frame(UiFramedWidget* frame, float width, float height) {
  frame->set_size(width, height);
  frame->layout();
}

Vec4 half_size(UiElement* element) {
  Vec4 h;
  ui_element_get_half_size(&h, element);
  return h;
}

UiText* make_text(int32_t font, int32_t valign, int32_t halign, const char* string) {
  auto* t = new UiText;
  ui_text_set_font(t, font);
  ui_text_set_valign(t, valign);
  ui_text_set_halign(t, halign);
  if (string != nullptr) ui_text_set_string(t, string);
  return t;
}

UiStack* make_row(uint8_t horizontal) {
  auto* s = new UiStack(horizontal);
  s->align = 1;
  return s;
}

const UiScreenRect& screen_rect(int32_t n) { return ui_screen_rects_get()->rects[n]; }

// The header's panels stand from the safe area's top, left to right: the
// title, then the subtitle; a description goes under the title.
float header_left() { return ui_panel_left_inset(); }
float header_top() { return ui_bar_panel_layout_top(); }
float description_top() { return header_top() + ui_layout_preset_b() + ui_panel_gap_metric(); }

// The footer's panels stand at the safe area's bottom, against its right.
void place_footer(UiElement* panel) {
  float anchor[2];
  ui_screen_anchor_get(anchor);
  const float x = (screen_rect(0).right - anchor[0]) - ui_kind_panel_width_metric();
  const float y = screen_rect(2).bottom - ui_panel_height_metric();
  ui_element_set_position(panel, x, y, 0.0f);
}

}  // namespace

// The base.

UiBarPanel::UiBarPanel() : pivot(new UiElement(uc::kBarPanelPivotName)) { ui_element_add_child(this, pivot); }

void UiBarPanel::update_bounds() {
  if (frame == nullptr) {
    ui_element_clear_bounds(this);
    return;
  }
  ui_element_get_bounds(bounds, frame);
}

void ui_bar_panel_set_size(UiBarPanel* panel, const float* pair) {
  panel->size[0] = pair[0];
  panel->size[1] = pair[1];
}

void ui_bar_panel_set_turn_angle(UiBarPanel* panel, float angle) { panel->turn_angle = angle; }

void ui_bar_panel_apply_turn(UiBarPanel* panel) {
  float b[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  if (panel->frame != nullptr) ui_element_get_bounds(b, panel->frame);
  const float cx = (b[0] + b[2]) * uc::kHalfFactor, cy = (b[1] + b[3]) * uc::kHalfFactor;
  Mat44 to_origin, turn, back, m;
  mat44_identity(&to_origin);
  to_origin.m[3][0] = -cx;
  to_origin.m[3][1] = -cy;
  const Vec4 axis{1.0f, 0.0f, 0.0f, 0.0f};
  rotation_from_axis_angle(&turn, &axis, panel->turn_angle);
  mat44_identity(&back);
  back.m[3][0] = cx;
  back.m[3][1] = cy;
  matrix_multiply(&m, &to_origin, &turn);
  matrix_multiply(&m, &m, &back);
  ui_element_set_matrix(panel->pivot, &m);
}

// The title.

UiTitlePanel::UiTitlePanel(UiBarBase* owner) : owner_bar(owner) {
  frame = new UiFramedWidgetB(uc::kTitlePanelFrameName, 1);
  pivot->add_child(frame);
  text = make_text(uc::kBarPanelFont, 1, 2, uc::kTitlePanelText);
  frame->add_child(text);
  ui_element_set_visible(this, 0);
}

void UiTitlePanel::update(float dt) {
  UiBarPanel::update(dt);
  if (ui_element_get_visible_flag(this) == 0) ui_element_set_visible(this, 1);
}

void ui_title_panel_rename(UiTitlePanel* panel, const char* text) { ui_text_set_string(panel->text, text); }

void ui_title_panel_setup(UiTitlePanel* panel) {
  size_frame(panel->frame, ui_info_panel_width(), ui_panel_height_metric());
  const Vec4 h = half_size(panel->frame);
  ui_element_set_position(panel->text, h.x, h.y, 0.0f);
  float margin[2], anchor[2];
  ui_panel_margin_pair(margin);
  ui_screen_anchor_get(anchor);
  const float x = margin[0] + ui_panel_gap_metric() + anchor[0] + screen_rect(0).left;
  ui_element_set_position(panel, x, anchor[1], 0.0f);
  panel->finished = 1;
}

void ui_title_panel_set_second_text(UiTitlePanel*, const char*) {}

// The subtitle.

UiSubtitlePanel::UiSubtitlePanel(UiBarBase* owner) : owner_bar(owner) {
  frame = new UiFramedWidgetA(uc::kSubtitlePanelFrameName, 1);
  pivot->add_child(frame);
  row = make_row(1);
  pivot->add_child(row);
  icon = new UiImageBox(uc::kSubtitleIconKind, 1);
  pivot->add_child(icon);
  text = make_text(uc::kBarPanelFont, 1, 0, uc::kSubtitlePanelText);
  row->add_child(text);
}

void ui_subtitle_panel_relayout(UiSubtitlePanel* panel) {
  size_frame(panel->frame, ui_layout_preset_c(), ui_layout_preset_b());
  ui_hstack_arrange(panel->row);
  const Vec4 h = half_size(panel->frame);
  ui_element_set_centre(panel->row, h.x, h.y);
  const float x = header_left() + ui_info_panel_width() + ui_layout_preset_d();
  ui_element_set_position(panel, x, header_top(), 0.0f);
  float r[4], i[4], pair[2];
  ui_element_get_bounds(r, panel->row);
  ui_element_get_bounds(i, panel->icon);
  ui_preset_pair_select_keep(pair);
  Vec4 row_at;
  ui_element_get_position(&row_at, panel->row);
  const float icon_x = row_at.x + r[0] - (i[3] - i[1]) * uc::kHalfFactor - pair[1] - uc::kSubtitleIconGap;
  ui_element_set_centre(panel->icon, icon_x, h.y);
}

void ui_subtitle_panel_mark_shown(UiSubtitlePanel* panel) {
  panel->shown = 1;
  ui_subtitle_panel_relayout(panel);
}

void ui_subtitle_panel_set_empty(UiSubtitlePanel* panel, uint8_t flag) {
  panel->frame->set_colour(&ui_colour_palette[uc::kSubtitleFrameColour]);
  if (flag != 0) {
    ui_text_set_string(panel->text, get_message_text(uc::kSubtitlePlaceholderText));
    ui_element_set_visible(panel->icon, 1);
  } else {
    // The panel shows the subtitle it stands for.
    const auto* bar = dynamic_cast<const UiHeaderBar*>(panel->owner_bar);
    ui_text_set_string(panel->text, bar != nullptr ? bar->subtitle : "");
    ui_element_set_visible(panel->icon, 0);
  }
  ui_subtitle_panel_relayout(panel);
}

// The description panels.

UiDescriptionPanelA::UiDescriptionPanelA(UiBarBase* owner) : owner_bar(owner) {
  frame = new UiFramedWidgetA(uc::kDescriptionFrameName, 1);
  pivot->add_child(frame);
  first_stack = new UiStack(0);
  second_stack = new UiStack(0);
  first_stack->add_child(make_text(uc::kDescriptionLabelFont, 0, 0, get_message_text(uc::kDescriptionFirstLabel)));
  second_stack->add_child(make_text(uc::kDescriptionLabelFont, 0, 0, get_message_text(uc::kDescriptionSecondLabel)));
  first_value = make_text(uc::kBarPanelFont, 0, 0, nullptr);
  second_value = make_text(uc::kBarPanelFont, 0, 0, nullptr);
  first_stack->add_child(ui_spacer_create(0.0f, 1.0f));
  first_stack->add_child(first_value);
  second_stack->add_child(ui_spacer_create(0.0f, 1.0f));
  second_stack->add_child(second_value);
  frame->add_child(first_stack);
  frame->add_child(second_stack);
}

void UiDescriptionPanelA::build_complete() { finished = 1; }

void ui_description_panel_a_set_texts(UiDescriptionPanelA* panel, const char* first, const char* second) {
  ui_text_set_string(panel->first_value, first);
  ui_text_set_string(panel->second_value, second);
  ui_description_panel_a_relayout(panel);
}

void ui_description_panel_a_relayout(UiDescriptionPanelA* panel) {
  ui_vstack_arrange(panel->first_stack);
  ui_vstack_arrange(panel->second_stack);
  const float width = ui_bar_panel_layout_width();
  size_frame(panel->frame, width, ui_layout_preset_b());
  float pair[2];
  ui_preset_pair_select_keep(pair);
  const Vec4 h = half_size(panel->frame);
  ui_element_set_position_vcentred(panel->first_stack, pair[1] + uc::kDescriptionInset, h.y);
  ui_element_set_position_vcentred(panel->second_stack, h.x + pair[1], h.y);
  ui_element_set_position(panel, header_left(), description_top(), 0.0f);
}

UiDescriptionPanelB::UiDescriptionPanelB(UiBarBase* owner) : owner_bar(owner) {
  frame = new UiFramedWidgetA(uc::kDescriptionFrameName, 1);
  pivot->add_child(frame);
  text = make_text(uc::kBarPanelFont, 1, 2, uc::kDescriptionPanelText);
  frame->add_child(text);
}

void UiDescriptionPanelB::build_complete() { shown = 1; }

void ui_description_panel_b_set_text(UiDescriptionPanelB* panel, const char* text) {
  ui_text_set_string(panel->text, text);
  ui_description_panel_b_relayout(panel);
}

void ui_description_panel_b_relayout(UiDescriptionPanelB* panel) {
  size_frame(panel->frame, ui_bar_panel_layout_width(), ui_layout_preset_b());
  const Vec4 h = half_size(panel->frame);
  ui_element_set_position(panel->text, h.x, h.y, 0.0f);
  ui_element_set_position(panel, header_left(), description_top(), 0.0f);
}

UiPlainBarPanel::UiPlainBarPanel(UiBarBase* owner) : owner_bar(owner) {}

// The first footer kind.

UiFooterPanelA::UiFooterPanelA(UiBarBase* owner) : owner_bar(owner) {
  frame = new UiFramedWidgetA(uc::kFooterFrameName, 1);
  pivot->add_child(frame);
  row = make_row(1);
  first_image = new UiImage;
  ui_image_set_texture(first_image, uc::kFooterCountImages[0], 1);
  second_image = new UiImage;
  ui_image_set_texture(second_image, uc::kFooterCountImages[1], 1);
  first_count = make_text(uc::kBarPanelFont, 2, 0, nullptr);
  second_count = make_text(uc::kBarPanelFont, 2, 0, nullptr);
  first_count->depth_offset = second_count->depth_offset = uc::kFooterTextDepth;
  row->add_child(first_image);
  row->add_child(ui_spacer_create(uc::kFooterSpacer, 0.0f));
  row->add_child(first_count);
  row->add_child(ui_spacer_create(uc::kFooterSpacer, 0.0f));
  row->add_child(second_image);
  row->add_child(ui_spacer_create(uc::kFooterSpacer, 0.0f));
  row->add_child(second_count);
  ui_hstack_arrange(row);
  frame->add_child(row);
  ui_element_set_pointer_target(this, 1);
}

void UiFooterPanelA::update(float dt) {
  UiBarPanel::update(dt);
  ui_footer_panel_a_refresh(this);
}

void ui_footer_panel_a_refresh(UiFooterPanelA* panel) {
  UiPlayerProgress p;
  if (ui_game_services().player_progress(&p)) {
    char text[32];
    ui_text_set_string(panel->first_count, format_number_grouped(text, sizeof text, p.first_count + panel->value));
    ui_text_set_string(panel->second_count, format_number_grouped(text, sizeof text, p.second_count));
  }
  ui_image_set_colour(panel->first_image, ui_colour_palette[uc::kFooterFirstImageColour]);
  ui_image_set_colour(panel->second_image, ui_colour_palette[uc::kFooterSecondImageColour]);
  ui_footer_panel_a_layout(panel);
}

void ui_footer_panel_a_refresh_shown(UiFooterPanelA* panel) {
  ui_footer_panel_a_refresh(panel);
  panel->shown = 1;
}

void ui_footer_panel_a_layout(UiFooterPanelA* panel) {
  size_frame(panel->frame, ui_kind_panel_width_metric(), ui_panel_height_metric());
  const Vec4 h = half_size(panel->frame);
  float r[4], pair[2];
  ui_element_get_bounds(r, panel->row);
  ui_preset_pair_select_keep(pair);
  ui_element_set_position(panel->row, pair[1] + uc::kFooterInset, h.y - (r[3] - r[1]) * uc::kHalfFactor, 0.0f);
  ui_hstack_arrange(panel->row);
  place_footer(panel);
  float hit[4];
  ui_element_get_bounds(hit, panel->frame);
  ui_element_set_hit_rect(panel, hit);
}

void ui_footer_panel_a_set_second_value(UiFooterPanelA* panel, int32_t value) { panel->second_value = value; }

// The second footer kind.

namespace {
UiStack* hint_group(UiFooterPanelB* panel, int32_t n) {
  auto* group = make_row(1);
  panel->prompts[n] = new UiButtonPrompt(uc::kFooterPromptKinds[n], 0);
  ui_button_prompt_set_text(panel->prompts[n], uc::kFooterPromptTexts[n]);
  ui_button_prompt_set_mask(panel->prompts[n], uc::kFooterPromptMasks[n]);
  panel->readouts[n] = make_text(uc::kBarPanelFont, 1, 0, nullptr);
  group->add_child(panel->prompts[n]);
  group->add_child(ui_spacer_create(uc::kFooterSpacer, 0.0f));
  // The first two groups' counts stand together after both prompts.
  if (n == 2) {
    group->add_child(panel->readouts[n]);
    group->add_child(ui_spacer_create(uc::kFooterSpacer, 0.0f));
  }
  return group;
}
}  // namespace

UiFooterPanelB::UiFooterPanelB(UiBarBase* owner) : owner_bar(owner) {
  frame = new UiFramedWidgetA(uc::kFooterFrameName, 1);
  pivot->add_child(frame);
  outer_row = make_row(1);
  hint_group_1 = hint_group(this, 0);
  hint_group_2 = hint_group(this, 1);
  outer_row->add_child(hint_group_1);
  outer_row->add_child(hint_group_2);
  count_row = make_row(1);
  count_row->add_child(ui_spacer_create(uc::kFooterCountGap, 0.0f));
  count_row->add_child(readouts[0]);
  count_row->add_child(ui_spacer_create(uc::kFooterSpacer, 0.0f));
  count_row->add_child(readouts[1]);
  outer_row->add_child(count_row);
  hint_group_3 = hint_group(this, 2);
  ui_element_set_visible(hint_group_3, 0);
  player_row = make_row(1);
  player_row->add_child(card = new UserRowElement);
  UserRef record;
  user_ref_init(&record, ui_game_services().local_peer_index());
  float a[2];
  ui_layout_preset_a(a);
  ui_composite_row_build(card, record, 1, 0, 0, ui_kind_panel_width_metric() - 2.0f * a[0]);
  for (UiStack* s : {outer_row, hint_group_3, player_row}) frame->add_child(s);
  ui_footer_panel_b_set_mode(this, 1);
}

void UiFooterPanelB::update(float dt) {
  UiBarPanel::update(dt);
  ui_points_readout_update(this);
}

void UiFooterPanelB::set_mode(int32_t m) { ui_footer_panel_b_set_mode(this, m); }

void ui_footer_panel_b_set_mode(UiFooterPanelB* panel, int32_t mode) {
  if (mode == panel->mode) return;
  panel->mode = mode;
  for (UiElement* e : {static_cast<UiElement*>(panel->outer_row), static_cast<UiElement*>(panel->hint_group_1),
                       static_cast<UiElement*>(panel->hint_group_3), static_cast<UiElement*>(panel->player_row)})
    ui_element_set_visible(e, 0);
  // The first group's count goes with the group.
  ui_element_set_visible(panel->readouts[0], mode == 1 ? 1 : 0);
  switch (mode) {
    case 1:
      ui_element_set_visible(panel->outer_row, 1);
      ui_element_set_visible(panel->hint_group_1, 1);
      break;
    case 2:
      ui_element_set_visible(panel->outer_row, 1);
      break;
    case 3:
      ui_element_set_visible(panel->hint_group_3, 1);
      break;
    case 4:
      ui_element_set_visible(panel->player_row, 1);
      break;
    default:
      break;
  }
}

void ui_points_readout_update(UiFooterPanelB* panel) {
  UiPlayerProgress p;
  if (ui_game_services().player_progress(&p)) {
    char text[kText128];
    if (panel->mode == 1 || panel->mode == 2) {
      // Each count after the word that says what it counts: a bare number
      // after a button's word reads as part of the hint.
      const int64_t counts[2] = {int64_t(panel->base_value) + p.points, p.table_points};
      for (int32_t n = 0; n < 2; ++n) {
        char number[kText128];
        format_number_grouped(number, sizeof number, counts[n]);
        std::snprintf(text, sizeof text, uc::kFooterReadoutFormat, get_message_text(uc::kFooterReadoutLabels[n]),
                      number);
        ui_text_set_string(panel->readouts[n], text);
      }
    } else if (panel->mode == 3) {
      text[0] = '\0';
      if (p.threshold_present) std::snprintf(text, sizeof text, uc::kThresholdFormat, static_cast<long long>(p.threshold));
      ui_text_set_string(panel->readouts[2], text);
    }
  }
  ui_footer_panel_b_layout(panel);
}

void ui_footer_panel_b_layout(UiFooterPanelB* panel) {
  size_frame(panel->frame, ui_kind_panel_width_metric(), ui_panel_height_metric());
  const Vec4 h = half_size(panel->frame);
  UiStack* used = nullptr;
  switch (panel->mode) {
    case 1:
      ui_hstack_arrange(panel->hint_group_2);
      ui_hstack_arrange(panel->hint_group_1);
      ui_hstack_arrange(panel->count_row);
      used = panel->outer_row;
      break;
    case 2:
      ui_hstack_arrange(panel->hint_group_2);
      ui_hstack_arrange(panel->count_row);
      used = panel->outer_row;
      break;
    case 3:
      used = panel->hint_group_3;
      break;
    case 4:
      used = panel->player_row;
      break;
    default:
      break;
  }
  if (used != nullptr) {
    ui_hstack_arrange(used);
    ui_element_set_centre(used, h.x, h.y);
  }
  place_footer(panel);
}

int32_t ui_footer_panel_action(UiBarPanel* panel, int32_t code, const UiInputEvent* event) {
  if (ui_element_notify_handler(panel, code, event) != 0) return 1;
  if (code != uc::kFooterActionCode) return 0;
  UiGameServices& game = ui_game_services();
  if (game.footer_page_exists()) {
    sound_trigger(uc::kSoundBack);
    return 1;
  }
  sound_trigger(uc::kSoundAccept);
  if (UiElement* page = game.footer_page_create()) ui_modal_push(page, 0);
  return 1;
}

}  // namespace vantor
