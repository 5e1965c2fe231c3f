// The framed widgets, the boxes of the front end: items whose visible parts
// are nine-image frames in the toolkit's fixed looks (backgrounds, soft and
// solid fills and rims), each look with its pictures, depth, render state
// and palette colour. Every update re-applies the looks and lays the frames
// out from the stored size.
#pragma once

#include <cstdint>

#include "ui/widgets/nine_image_frame.h"
#include "ui/widgets/ui_item.h"

namespace vantor {

class UiText;

// The base: an item that may own a background frame (style 2 the first
// background pictures, 1 the second, anything else none).
class UiFramedWidget : public UiItem {
 public:
  UiFramedWidget(const char* name, int32_t style);

  void update(float dt) override;                     // ui_framed_widget_update
  void set_size(float width, float height) override;  // stored, then the frame refresh
  void refresh() override;                            // the frame refresh

  UiFrame* background = nullptr;
};

// Two frames over the background: a hollow rim and a filled fill.
class UiFramedPanel : public UiFramedWidget {
 public:
  UiFramedPanel(const char* name, int32_t style);

  float top_offset() override;       // 0
  float content_height() override;   // the rim's height
  float vertical_centre() override;  // top_offset + half the rim's height
  void layout() override;            // ui_framed_widget_fill_layout
  void refresh() override;           // frame refresh, then the fill layout

  UiFrame* rim = nullptr;
  UiFrame* fill = nullptr;
};

// Soft looks; set_colour tints the fill, and the update sets no colour.
class UiFramedWidgetA : public UiFramedPanel {
 public:
  UiFramedWidgetA(const char* name, int32_t style);
  void set_colour(const Vec4* colour) override;
  void update(float dt) override;
};
// ui_framed_widget_a_plain_construct: style 2, the fill drawn with blend 0.
UiFramedWidgetA* ui_framed_widget_a_plain_construct(const char* name);

// Solid looks in palette entries 60 (fill) and 61 (rim), set again by
// every update.
class UiFramedWidgetB : public UiFramedPanel {
 public:
  UiFramedWidgetB(const char* name, int32_t style);
  void update(float dt) override;
};

// Solid looks without colour until the first update (fill 60, rim 65).
class UiFramedWidgetC : public UiFramedPanel {
 public:
  UiFramedWidgetC(const char* name, int32_t style);
  void update(float dt) override;
};

// Soft looks with an optional heading (font 0) and body (font 3) text,
// placed by fractions of the content height; the height grows to fit them.
class UiFramedWidgetD : public UiFramedWidget {
 public:
  UiFramedWidgetD(const char* heading_text, const char* body_text, const char* name, int32_t style,
                  float heading_y, float body_y, float text_margin);

  float top_offset() override;
  float content_height() override;
  float vertical_centre() override;
  void set_size(float width, float height) override;  // ui_framed_widget_d_set_size
  void layout() override;                             // ui_framed_widget_d_layout
  void refresh() override;
  void update(float dt) override;
  virtual void set_heading(const char* text);  // ui_framed_widget_d_set_heading
  virtual void set_body(const char* text);     // ui_framed_widget_d_set_body

  float heading_y;
  float body_y;
  float text_margin;
  UiText* heading = nullptr;
  UiText* body = nullptr;
  UiFrame* rim = nullptr;
  UiFrame* fill = nullptr;
};

// The titled label: a header band as tall as the title needs (its text
// height times the band factor) over a body that takes the rest, each a
// rim and a fill; an optional caption at the right end of the header and a
// side container at its left end.
class UiFramedLabel : public UiFramedWidget {
 public:
  // ui_framed_label_construct: the frames, the title text in the font, the
  // layout at size 0 x 0 and the colours.
  UiFramedLabel(const char* title_text, int32_t font, const char* name, int32_t style);

  float title_centre() override;     // half the header's height
  float top_offset() override;       // the header's height
  float vertical_centre() override;  // under the header, half the body
  float content_height() override;   // the body's height
  void set_colour(const Vec4* colour) override;  // the body fill
  void layout() override;                        // ui_framed_label_layout
  void refresh() override;
  void update(float dt) override;  // ui_framed_label_update: looks, no layout
  // Formats the text into the caption (made on first use); nothing shown
  // or laid out.
  virtual void set_caption(const char* text);

  UiFrame* header_rim = nullptr;
  UiFrame* header_fill = nullptr;
  UiFrame* body_rim = nullptr;
  UiFrame* body_fill = nullptr;
  UiText* title = nullptr;
  char caption_text[256] = {};
  UiText* caption = nullptr;
  UiElement* side = nullptr;
};

// Style 2, the fills drawn with blend 0.
UiFramedLabel* ui_framed_label_plain_construct(const char* title_text, int32_t font, const char* name);
inline void ui_framed_label_set_caption(UiFramedLabel* label, const char* text) { label->set_caption(text); }
void ui_framed_label_set_title(UiFramedLabel* label, const char* text);
inline UiText* ui_framed_label_get_title(UiFramedLabel* label) { return label->title; }
void ui_framed_label_create_caption(UiFramedLabel* label);
// Shows or hides the caption (message text 372 when it has no text yet),
// then lays the label out.
void ui_caption_show(UiFramedLabel* label, uint8_t show);
// The element goes into the side container (made on first use).
void ui_framed_label_add_side(UiFramedLabel* label, UiElement* element);
void ui_framed_label_layout(UiFramedLabel* label);
void ui_framed_label_update(UiFramedLabel* label, float dt);

// The item that wraps one framed widget: a framed label when it is given a
// text (font 4), a plain soft box otherwise; its size, bounds and geometry
// are the member's.
class UiFramedItem : public UiItem {
 public:
  explicit UiFramedItem(const char* text);

  void update_bounds() override;  // the member's bounds
  void set_size(float width, float height) override;  // ui_framed_item_set_size
  float top_offset() override;
  float vertical_centre() override;
  float content_height() override;
  void set_colour(const Vec4* colour) override;

  UiFramedWidget* member;  // child
  uint8_t state_flag;  // the item state byte
};

// The framed item's answer that is always yes.
inline bool ui_framed_item_answer_true(const UiFramedItem*) { return true; }

// The list row's highlight item.
class UiRowHighlight : public UiFramedItem {
 public:
  explicit UiRowHighlight(const char* text) : UiFramedItem(text) {}
};

// The base refresh: the background sized to the stored size and its border
// size from its measured corners; nothing without a background.
void ui_framed_widget_refresh_frame(UiFramedWidget* widget);
// Blend mode, then program two for modes 10 and 11, else program one.
void ui_frame_set_blend_and_program(UiFrame* frame, int32_t mode);
void ui_framed_widget_fill_layout(UiFramedPanel* widget);
void ui_framed_widget_d_set_size(UiFramedWidgetD* widget, float width, float height);
void ui_framed_widget_d_layout(UiFramedWidgetD* widget);

}  // namespace vantor
