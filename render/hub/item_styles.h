// The style kinds that game code and the data registries build in place,
// their in-place constructors and the copies an item keeps of them.
#pragma once

#include <cstdint>

#include "render/hub/hub_item.h"

namespace vantor {

// One key of a keyed item's track: nine floats.
struct ItemKeyFrame {
  float time = 0.0f;
  float scale[3] = {1.0f, 1.0f, 1.0f};
  float colour[3] = {};
  float alpha = 0.0f;
  float colour_weight = 0.0f;
};
static_assert(sizeof(ItemKeyFrame) == 36);

// The four kinds below name their items' kind with a literal and keep the
// root's empty suffix: their texts never change.

// A style whose items follow a list of key frames; the key frames scale the
// item's size and tint it from the base colour.
class KeyedItemStyle : public HubItemStyle {
 public:
  KeyedItemStyle();
  HubItem* create_item(const Vec4& position, HubItemCollector* collector, int32_t arg_a,
                       int32_t arg_b) const override;
  const char* item_kind_name() const override;
  bool item_texts_fixed() const override { return true; }

  float base_colour[3] = {1.0f, 1.0f, 1.0f};
  uint32_t colour_word = 0;
  const char* texture_name;
  float key_rate = 1.0f;
  // Laid out as a data array ({data, count}, the last fields): the data
  // registries load the style's key list straight onto them.
  const ItemKeyFrame* keys = nullptr;
  int32_t key_count = 0;
};

// A style of its own kind with the root's operations: never suppressed, an
// empty suffix, and no item, so handing it to hub_add_item adds nothing.
class PlainItemStyle : public HubItemStyle {};

// Items drawn with four constant shader values.
class ShaderItemStyle : public HubItemStyle {
 public:
  HubItem* create_item(const Vec4& position, HubItemCollector* collector, int32_t arg_a,
                       int32_t arg_b) const override;
  const char* item_kind_name() const override;
  bool item_texts_fixed() const override { return true; }
  float params[4] = {};
};

// Items that pass their age and three constant shader values.
class AgedShaderItemStyle : public HubItemStyle {
 public:
  HubItem* create_item(const Vec4& position, HubItemCollector* collector, int32_t arg_a,
                       int32_t arg_b) const override;
  const char* item_kind_name() const override;
  bool item_texts_fixed() const override { return true; }
  float params[3] = {};
};

// Items whose size wobbles and whose value ramps between two limits.
class PulseItemStyle : public HubItemStyle {
 public:
  HubItem* create_item(const Vec4& position, HubItemCollector* collector, int32_t arg_a,
                       int32_t arg_b) const override;
  const char* item_kind_name() const override;
  bool item_texts_fixed() const override { return true; }
  float pulse_param = 0.0f;
  float ramp_rate = 0.0f;
  float wobble_rate = 0.0f;
  float ramp_start = 0.0f;
  float ramp_end = 0.0f;
  float wobble_amplitude = 0.0f;
};

// The lifetime a style starts with.
float default_style_lifetime();

// The in-place constructors: base defaults, the kind, the kind's defaults.
// Storage already holding an object of the kind is reset rather than
// constructed again.
// A root style (or a plain one) with the base defaults in the storage,
// whatever was there: over a style of another kind this ends that kind.
void hub_item_style_init(void* storage);
void hub_item_style_init_c(void* storage);
// Leaves params as they are.
void hub_item_style_init_d(ShaderItemStyle* style);
// Zeroes the six pulse floats.
void hub_item_style_init_e(PulseItemStyle* style);
// Zeroes the three params.
void hub_item_style_init_a(AgedShaderItemStyle* style);
// An item at the position of an aged style with the defaults but for the
// first two floats of its size, its lifetime and its three params.
void hub_add_aged_item(const Vec4* position, float size_a, float size_b, float lifetime, float param_a,
                       float param_b, float param_c);
// The base defaults and the keyed defaults over a keyed style that already
// exists; base_colour and the word after it are left as they are.
void hub_item_style_init_b(KeyedItemStyle* style);
// Construct a style of the kind in the storage (the data registries'
// callbacks); a null storage is left alone.
void hub_item_style_construct_b(void* storage);
void hub_item_style_construct_d(void* storage);
void hub_item_style_construct_a(void* storage);
void hub_item_style_construct_e(void* storage);
// Copies every field of src after its kind into out; out keeps its own
// kind. The keyed fields come along when both are keyed styles.
void hub_item_style_assign(HubItemStyle* out, const HubItemStyle* src);
// The keyed style's copy: every field, the key fields included.
void record64_copy_construct(KeyedItemStyle* out, const KeyedItemStyle& src);

}  // namespace vantor
