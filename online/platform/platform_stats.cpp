/*
 * Adds one to a shared count per post and overwrites the last value.
 */
#include "online/platform/platform_stats.h"

namespace vantor {

PlatformStatPosts platform_stat_posts;

void platform_stat_post(uint64_t value) {
  platform_stat_posts.count += 1;
  platform_stat_posts.last_value = value;
}

}  // namespace vantor
