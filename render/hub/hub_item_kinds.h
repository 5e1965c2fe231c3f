// The four item kinds: keyed items follow a track of keys and draw with a
// texture named by their style; shader items pass four constant values;
// aged items pass their age and three values; pulse items wobble in size
// and ramp one value over their lifetime. Each sets the render state of
// its group before the group's quads are drawn.
#pragma once

#include <cstddef>

#include "render/hub/item_styles.h"

namespace vantor {

struct Texture;

// The two keys around the track time t, interpolated. A track without keys
// or a time before the first key gives the neutral key: scale 1, no colour
// weight, full alpha.
void keyframe_sample(ItemKeyFrame* out, const KeyedItemStyle& style, float t);
void keyframe_lerp(ItemKeyFrame* out, const ItemKeyFrame& a, const ItemKeyFrame& b, float f);

class KeyedItem : public StyledItem<KeyedItemStyle> {
 public:
  explicit KeyedItem(const KeyedItemStyle& style);
  // A busy hub makes and removes thousands a frame: their memory is kept
  // for the next ones.
  static void* operator new(std::size_t size);
  static void operator delete(void* memory, std::size_t size);
  void apply_draw_state() override;
  Vec4 shader_params() const override;
  void update(float time_step, bool suspended) override;

  Texture* texture = nullptr;
  const char* loaded_texture_name;
};
// The keyed item's update: age, lifetime, then the size by the sampled key.
void keyed_item_update(KeyedItem* item, float time_step, bool suspended);

class ShaderItem : public StyledItem<ShaderItemStyle> {
 public:
  explicit ShaderItem(const ShaderItemStyle& style) : StyledItem(kind_name_of(), style) {}
  static const char* kind_name_of();
  void apply_draw_state() override;  // the pixel-parameter set-up
  Vec4 shader_params() const override;
};

class AgedShaderItem : public StyledItem<AgedShaderItemStyle> {
 public:
  explicit AgedShaderItem(const AgedShaderItemStyle& style) : StyledItem(kind_name_of(), style) {}
  static const char* kind_name_of();
  void apply_draw_state() override;  // the blend-0 set-up
  Vec4 shader_params() const override;
};

class PulseItem : public StyledItem<PulseItemStyle> {
 public:
  explicit PulseItem(const PulseItemStyle& style) : StyledItem(kind_name_of(), style) {}
  // Kept as the keyed items' memory is.
  static void* operator new(std::size_t size);
  static void operator delete(void* memory, std::size_t size);
  static const char* kind_name_of();
  void apply_draw_state() override;  // the game-camera set-up
  Vec4 shader_params() const override;
  void update(float time_step, bool suspended) override;

  float pulse_value = 0.0f;
};

}  // namespace vantor
