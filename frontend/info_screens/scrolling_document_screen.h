// The scrolling document: the document file's lines in a framed panel as a
// list that runs on by itself, each line an item of its own (a text, an
// image or a blank spacer). Once the list has run and come to rest the
// screen goes back.
#pragma once

#include <cstdint>

#include "frontend/screens/document_lines.h"
#include "ui/elements/ui_fit_box.h"
#include "ui/toolkit/ui_screen.h"
#include "ui/widgets/ui_scroll_list.h"

namespace vantor {

class UiFramedWidgetA;
class UiImage;
class UiText;
class UiTextImageItem;

class DocumentLineItem : public UiFitBox {
 public:
  DocumentLineItem();
  // document_item_bounds: as tall as its text or image, at least min_height.
  void update_bounds() override;

  UiText* text_child = nullptr;
  UiImage* image_child = nullptr;
  float min_height = 0.0f;
};

// Builds the item for the line, centred on x.
void document_line_build(DocumentLineItem* item, const DocumentLine& line, float x);

class ScrollingDocumentScreen : public UiScreen, public UiScrollListSource {
 public:
  explicit ScrollingDocumentScreen(int32_t owner);  // document_screen_construct
  void build();                                     // document_screen_build
  void layout() override;                           // document_screen_layout
  void update(float dt) override;                   // document_screen_update
  bool on_item_event(UiElement* item, int32_t kind, const UiInputEvent* event) override;
  bool on_back() override;

  int32_t item_count() override;                                 // document_line_count
  UiElement* create_item(int32_t index) override;                // document_item_create
  uint8_t reuse_item(int32_t index, UiElement* element) override;  // document_item_refill

  UiFramedWidgetA* frame = nullptr;
  UiTextImageItem* title_item = nullptr;  // the root list's row above the frame
  UiScrollList* scroll_list = nullptr;
  UiText* footer_text = nullptr;
  float list_width = 0.0f;
  float list_height = 0.0f;
  uint8_t was_scrolling = 0;
  float last_offset = 0.0f;
  DocumentWalker walker;
};

ScrollingDocumentScreen* document_screen_create(int32_t owner);
void document_screen_show(int32_t owner);

}  // namespace vantor
