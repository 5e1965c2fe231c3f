// The kept name keys against the keys worked out afresh, over a seeded run
// of names and variants that hits, misses and turns the kept places over.
#include "render/loader/resource_names.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace vantor {
namespace {

TEST(ResourceNamesTest, KeptKeysMatchFreshKeysOverASeededRun) {
  // Names near the buffer's end: the fallback fits for fewer than 254
  // characters, a variant's primary for fewer than 251.
  const std::vector<std::string> names = {
      "scene/line_a.png", "scene/line_b.png", "ui\\panel\\frame.png", "a",  "",
      std::string(250, 'p'), std::string(252, 'q'), std::string(253, 'r'), std::string(258, 's'),
      std::string(259, 't'), std::string(300, 'u'), "fonts/title.png"};
  const int32_t variants[] = {-1, 0, 1, 2};
  std::mt19937 random(20261228u);
  // A few buffers that hold one text, then another.
  char buffers[3][320] = {};
  int kept_hits = 0;
  for (int i = 0; i < 4000; ++i) {
    // Mostly the two line names, as the spawn lines ask.
    const std::string& name = random() % 3 != 0 ? names[random() % 2] : names[random() % names.size()];
    const int32_t variant = variants[random() % 4];
    const char* asked = name.c_str();
    if (random() % 4 == 0) {
      char* buffer = buffers[random() % 3];
      std::memcpy(buffer, name.c_str(), name.size() + 1);
      asked = buffer;
    }
    ResourceNameKeys fresh;
    const bool fits = resource_name_keys(&fresh, asked, variant);
    const ResourceNameKeys* kept = resource_name_keys_kept(asked, variant);
    ASSERT_EQ(kept != nullptr, fits) << i;
    if (!fits) continue;
    ++kept_hits;
    EXPECT_STREQ(kept->normal, fresh.normal) << i;
    EXPECT_EQ(kept->has_primary, fresh.has_primary) << i;
    EXPECT_EQ(kept->has_fallback, fresh.has_fallback) << i;
    EXPECT_EQ(kept->primary_hash, fresh.primary_hash) << i;
    EXPECT_EQ(kept->fallback_hash, fresh.fallback_hash) << i;
  }
  EXPECT_GT(kept_hits, 3000);
}

TEST(ResourceNamesTest, FreshKeysFollowThePaths) {
  ResourceNameKeys keys;
  ASSERT_TRUE(resource_name_keys(&keys, "ui\\a.png", 0));
  EXPECT_STREQ(keys.normal, "ui/a.png");
  EXPECT_TRUE(keys.has_primary);
  EXPECT_TRUE(keys.has_fallback);
  // The hashes are the loader's: its cache knows "media/sd/ui/a.png".
  uint32_t h = 0;
  for (const char c : std::string("media/sd/ui/a.png")) h = h * 31u + uint32_t(int32_t(static_cast<signed char>(c)));
  EXPECT_EQ(keys.primary_hash, h);
  ASSERT_TRUE(resource_name_keys(&keys, "ui/a.png", 5));
  EXPECT_FALSE(keys.has_primary);
  EXPECT_EQ(keys.primary_hash, 0u);
}

}  // namespace
}  // namespace vantor
