// The bar panels: the framed boxes the panel host's header and footer bars
// build and show, each inside a panel layer on one of the bar's stages. All
// content of a panel hangs under its pivot, so the turn transition can turn
// the whole panel about its frame's centre line.
#pragma once

#include <cstdint>

#include "ui/toolkit/ui_element.h"

namespace vantor {

class UiBarBase;
class UiButtonPrompt;
class UserRowElement;
class UiFramedWidget;
class UiImage;
class UiImageBox;
class UiStack;
class UiText;

class UiBarPanel : public UiElement {
 public:
  // ui_bar_panel_construct: the pivot as the only child, no frame.
  UiBarPanel();
  // ui_bar_panel_bounds_a / _b: the frame's bounds (zeros without a frame).
  void update_bounds() override;
  // What the bar calls once a description panel is built.
  virtual void build_complete() {}
  // The footer kinds' set-mode operation.
  virtual void set_mode(int32_t mode) {}

  float size[2] = {0.0f, 0.0f};
  float turn_angle = 0.0f;
  UiElement* pivot;  // child
  UiFramedWidget* frame = nullptr;
};

void ui_bar_panel_set_size(UiBarPanel* panel, const float* pair);
void ui_bar_panel_set_turn_angle(UiBarPanel* panel, float angle);
// The pivot turned by turn_angle about the horizontal line through the
// frame's centre.
void ui_bar_panel_apply_turn(UiBarPanel* panel);

// The title: a solid frame with the title text centred in it; hidden until
// its first update after the set-up.
class UiTitlePanel : public UiBarPanel {
 public:
  explicit UiTitlePanel(UiBarBase* owner);
  void update(float dt) override;  // ui_info_panel_update

  uint8_t finished = 0;
  UiBarBase* owner_bar;
  UiText* text;
};
void ui_title_panel_rename(UiTitlePanel* panel, const char* text);  // ui_info_panel_rename
// ui_info_panel_setup: the frame sized from the metrics, the text centred,
// the panel at the header's left.
void ui_title_panel_setup(UiTitlePanel* panel);
// The header's second text: the panel shows none of it.
void ui_title_panel_set_second_text(UiTitlePanel* panel, const char* text);

// The subtitle: a soft frame right of the title with a row holding a text,
// and a badge icon; an empty subtitle shows its placeholder text.
class UiSubtitlePanel : public UiBarPanel {
 public:
  explicit UiSubtitlePanel(UiBarBase* owner);

  uint8_t shown = 0;
  UiBarBase* owner_bar;
  UiStack* row;
  UiImageBox* icon;
  UiText* text;
  int32_t spare = 0;
};
void ui_subtitle_panel_relayout(UiSubtitlePanel* panel);
void ui_subtitle_panel_mark_shown(UiSubtitlePanel* panel);
// Non-zero: the placeholder text and the icon show; zero: both hide.
void ui_subtitle_panel_set_empty(UiSubtitlePanel* panel, uint8_t flag);

// The first description kind: two columns of a label over a value.
class UiDescriptionPanelA : public UiBarPanel {
 public:
  explicit UiDescriptionPanelA(UiBarBase* owner);
  void build_complete() override;  // ui_panel_finish

  uint8_t finished = 0;
  UiBarBase* owner_bar;
  UiStack* first_stack;
  UiStack* second_stack;
  UiText* first_value;
  UiText* second_value;
};
void ui_description_panel_a_set_texts(UiDescriptionPanelA* panel, const char* first, const char* second);
void ui_description_panel_a_relayout(UiDescriptionPanelA* panel);

// The second description kind: one centred text in a frame.
class UiDescriptionPanelB : public UiBarPanel {
 public:
  explicit UiDescriptionPanelB(UiBarBase* owner);
  void build_complete() override;

  uint8_t shown = 0;
  int32_t words[2] = {0, 0};
  UiBarBase* owner_bar;
  UiText* text;
};
void ui_description_panel_b_set_text(UiDescriptionPanelB* panel, const char* text);
void ui_description_panel_b_relayout(UiDescriptionPanelB* panel);

// The plain panel: nothing beyond the base.
class UiPlainBarPanel : public UiBarPanel {
 public:
  explicit UiPlainBarPanel(UiBarBase* owner);

  int32_t words[2] = {0, 0};
  UiBarBase* owner_bar;
};

// The first footer kind (display flag set): the player's two counts, each
// after its picture, refreshed every update.
class UiFooterPanelA : public UiBarPanel {
 public:
  explicit UiFooterPanelA(UiBarBase* owner);
  void update(float dt) override;  // ui_kind_panel_compact_update

  uint8_t shown = 0;
  UiBarBase* owner_bar;
  int32_t value = 0;  // added to the first count
  UiText* first_count;
  UiText* second_count;
  UiImage* first_image;
  UiImage* second_image;
  UiStack* row;
  int32_t second_value = 1;
};
void ui_footer_panel_a_refresh(UiFooterPanelA* panel);        // ui_kind_panel_compact_refresh
void ui_footer_panel_a_refresh_shown(UiFooterPanelA* panel);  // ... then shown = 1
void ui_footer_panel_a_layout(UiFooterPanelA* panel);         // ui_kind_panel_compact_layout
void ui_footer_panel_a_set_second_value(UiFooterPanelA* panel, int32_t value);

// The second footer kind (display flag clear): the rows its mode picks,
// each hint group a button prompt with a readout text, and the player's row.
class UiFooterPanelB : public UiBarPanel {
 public:
  explicit UiFooterPanelB(UiBarBase* owner);
  void update(float dt) override;  // the base update, then the readout
  void set_mode(int32_t mode) override;

  UiBarBase* owner_bar;
  int32_t base_value = 0;  // added to the points readout
  UiStack* outer_row;      // hint groups 1 and 2, then their counts
  UiStack* hint_group_1;
  UiStack* hint_group_2;
  // The counts of hint groups 1 and 2, after both prompts: between them
  // a count read as the next prompt's word ("SELECT POINTS 0 BACK").
  UiStack* count_row;
  UiStack* hint_group_3;
  UiStack* player_row;
  UiButtonPrompt* prompts[3];
  UiText* readouts[3];
  UserRowElement* card;
  int32_t mode = 0;
};
// 1: both hint groups, 2: the second only, 3: the third, 4: the player's
// row; anything else shows none. The same mode again changes nothing.
void ui_footer_panel_b_set_mode(UiFooterPanelB* panel, int32_t mode);
void ui_points_readout_update(UiFooterPanelB* panel);
// The row the mode uses arranged and centred in the frame; the panel at the
// footer's place.
void ui_footer_panel_b_layout(UiFooterPanelB* panel);
// The footer's event operation: the handler first; code 5 opens the front
// end's shared page of the action (or refuses while it exists). 1: handled.
int32_t ui_footer_panel_action(UiBarPanel* panel, int32_t code, const UiInputEvent* event);

}  // namespace vantor
