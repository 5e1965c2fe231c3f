#include "core/shaped_kind.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

// Answers the index it was asked for in x, so the test sees who answered.
class IndexEcho : public ShapedKind {
 public:
  Vec4* normal_at(Vec4* out, const Vec4*, int32_t*) override { return &(*out = Vec4{0, 0, 1, 0}); }
  Vec4* default_point(Vec4* out, int32_t index) override { return &(*out = Vec4{float(index), -1, -1, 0}); }
};

TEST(ShapedKind, StoredPointsInsideTheListDefaultPointsOutside) {
  IndexEcho shape;
  Vec4 out;
  EXPECT_EQ(kind_point_get(&out, &shape, 0)->y, -1.0f);  // no stored points
  shape.points = {Vec4{10, 11, 12, 1}, Vec4{20, 21, 22, 1}};
  struct Case {
    int32_t index;
    float x;
  } cases[] = {{0, 10}, {1, 20}, {2, 2}, {-1, -1}, {INT32_MIN, float(INT32_MIN)}};
  for (const Case& c : cases) {
    EXPECT_EQ(kind_point_get(&out, &shape, c.index), &out);
    EXPECT_EQ(out.x, c.x) << c.index;
  }
}

}  // namespace
}  // namespace vantor
