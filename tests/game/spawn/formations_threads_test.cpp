// The formation cache's one lock: the preload on its own thread while the
// main thread looks names up sees an image either not loaded or whole.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "game/spawn/formations.h"
#include "formation_fixture.h"

namespace vantor {
namespace {

class FormationPreloadTest : public test::FormationFilesTest {};

TEST_F(FormationPreloadTest, LookUpsWhileAnotherThreadPreloadsSeeWholeImagesOnly) {
  write("wedge.tga", files()[0].bytes);
  write("wedge_mark.tga", files()[1].bytes);
  write("cross.tga", files()[2].bytes);
  std::thread preload(&formation_images_preload);
  for (int i = 0; i < 2000; ++i) {
    const uint32_t n = formation_point_count("wedge");
    ASSERT_TRUE(n == 0u || n == 7u) << n;
    const FormationImage* image = formation_image_find("cross");
    if (formation_image_loaded(image)) {
      ASSERT_EQ(image->points.size(), 9u);
    }
  }
  preload.join();
  EXPECT_EQ(formation_point_count("wedge"), 7u);
  EXPECT_EQ(formation_point_count("cross"), 9u);
}

}  // namespace
}  // namespace vantor
