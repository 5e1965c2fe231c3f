// The platform statistics the game posts for its signed-in user.
#pragma once

#include <cstdint>

namespace vantor {

// The platform request that carries the value arrives with the platform
// services' statistics; until then the posts are counted and the last value
// kept.
struct PlatformStatPosts {
  uint32_t count = 0;
  uint64_t last_value = 0;
};
extern PlatformStatPosts platform_stat_posts;

// Posts the value as platform statistic 1 for the default signed-in user.
void platform_stat_post(uint64_t value);

}  // namespace vantor
