#include "render/hub/item_styles.h"

#include <new>

#include "render/camera/constants.h"
#include "render/hub/item_collector.h"

namespace vantor {

namespace cc = camera_constants;

KeyedItemStyle::KeyedItemStyle() : texture_name(cc::kDefaultKeyedTexture) {}

void hub_item_style_init_a(AgedItemStyle* style) {
  const HubItemStyle base;
  static_cast<HubItemStyle&>(*style) = base;
  style->projection_mode = 1;
  style->depth_mode = 1;
  style->draw_layer = 3;
  style->distance_fade = 1;
  for (float& c : style->colour) c = 1.0f;
  style->alpha = cc::kAgedStyleAlpha;
  for (float& t : style->tail) t = 0.0f;
}

void hub_item_style_init_b(KeyedItemStyle* style) {
  const HubItemStyle base;
  static_cast<HubItemStyle&>(*style) = base;
  style->texture_name = cc::kDefaultKeyedTexture;
  style->key_rate = 1.0f;
  style->keys = nullptr;
  style->key_count = 0;
}

void hub_item_style_construct_b(void* storage) {
  if (storage) new (storage) KeyedItemStyle;
}

void hub_item_style_assign(HubItemStyle* out, const HubItemStyle* src) {
  if (out == src) return;
  // The base's copy assignment copies its fields and leaves the kind alone.
  static_cast<HubItemStyle&>(*out) = *src;
  auto* keyed_out = dynamic_cast<KeyedItemStyle*>(out);
  const auto* keyed_src = dynamic_cast<const KeyedItemStyle*>(src);
  if (!keyed_out || !keyed_src) return;
  for (int i = 0; i < 3; ++i) keyed_out->base_colour[i] = keyed_src->base_colour[i];
  keyed_out->colour_word = keyed_src->colour_word;
  keyed_out->texture_name = keyed_src->texture_name;
  keyed_out->key_rate = keyed_src->key_rate;
  keyed_out->keys = keyed_src->keys;
  keyed_out->key_count = keyed_src->key_count;
}

void hub_add_aged_item(const Vec4* position, float red, float green, float alpha, float tail_a, float tail_b,
                       float tail_c) {
  AgedItemStyle style;
  hub_item_style_init_a(&style);
  style.colour[0] = red;
  style.colour[1] = green;
  style.alpha = alpha;
  style.tail[0] = tail_a;
  style.tail[1] = tail_b;
  style.tail[2] = tail_c;
  hub_add_item(position, &style, 1, 1);
}

}  // namespace vantor
