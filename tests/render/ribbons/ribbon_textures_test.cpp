// The ribbon textures by name: each bare name asked of the loader once, the
// first request's suffix deciding for every later request of the name.
#include <gtest/gtest.h>

#include "../loader_fixture.h"
#include "render/api/textures.h"
#include "render/ribbons/constants.h"
#include "render/ribbons/path_ribbon.h"

namespace vantor {
namespace {

class RibbonTexturesTest : public LoaderTest {
 protected:
  RibbonTexturesTest() { render_play_source_set(&sd_); }
  ~RibbonTexturesTest() override { ribbon_texture_cache_clear(); }
  VariantSource sd_{0};
};

TEST_F(RibbonTexturesTest, EachNameIsAskedForOnce) {
  put_png("media/sd/flare.png", 2, 2);
  put_png("media/sd/flare_second_sweep.png", 2, 2);
  PathRibbonB b1, b2;
  ribbon_request_texture_1(&b1, "flare");
  ASSERT_NE(b1.texture, nullptr);
  const int32_t uses = texture_ref_count(b1.texture);
  ribbon_request_texture_1(&b2, "flare");
  EXPECT_EQ(b2.texture, b1.texture);
  EXPECT_EQ(texture_ref_count(b1.texture), uses);
  // Another request of the same name takes what the first one loaded.
  PathRibbonA a;
  ribbon_request_texture_2(&a, "flare");
  EXPECT_EQ(a.texture, b1.texture);
  EXPECT_EQ(loader_->cache.size(), 1u);
  // The second textures go to the kinds' own fields.
  ribbon_bc_request_second_texture_1(&b1, "flare_second");
  ribbon_a_request_second_texture(&a, "flare_second");
  ASSERT_NE(b1.second_texture, nullptr);
  EXPECT_EQ(a.second_texture, b1.second_texture);
  EXPECT_EQ(loader_->cache.size(), 2u);
  PathRibbon base;
  ribbon_bc_request_second_texture_1(&base, "flare_second");
  EXPECT_EQ(base.texture, nullptr);
  // The empty name sends the suffix alone.
  PathRibbonC c;
  ribbon_request_texture_2(&c, "");
  EXPECT_NE(entry_of(std::string("media/sd/") + ribbon_constants::kTextureSuffix2), nullptr);
}

}  // namespace
}  // namespace vantor
