// The choice tile: a picture with a hidden framed label over it that shows
// whether it is enabled, the selected one or highlighted, in the palette's
// colours. The owning screen decides what it shows and reacts to it.
#pragma once

#include <cstdint>

#include "ui/widgets/ui_image.h"

namespace vantor {

class UiFramedWidgetA;
class UiText;

// A picture the pointer presses: its gestures go to its handler, as a
// button's do; the pad's list events are the owning screen's.
class PressableImage : public UiImage {
 public:
  explicit PressableImage(const char* name) : UiImage(name) {}
  bool handle_input(int32_t kind, const UiInputEvent* event) override;
};

class ChoiceTile : public PressableImage {
 public:
  ChoiceTile();  // choice_tile_construct
  void update(float dt) override;  // the picture's update, then the colours

  UiFramedWidgetA* frame = nullptr;  // child; hidden until shown with a size
  UiText* label = nullptr;           // child of the frame
  float frame_width = 0.0f;
  float frame_height = 0.0f;
  uint8_t selected = 0;
};

// Disabled: picture 25, frame 60, the label as it was; enabled and lit
// (highlighted or selected): 21, 20, 20; enabled: 20, 21, 22.
void choice_tile_refresh_colours(ChoiceTile* tile);
// The frame sized, centred on the picture and shown.
void choice_tile_show_frame(ChoiceTile* tile, float width, float height);
// The label's text, centred on the tile's lower part; the frame laid out again.
void choice_tile_set_label(ChoiceTile* tile, const char* text);

}  // namespace vantor
