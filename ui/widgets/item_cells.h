// The small cells of the item family: blank items (empty cells sized by
// their owner), image items (one picture that always fills the item, in one
// of two looks re-applied every UI frame, with three variant pictures each)
// and the built-in images, pictures sized to their texture that take the
// pointer (the titled panel's close marker and marks that screens place).
#pragma once

#include <cstdint>

#include "ui/widgets/ui_image.h"
#include "ui/widgets/ui_item.h"

namespace vantor {

// Binds the named picture, sizes the image to its texture (pixels times the
// descriptor's factor), makes it a pointer target with a hit rectangle over
// the picture and tints it with palette entry 21.
void ui_image_fit_texture(UiImage* image, const char* name, uint8_t flag);

class UiBuiltinImage : public UiImage {
 public:
  UiBuiltinImage();
};
// The first (close marker, flag 1) and the second (flag 0) built-in picture.
UiBuiltinImage* ui_builtin_image_construct_a(UiBuiltinImage* image);
UiBuiltinImage* ui_builtin_image_construct_b(UiBuiltinImage* image);
// Centred on (x, y).
UiBuiltinImage* ui_builtin_image_create_a(float x, float y);
UiBuiltinImage* ui_builtin_image_create_b(float x, float y);
// Any picture; the centring runs on the still empty image, so the picture's
// top-left corner lands on (x, y).
UiBuiltinImage* ui_builtin_image_create(const char* name, uint8_t flag, float x, float y);

// Empty cells: every answer comes from their size.
class UiBlankItem : public UiItem {
 public:
  explicit UiBlankItem(const char* name) : UiItem(name) {}
  float content_height() override { return height; }
  float vertical_centre() override;  // top_offset + half the height
};
class UiBlankItemA : public UiBlankItem {
 public:
  UiBlankItemA() : UiBlankItem("ui_blank_item_a") {}
};
class UiBlankItemB : public UiBlankItem {
 public:
  UiBlankItemB() : UiBlankItem("ui_blank_item_b") {}
};

// The picture cell: its image (depth -6) fills the item at every layout and
// UI frame.
class UiImageItem : public UiItem {
 public:
  explicit UiImageItem(const char* name);

  float vertical_centre() override;  // top_offset + half the image's height
  float content_height() override;   // the image's height
  void layout() override;            // the image filled
  void refresh() override;           // the image filled
  virtual void set_image(const char* name);  // bound, render state kept

  UiImage* image;  // child
};

// Look A: a fixed picture with the first image program and blend 8, opaque
// white; set_colour does nothing.
class UiImageItemA : public UiImageItem {
 public:
  // variant 0 to 2 binds that variant's picture after the fixed one; -1 none.
  explicit UiImageItemA(int32_t variant = -1);
  void update(float dt) override;
};

// Look B: no picture to begin with; the second image program, blend 11 and
// palette entry 64 at half alpha; set_colour lasts until the next update.
class UiImageItemB : public UiImageItem {
 public:
  explicit UiImageItemB(int32_t variant = -1);
  void update(float dt) override;
  void set_colour(const Vec4* colour) override;
};

// The image filled: at the item's origin with the item's stored size.
void ui_image_item_fill(UiImageItem* item);

}  // namespace vantor
