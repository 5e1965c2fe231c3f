/*
 * Checks small render helpers by direct calls: the frame step under a suspended play source,
 * object tags, a 16-bit size read, a descending 64-bit sort order and the freeing of a buffer
 * list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "render/api/textures.h"
#include "render/device/buffer_list.h"
#include "render/loader/job_queue_step.h"
#include "render/api/frame_step.h"
#include "render/batches/shape_drawing.h"
#include "../world_fixture.h"

namespace vantor {
namespace {

TEST(RenderAccessors, TheFrameStepIsZeroWhilePlayIsSuspended) {
  testing::FakePlaySource play;
  // The source is a local passed by address, so it must be unregistered before the test returns;
  // the global step length is put back too.
  render_play_source_set(&play);
  const float saved = step_length;
  step_length = 0.02f;
  EXPECT_EQ(frame_step_get(), 0.02f);
  play.suspended = 1;
  EXPECT_EQ(frame_step_get(), 0.0f);
  step_length = saved;
  render_play_source_set(nullptr);
}

TEST(RenderAccessors, TagsSizesSortKeysAndBufferLists) {
  RenderObjectTag a, b, c;
  render_object_tag(&a, -1, 3);
  render_object_tag(&b, -5, 4);
  render_object_tag(&c, 42, 7);
  EXPECT_EQ(b.id, a.id + 1);  // negative ids take the next counter value
  EXPECT_EQ(a.kind, 3);
  EXPECT_EQ(c.id, 42);
  EXPECT_EQ(c.kind, 7);

  VertexBuffer vb;
  vb.length = 1120;
  EXPECT_EQ(object_word16_get(&vb), 1120);
  EXPECT_EQ(object_word16_get(nullptr), 0);

  // The large key would be negative as a signed number and 0 if cut to 32 bits, so its first place
  // proves a full unsigned comparison.
  std::vector<Key64Record> records = {{5}, {0xFFFFFFFF00000000ull}, {7}, {5}};
  std::sort(records.begin(), records.end(), key64_greater);
  EXPECT_EQ(records.front().key, 0xFFFFFFFF00000000ull);
  EXPECT_EQ(records.back().key, 5u);
  EXPECT_FALSE(key64_greater(records[2], records[3]));  // equal keys are not ordered

  buffer_list_destroy(nullptr);
  auto* list = new BufferList;
  list->count = 3;
  list->entries = new BufferListEntry[3];
  for (uint32_t i = 0; i < 3; ++i) list->entries[i].data = new uint8_t[8 + i];
  buffer_list_destroy(list);  // every array and the list freed: the sanitiser build checks it
}

}  // namespace
}  // namespace vantor
