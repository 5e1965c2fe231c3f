#include "render/hub/item_styles.h"

#include <new>

#include "render/camera/constants.h"

namespace vantor {

namespace cc = camera_constants;

namespace {
// The base defaults over a style that exists; its kind stays.
void base_defaults(HubItemStyle* style) {
  for (float& s : style->size) s = 1.0f;
  style->lifetime = default_style_lifetime();
  style->projection_mode = 1;
  style->depth_mode = 1;
  style->draw_layer = 3;
  style->distance_fade = 1;
}
}  // namespace

float default_style_lifetime() { return cc::kDefaultStyleLifetime; }

KeyedItemStyle::KeyedItemStyle() : texture_name(cc::kDefaultKeyedTexture) {}

void hub_item_style_init(HubItemStyle* style) { base_defaults(style); }
void hub_item_style_init_c(PlainItemStyle* style) { base_defaults(style); }
void hub_item_style_init_d(ShaderItemStyle* style) { base_defaults(style); }

void hub_item_style_init_e(PulseItemStyle* style) {
  base_defaults(style);
  style->pulse_param = style->ramp_rate = style->wobble_rate = 0.0f;
  style->ramp_start = style->ramp_end = style->wobble_amplitude = 0.0f;
}

void hub_item_style_init_a(AgedShaderItemStyle* style) {
  base_defaults(style);
  for (float& p : style->params) p = 0.0f;
}

void hub_item_style_init_b(KeyedItemStyle* style) {
  base_defaults(style);
  style->texture_name = cc::kDefaultKeyedTexture;
  style->key_rate = 1.0f;
  style->keys = nullptr;
  style->key_count = 0;
}

void hub_item_style_construct_b(void* storage) {
  if (storage) new (storage) KeyedItemStyle;
}

void hub_item_style_construct_d(void* storage) {
  if (storage) hub_item_style_init_d(new (storage) ShaderItemStyle);
}

void hub_item_style_construct_a(void* storage) {
  if (storage) hub_item_style_init_a(new (storage) AgedShaderItemStyle);
}

void hub_item_style_construct_e(void* storage) {
  if (storage) hub_item_style_init_e(new (storage) PulseItemStyle);
}

void record64_copy_construct(KeyedItemStyle* out, const KeyedItemStyle& src) { new (out) KeyedItemStyle(src); }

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

}  // namespace vantor
