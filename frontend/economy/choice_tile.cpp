/*
 * Builds a picture tile with a framed label on it and recolours both from the palette. The
 * constructor leaves the frame hidden until choice_tile_show_frame gives it a size, and
 * choice_tile_set_label fills in the text. Code outside may write the flags and the selected field
 * directly, because the tile's update reads them again and recolours it.
 */
#include "frontend/economy/choice_tile.h"

#include "frontend/constants.h"
#include "ui/text/ui_text.h"
#include "ui/toolkit/ui_input.h"
#include "ui/toolkit/ui_palette.h"
#include "ui/widgets/framed_widgets.h"

namespace vantor {

namespace fc = frontend_constants;

ChoiceTile::ChoiceTile() : PressableImage(fc::kChoiceTileName) {
  frame = new UiFramedWidgetA(fc::kChoiceTileFrameName, 2);
  add_child(frame);
  label = new UiText;
  ui_text_set_halign(label, 2);
  frame->add_child(label);
  ui_element_set_visible(frame, 0);
}

void ChoiceTile::update(float dt) {
  UiImage::update(dt);
  choice_tile_refresh_colours(this);
}

bool PressableImage::handle_input(int32_t kind, const UiInputEvent* event) {
  if (kind == kUiInputList) return false;
  return ui_element_notify_handler(this, kind, event) != 0;
}

void choice_tile_refresh_colours(ChoiceTile* tile) {
  if ((tile->flags & kUiEnabled) == 0) {
    if (tile->frame != nullptr) tile->frame->set_colour(&ui_colour_palette[60]);
    ui_image_set_colour(tile, ui_colour_palette[25]);
    return;
  }
  const bool lit = (tile->flags & kUiPointerInside) != 0 || tile->selected != 0;
  ui_image_set_colour(tile, ui_colour_palette[lit ? 21 : 20]);
  if (tile->frame != nullptr) tile->frame->set_colour(&ui_colour_palette[lit ? 20 : 21]);
  if (tile->label != nullptr) ui_text_set_colour(tile->label, &ui_colour_palette[lit ? 20 : 22]);
}

void choice_tile_show_frame(ChoiceTile* tile, float width, float height) {
  tile->frame_width = width;
  tile->frame_height = height;
  tile->frame->set_size(width, height);
  // The centre is taken from the tile's own width and height, so the picture must have its size
  // before this runs; a tile of size zero would get its frame centred on 0, 0.
  ui_element_set_centre(tile->frame, fc::kChoiceTileCentre * tile->width, fc::kChoiceTileCentre * tile->height);
  tile->frame->layout();
  ui_element_set_visible(tile->frame, 1);
}

void choice_tile_set_label(ChoiceTile* tile, const char* text) {
  ui_text_set_string(tile->label, text);
  float bounds[4] = {};
  ui_element_get_bounds(bounds, tile->label);
  // Measured after the new string is set, since a taller text has to be centred further up.
  const float h = bounds[3] - bounds[1];
  ui_element_set_centre(tile->label, tile->width * fc::kChoiceTileLabelFactor,
                        tile->height - h * fc::kChoiceTileLabelFactor);
  if (tile->frame != nullptr) tile->frame->layout();
}

}  // namespace vantor
