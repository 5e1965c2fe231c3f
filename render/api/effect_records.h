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
