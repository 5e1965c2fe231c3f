// A kind's parameter block as the data loader lays it out in memory: the
// values a world object takes from it. Found by the object's definition name.
#pragma once

#include <cstdint>

namespace vantor {

struct KindParamRecord {
  const char* name;
  uint8_t disabled;
  float spawn_fade_length;  // used when above 0
  float radius;             // unscaled
  float scale;
  float kind_value;
  float colour_c[4];  // the alpha is not used
  float colour_d[4];
  float colour_b[4];  // the alpha is not used
  float outer_factor;
};

}  // namespace vantor
