// The style kinds that game code and the data registries build in place:
// the keyed style (the second layout), with its in-place constructor, and
// the assignment that copies a style's image while the target keeps its
// own kind. Their item kinds arrive with the hub's item drawing.
#pragma once

#include <cstdint>

#include "render/hub/hub_item.h"

namespace vantor {

struct ItemKeyFrame;

// A style whose items follow a list of key frames; the key frames scale the
// item's size and tint it from the base colour.
class KeyedItemStyle : public HubItemStyle {
 public:
  KeyedItemStyle();

  float base_colour[3] = {1.0f, 1.0f, 1.0f};
  uint32_t colour_word = 0;
  const char* texture_name;
  float key_rate = 1.0f;
  const ItemKeyFrame* keys = nullptr;
  int32_t key_count = 0;
};

// A style whose items age through a shader: a colour with an alpha and
// three tail parameters the shader reads.
class AgedItemStyle : public HubItemStyle {
 public:
  float colour[3] = {1.0f, 1.0f, 1.0f};
  float alpha = 1.0f;
  float tail[3] = {};
};

// The base defaults over an aged style: colour 1, 1, 1, the default alpha,
// projection, depth and layer words 1, 1 and 3, distance fade on, tails 0.
void hub_item_style_init_a(AgedItemStyle* style);
// An item at the position of an aged style with the defaults but for its
// red and green, its alpha and its three tails.
void hub_add_aged_item(const Vec4* position, float red, float green, float alpha, float tail_a, float tail_b,
                       float tail_c);
// The base defaults and the keyed defaults over a keyed style that already
// exists; base_colour and the word after it are left as they are.
void hub_item_style_init_b(KeyedItemStyle* style);
// Constructs a keyed style in the storage (the data registries' callback);
// a null storage is left alone.
void hub_item_style_construct_b(void* storage);
// Copies every field of src after its kind into out; out keeps its own
// kind. The keyed fields come along when both are keyed styles.
void hub_item_style_assign(HubItemStyle* out, const HubItemStyle* src);

}  // namespace vantor
