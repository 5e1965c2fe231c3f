// Model views and their lists: a new view, the list's order through
// removals, the full list that refuses a view, and the spin step at and past
// its period.
#include <gtest/gtest.h>

#include <vector>

#include "model_view_fixture.h"
#include "render/api/buffers.h"

namespace vantor {
namespace {

namespace mvc = model_view_constants;
using testing::ModelViewTest;

TEST_F(ModelViewTest, ANewViewShowsItsDefinitionWithTheDefaults) {
  ModelView* v = sample_view(nullptr, 0);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->definition, &sample());
  ASSERT_EQ(v->definition->parts.size(), 2u);  // the cube and the pyramid
  EXPECT_NE(v->face_buffer, nullptr);
  EXPECT_NE(v->edge_buffer, nullptr);
  EXPECT_EQ(v->target, nullptr);
  EXPECT_EQ(v->style, 1);
  EXPECT_EQ(v->visible, 0);
  EXPECT_EQ(v->spinning, 0);
  EXPECT_EQ(v->upright, 0);
  EXPECT_EQ(v->depth_flip, 0);
  EXPECT_EQ(v->scale, 1.0f);
  EXPECT_EQ(v->edge_width, 1.0f);
  EXPECT_EQ(v->colour.w, 1.0f);
  EXPECT_EQ(v->transform.m[3][3], 1.0f);
  EXPECT_EQ(v->transform.m[0][1], 0.0f);
  EXPECT_EQ(model_view_list_count(&list_), 1);
  EXPECT_EQ(model_view_list_get(&list_, 0), v);
  // A name that loads nothing makes no view.
  EXPECT_EQ(model_view_create(&list_, "objects/no_such_model", 1), nullptr);
  EXPECT_EQ(list_.count, 1);
}

TEST_F(ModelViewTest, RemovalMovesTheLastViewIntoTheFreedSlot) {
  ModelView* a = sample_view();
  ModelView* b = sample_view();
  ModelView* c = sample_view();
  const size_t buffers = live_vertex_buffers().size();
  ModelView stranger;
  model_view_remove(&list_, &stranger);  // not listed: nothing changes
  EXPECT_EQ(list_.count, 3);
  model_view_remove(&list_, a);
  ASSERT_EQ(list_.count, 2);
  EXPECT_EQ(list_.slots[0], c);
  EXPECT_EQ(list_.slots[1], b);
  EXPECT_EQ(live_vertex_buffers().size(), buffers - 2);  // both of a's buffers went with it
  model_view_list_clear(&list_);
  EXPECT_EQ(list_.count, 0);
  EXPECT_EQ(list_.slots[0], nullptr);
  EXPECT_EQ(list_.slots[1], b);  // kept, never read
  list_.slots[0] = c;            // the views still live: the fixture's release takes them
  list_.count = 2;
}

TEST_F(ModelViewTest, AFullListRefusesTheThirtyFirstView) {
  for (int i = 0; i < mvc::kListCapacity; ++i) ASSERT_NE(sample_view(), nullptr) << i;
  const size_t buffers = live_vertex_buffers().size();
  EXPECT_EQ(model_view_create_fwd(&list_, tools::kSampleModelDefinition, 1), nullptr);
  EXPECT_EQ(list_.count, mvc::kListCapacity);
  EXPECT_EQ(live_vertex_buffers().size(), buffers);  // nothing was made for it
  // Room again after a removal.
  model_view_remove_fwd(&list_, list_.slots[4]);
  EXPECT_NE(sample_view(), nullptr);
}

TEST(ModelViewSpin, TheAngleAdvancesByItsStylesRateAndWrapsOnce) {
  const float period = mvc::kSpinPeriod;
  struct Case {
    const char* what;
    uint8_t spinning, style;
    float angle, dt, want;
  } cases[] = {
      {"not spinning", 0, 1, 0.25f, 100.0f, 0.25f},
      {"style 1", 1, 1, 0.25f, 2.0f, 0.25f + 2.0f * mvc::kSpinRate1},
      {"style 0", 1, 0, 0.25f, 2.0f, 0.25f + 2.0f * mvc::kSpinRate0},
      {"at the period it stays", 1, 1, period, 0.0f, period},
      {"a negative angle stays", 1, 1, -1.0f, 0.0f, -1.0f},
      {"just past the period", 1, 1, period - 0.01f, 0.1f, period - 0.01f + 0.1f * mvc::kSpinRate1 - period},
  };
  for (const Case& c : cases) {
    ModelView v;
    v.spinning = c.spinning;
    v.style = c.style;
    v.spin_angle = c.angle;
    model_view_update(&v, c.dt);
    EXPECT_NEAR(v.spin_angle, c.want, 1e-5f) << c.what;
  }
  // A step of more than two periods wraps by one only.
  ModelView v;
  v.spinning = 1;
  v.spin_angle = period - 0.01f;
  model_view_update(&v, 3.0f * period / mvc::kSpinRate1);
  EXPECT_GT(v.spin_angle, period);

  // The list spins every listed view.
  ModelView a, b;
  a.spinning = b.spinning = 1;
  ModelViewList list;
  list.slots[0] = &a;
  list.slots[1] = &b;
  list.count = 2;
  model_view_list_update(&list, 1.0f);
  EXPECT_EQ(a.spin_angle, mvc::kSpinRate1);
  EXPECT_EQ(b.spin_angle, mvc::kSpinRate1);
}

}  // namespace
}  // namespace vantor
