// Records of the title's data that the effect objects read: a kind's effect
// definition (found by the kind's name) and the two tuning blocks of the
// shared parameter block, one for the scatters (the shape nodes gliding
// into place) and one for the bursts (the radial nodes flying apart).
// Their types are registered with the data store's schema by the game.
#pragma once

#include <cstdint>

namespace vantor {

// An effect kind's definition, a named record of the data store.
struct EffectDefinitionBlock {
  const char* name;
  uint8_t disabled;
  float scale;      // the node cloud's size
  float colour[3];  // red, green, blue of the nodes and links
};

// The scatter block: the shape builder's node count and link-limit base and
// distance factor, the scatter's jitter spread and depth and life (also the
// glide's length), the fade exponent, and the alpha factors and sizes of
// its point and link quads.
struct EffectScatterParams {
  int32_t node_count;
  uint32_t link_limit_base;
  float scatter_spread;
  float scatter_depth;
  float point_alpha;
  float link_alpha;
  float distance_factor;
  float scatter_life;
  float fade_exponent;
  float point_size;
  float link_width;
  // The path ribbons' tuning (kind A, and the strips' second shader value):
  // the window length (its negative is where the head restarts), the head
  // and scroll speeds, the opacity at no and at full flicker, the half-width
  // factor at the end and start of its ramp and the ramp's length, the
  // brightness at the start and end of its ramp and the ramp's length, the
  // age from which the head moves, and the glow of the draw.
  float ribbon_tail = 0.0f;
  float ribbon_head_speed = 0.0f;
  float ribbon_scroll_speed = 0.0f;
  float ribbon_opacity_low = 0.0f;
  float ribbon_opacity_high = 0.0f;
  float ribbon_width_end = 0.0f;
  float ribbon_width_start = 0.0f;
  float ribbon_width_ramp = 0.0f;
  float ribbon_bright_start = 0.0f;
  float ribbon_bright_end = 0.0f;
  float ribbon_bright_ramp = 0.0f;
  float ribbon_head_delay = 0.0f;
  float ribbon_glow = 0.0f;
  // The scene's line items: their widths across and along, and the step
  // between their points.
  float line_width_x = 1.0f;
  float line_width_y = 1.0f;
  float line_step = 1.0f;
};

// The burst block: the radial builder's node count, link-limit base,
// horizontal factor, magnitude range and distance factor, the burst's life
// (also its fade time), push, spread and still fraction, and the alpha
// factors, fade exponent and sizes of its quads.
struct EffectBurstParams {
  int32_t node_count;
  uint32_t link_limit_base;
  float horizontal_factor;
  float magnitude_range;
  float distance_factor;
  float burst_life;
  float burst_push;
  float burst_spread;
  float still_fraction;
  float point_alpha;
  float link_alpha;
  float fade_exponent;
  float point_size;
  float link_width;
};

// The effect parameter record: the emitters' brightness, then the shatter
// fragments' largest spin rate, base lifetime, largest speed loss and
// brightness.
struct EffectParams {
  float effect_brightness;
  float shatter_spin_max;
  float shatter_life_base;
  float shatter_speed_loss_max;
  float shatter_brightness;
};

// The spark particles' tuning record.
struct ParticleTuning {
  float retention;         // velocity kept per step unit
  float life_scale;        // life of a new particle
  float streak_width;      // half width of a streak
  float streak_extension;  // added to a streak at both ends
  float brightness;        // colour multiplier
};

}  // namespace vantor
