// The text and image item: a menu entry of a text above an image, stacked
// and centred as one block, with the vertical anchors the list lines its
// neighbours up by. Kind 1: the list refuses to activate it.
#pragma once

#include "ui/widgets/ui_list_widget.h"

namespace vantor {

class UiImage;
class UiStack;
class UiText;

class UiTextImageItem : public UiListEntry {
 public:
  // ui_text_image_item_construct: no stack yet, kind 1, no prompt.
  UiTextImageItem(UiText* text, UiImage* image);
  ~UiTextImageItem() override;
  // left, top, right, bottom of the stack (zeros before the build).
  virtual void content_bounds(float* out);
  void label_rect(float* out) override { content_bounds(out); }
  void place(float x, float y) override;  // centred on the point
  UiText* label() override { return text; }
  virtual void noop() {}  // ui_text_image_item_noop

  UiText* text;
  UiImage* image;
};

// The vertical stack (alignment 2) of the text over the image.
void ui_text_image_item_build(UiTextImageItem* item);
// The stack placed so that its rectangle's centre is on the point, raised
// by the lift.
void ui_text_image_item_centre_at(UiTextImageItem* item, float x, float y);
// The stack's y in the ancestor's coordinates with the lift, moved by half
// the image's height less half the text's.
float ui_text_image_item_anchor_y(UiTextImageItem* item, UiElement* ancestor);
float ui_text_image_item_image_top(UiTextImageItem* item, UiElement* ancestor);

}  // namespace vantor
