/*
 * Sets item styles to their starting values in storage the caller owns, copies them, and adds a
 * single aged item from loose numbers. Each construct function builds an object of its kind in the
 * storage and hands it to the matching init function, which writes the base defaults first and the
 * kind's own after. Assignment picks the fields to copy by the dynamic kinds of both styles. The
 * placement forms build over the bytes that are there and run no destructor first.
 */
#include "render/hub/item_styles.h"

#include <cstring>
#include <new>

#include "render/camera/constants.h"
#include "render/hub/item_collector.h"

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

// The storage must be non-null, aligned and large enough for the style: unlike the construct
// functions below, this one has no null test.
void hub_item_style_init(void* storage) { base_defaults(new (storage) HubItemStyle); }
void hub_item_style_init_c(void* storage) { base_defaults(new (storage) PlainItemStyle); }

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
  if (!storage) return;
  // The colour and the word after it are the storage's own (zero for a
  // fresh record): keep them through the construction.
  const KeyedItemStyle probe;
  // The offset is measured on a real object because offsetof is only conditionally supported for a
  // class with virtual functions.
  const size_t at = size_t(reinterpret_cast<const char*>(&probe.base_colour) - reinterpret_cast<const char*>(&probe));
  // One block for both fields, 12 + 4 = 16 bytes, which relies on colour_word following
  // base_colour without a gap.
  unsigned char kept[sizeof probe.base_colour + sizeof probe.colour_word];
  // Has to come before the placement new, whose member initialisers set the colour to 1, 1, 1 and
  // the word to 0.
  std::memcpy(kept, static_cast<unsigned char*>(storage) + at, sizeof kept);
  auto* style = new (storage) KeyedItemStyle;
  std::memcpy(style->base_colour, kept, sizeof style->base_colour);
  std::memcpy(&style->colour_word, kept + sizeof style->base_colour, sizeof style->colour_word);
  hub_item_style_init_b(style);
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

// Out is raw storage and takes the kind as well. texture_name and keys are copied as pointers, so
// both styles read the same key list.
void record64_copy_construct(KeyedItemStyle* out, const KeyedItemStyle& src) { new (out) KeyedItemStyle(src); }

namespace {
// The kind's own fields, when out and src are both of kind S.
template <typename S>
bool assign_kind_fields(HubItemStyle* out, const HubItemStyle* src) {
  auto* o = dynamic_cast<S*>(out);
  const auto* s = dynamic_cast<const S*>(src);
  // A pair that is not of kind S on both sides copies nothing and returns false, so that the
  // caller tries the next kind.
  if (!o || !s) return false;
  // Copy assignment copies fields only: each keeps its kind.
  static_cast<S&>(*o) = *s;
  return true;
}
}  // namespace

void hub_item_style_assign(HubItemStyle* out, const HubItemStyle* src) {
  // Past this test both pointers must be live styles. The base fields are copied for any pair; the
  // chain then stops at the first kind both share, and a mixed pair ends with the base fields
  // alone.
  if (out == src) return;
  // The base's copy assignment copies its fields and leaves the kind alone.
  static_cast<HubItemStyle&>(*out) = *src;
  (void)(assign_kind_fields<KeyedItemStyle>(out, src) || assign_kind_fields<ShaderItemStyle>(out, src) ||
         assign_kind_fields<AgedShaderItemStyle>(out, src) || assign_kind_fields<PulseItemStyle>(out, src));
}

void hub_add_aged_item(const Vec4* position, float size_a, float size_b, float lifetime, float param_a,
                       float param_b, float param_c) {
  AgedShaderItemStyle style;
  // The defaults go in first, since the init would overwrite the caller's size, lifetime and
  // params if it ran after them.
  hub_item_style_init_a(&style);
  style.size[0] = size_a;
  style.size[1] = size_b;
  style.lifetime = lifetime;
  style.params[0] = param_a;
  style.params[1] = param_b;
  style.params[2] = param_c;
  hub_add_item(position, &style, 1, 1);
}

}  // namespace vantor
