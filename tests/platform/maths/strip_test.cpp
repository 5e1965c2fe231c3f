// Strips: recording points as the object moves (the spacing test, the cap of
// 128), ageing them out with their styles, a restyle, a release, and the two
// batches' per-step pass with its removals; the point pool's lending rules.
#include <gtest/gtest.h>

#include <vector>

#include "platform/maths/strip.h"
#include "platform/system/layer_constants.h"

namespace vantor {
namespace {

AttachmentParams style(float lifetime = 1.0f, float spacing = 4.0f) {
  AttachmentParams s;
  s.enabled = 1;
  s.lifetime = lifetime;
  s.min_spacing = spacing;
  s.phase_rate = 0.5f;
  return s;
}

Mat44 at(float x, float y = 0.0f) {
  Mat44 m;
  mat44_identity(&m);
  m.m[3][0] = x;
  m.m[3][1] = y;
  return m;
}

class StripTest : public ::testing::Test {
 protected:
  ~StripTest() override { strip_batches_release_all(true); }
  Strip* make(const AttachmentParams& s = style(), int32_t batch = 0) {
    Strip* strip = strip_create(s, batch);
    EXPECT_NE(strip, nullptr);
    return strip;
  }
  static void report(Strip* s, float x, float y = 0.0f) {
    Mat44 m = at(x, y);
    strip_record(s, &m);
  }
};

TEST_F(StripTest, PointsAreRecordedOnceTheObjectHasMovedFarEnough) {
  struct Case {
    float x;
    int32_t points;  // after the report
  };
  // Squared spacing 4: a move of exactly 2 records, a shorter one does not.
  const Case cases[] = {{0.0f, 1}, {1.0f, 1}, {2.0f, 2}, {3.9f, 2}, {4.0f, 3}};
  Strip* s = make();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    report(s, c.x);
    EXPECT_EQ(s->points.count, c.points);
    EXPECT_EQ(s->head.placement.m[3][0], c.x);  // the head follows every report
    EXPECT_EQ(s->head.age, 0.0f);
  }
  EXPECT_EQ(strip_front_style(s)->point_count, 3);
  EXPECT_EQ(s->points.head->placement.m[3][0], 4.0f);  // newest first
  EXPECT_EQ(s->points.tail->placement.m[3][0], 0.0f);
  // The style's offset moves the recorded place along the matrix's rows.
  AttachmentParams offset = style();
  offset.offset[1] = 3.0f;
  strip_add_style(s, offset, true);
  Mat44 m = at(10.0f);
  strip_record(s, &m);
  EXPECT_EQ(m.m[3][1], 3.0f);
  EXPECT_EQ(s->points.head->placement.m[3][1], 3.0f);
}

TEST_F(StripTest, AtMost128PointsTheOldestDroppedFirstKeepingItsStylesCount) {
  Strip* s = make(style(10.0f, 1.0f));
  for (int i = 0; i < 130; ++i) report(s, float(i) * 2.0f);
  EXPECT_EQ(s->points.count, 128);
  EXPECT_EQ(s->points.tail->placement.m[3][0], 4.0f);
  EXPECT_EQ(strip_front_style(s)->point_count, 130);
}

TEST_F(StripTest, PointsExpireAfterTheirStylesLifetimeAndStylesWithNoPointGo) {
  Strip* s = make(style(1.0f));
  report(s, 0.0f);
  strip_update(s, 0.5f);
  report(s, 5.0f);
  // Lifetime 1: the first point reaches it exactly and survives.
  strip_update(s, 0.5f);
  EXPECT_EQ(s->points.count, 2);
  EXPECT_FLOAT_EQ(s->head.age, 0.5f);
  EXPECT_FLOAT_EQ(strip_front_style(s)->phase, -0.5f);  // two half steps at rate 0.5
  strip_update(s, 0.25f);
  EXPECT_EQ(s->points.count, 1);
  EXPECT_EQ(s->points.head->placement.m[3][0], 5.0f);
  // A style added without clearing waits behind the front one, which new
  // points still take; with no point of its own it goes at the next update.
  AttachmentParams later = style(2.0f);
  strip_add_style(s, later, false);
  EXPECT_EQ(s->styles.size(), 2u);
  report(s, 10.0f);
  EXPECT_EQ(s->points.head->style, &s->styles.front());
  EXPECT_EQ(s->styles.back().point_count, 0);
  strip_update(s, 0.0f);  // dt 0: nothing ages, but the unused style goes
  EXPECT_EQ(s->styles.size(), 1u);
  EXPECT_EQ(s->points.count, 2);
  strip_update(s, 1.0f);
  EXPECT_EQ(s->points.count, 1);
  strip_update(s, 0.5f);
  EXPECT_EQ(s->points.count, 0);
  EXPECT_TRUE(s->styles.empty());  // left without styles: nothing more is recorded
  report(s, 20.0f);
  EXPECT_EQ(s->points.count, 0);
}

TEST_F(StripTest, AClearingRestyleHandsTheRecordedPointsToTheNewStyle) {
  Strip* s = make(style(1.0f));
  report(s, 0.0f);
  report(s, 5.0f);
  strip_add_style(s, style(3.0f), true);
  ASSERT_EQ(s->styles.size(), 1u);
  StripStyle* now = strip_front_style(s);
  EXPECT_EQ(now->point_count, 2);
  for (StripPoint* p = s->points.head; p != nullptr; p = p->next) EXPECT_EQ(p->style, now);
  EXPECT_EQ(s->head.style, now);
  strip_update(s, 2.0f);  // the new style's lifetime holds them
  EXPECT_EQ(s->points.count, 2);
}

TEST_F(StripTest, AReleasedStripRecordsNothingAgesOutAndLeavesItsBatch) {
  StripBatch* batch = strip_batch_get(0);
  Strip* holder = make(style(1.0f));
  Strip* s = holder;
  for (int i = 0; i < 5; ++i) report(s, float(i) * 3.0f);
  strip_release(&holder, false);
  EXPECT_EQ(holder, nullptr);
  EXPECT_EQ(s->age_mode, 1);
  report(s, 100.0f);
  EXPECT_EQ(s->points.count, 5);
  strip_batch_update(batch, 0.5f);
  EXPECT_EQ(s->head.age, 1.0f);  // a released head takes its full age
  ASSERT_EQ(batch->count, 1);
  strip_batch_update(batch, 0.75f);
  EXPECT_EQ(batch->count, 0);  // every point expired: the pass removes it
  // A release with remove-now destroys it at once.
  Strip* now = make();
  strip_release(&now, true);
  EXPECT_EQ(now, nullptr);
  EXPECT_EQ(batch->count, 0);
}

TEST_F(StripTest, TheBatchesHold512AndARemovalMovesTheLastStripIn) {
  StripBatch* batch = strip_batch_get(1);
  ASSERT_NE(batch, nullptr);
  std::vector<Strip*> made;
  while (batch->count < kStripBatchCapacity) made.push_back(make(style(), 1));
  EXPECT_EQ(strip_create(style(), 1), nullptr);
  EXPECT_EQ(strip_create(style(), 2), nullptr);
  EXPECT_EQ(batch->count, kStripBatchCapacity);
  strip_batch_release_all(batch, true);
  EXPECT_EQ(batch->count, 0);

  // [X, Y, A, Z]: A released with one point goes in the pass; Z takes its
  // slot and is updated only in the next pass.
  Strip* x = make(style(), 1);
  Strip* y = make(style(), 1);
  Strip* a = make(style(), 1);
  Strip* z = make(style(), 1);
  for (Strip* s : {x, y, a, z}) report(s, 0.0f);
  a->age_mode = 1;
  strip_batch_update(batch, 0.25f);
  ASSERT_EQ(batch->count, 3);
  EXPECT_EQ(batch->strips[2], z);
  EXPECT_EQ(x->since_point, 0.25f);
  EXPECT_EQ(z->since_point, 0.0f);
  strip_batches_update(0.25f);
  EXPECT_EQ(z->since_point, 0.25f);
  // Releasing all without removing leaves them registered, in age mode.
  strip_batch_release_all(batch, false);
  EXPECT_EQ(batch->count, 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(batch->strips[i]->age_mode, 1);
  // A strip that is not registered is not removed.
  Strip stray;
  EXPECT_EQ(strip_batch_remove(batch, &stray), 3);
}

TEST(StripPointPool, ThePoolKeepsItsLastFreeNode) {
  NodePool<StripPoint> pool;
  strip_point_pool_construct(&pool, 3);
  EXPECT_EQ(pool.free_count, 3);
  EXPECT_EQ(pool.base[0].placement.m[3][3], 1.0f);  // identity placements
  PooledList<StripPoint> list;
  list.pool = &pool;
  StripPoint* first = pooled_list_push_front(list);
  StripPoint* second = pooled_list_push_front(list);
  EXPECT_EQ(pooled_list_push_front(list), nullptr);  // one free node left: it is kept
  EXPECT_EQ(list.head, second);
  EXPECT_EQ(list.tail, first);
  EXPECT_EQ(second->next, first);
  EXPECT_EQ(list.count, 2);
  pooled_list_pop_back(list);
  pooled_list_pop_back(list);
  EXPECT_EQ(list.head, nullptr);
  EXPECT_EQ(list.tail, nullptr);
  EXPECT_EQ(list.count, 0);
  EXPECT_EQ(pool.free_count, 3);
}

}  // namespace
}  // namespace vantor
