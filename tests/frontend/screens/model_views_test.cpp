#include "frontend/screens/model_views.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

TEST(ModelViewSet, KeepsWhatItIsGivenAndRemovesEachInstanceOnce) {
  ModelViewSet set;
  ModelViewInstance* a = model_view_set_add(&set, "first", 1);
  ModelViewInstance* b = model_view_set_add(&set, nullptr, 0);
  ASSERT_EQ(set.instances.size(), 2u);
  EXPECT_EQ(a->model, "first");
  EXPECT_EQ(a->flag, 1);
  EXPECT_EQ(b->model, "");
  EXPECT_EQ(b->world.m[0][0], 1.0f);
  EXPECT_TRUE(model_view_set_remove(&set, a));
  EXPECT_FALSE(model_view_set_remove(&set, a));  // a second removal is refused
  ASSERT_EQ(set.instances.size(), 1u);
  EXPECT_EQ(set.instances[0].get(), b);
  model_view_set_draw_layer(&set, 6);  // draws nothing, and does not fail
}

}  // namespace
}  // namespace vantor
