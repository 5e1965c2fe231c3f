// The obstacle list's exit-time emptying, and the shared records the
// companion copies: a part range moved to the front of a vector and an
// effect description copied whatever its source's kind.
#include <gtest/gtest.h>

#include <vector>

#include "entities/world/world_helpers.h"
#include "game/props/script_prop.h"
#include "render/hub/effect_description.h"

namespace vantor {
namespace {

int g_deleted = 0;

class CountedProp : public ScriptProp {
 public:
  ~CountedProp() override { ++g_deleted; }
};

TEST(ObstacleList, DeleteAllDeletesEveryPropAndStopsAtANodeWithoutOne) {
  g_deleted = 0;
  PropListNode& list = prop_list();
  obstacle_list_delete_all(&list);  // empty: nothing
  EXPECT_EQ(g_deleted, 0);
  for (int i = 0; i < 3; ++i) new CountedProp;
  obstacle_list_delete_all(&list);
  EXPECT_EQ(g_deleted, 3);
  EXPECT_EQ(list.next, &list);
  // A node without a prop ends the walk like the head.
  new CountedProp;
  PropListNode stop;
  stop.next = list.next->next;
  stop.previous = list.next;
  list.next->next->previous = &stop;
  list.next->next = &stop;
  auto* after = new CountedProp;
  obstacle_list_delete_all(&list);
  EXPECT_EQ(g_deleted, 4);
  stop.previous->next = stop.next;
  stop.next->previous = stop.previous;
  delete after;
}

TEST(SharedRecords, APartRangeMovesForwardAndAnEmptyRangeTouchesNothing) {
  std::vector<ObjectPart> parts(4);
  for (int i = 0; i < 4; ++i) parts[size_t(i)].part_word = i;
  ObjectPart* end = object_part_range_copy(&parts[2], &parts[4], &parts[0]);
  EXPECT_EQ(end, &parts[2]);
  EXPECT_EQ(parts[0].part_word, 2);
  EXPECT_EQ(parts[1].part_word, 3);
  EXPECT_EQ(object_part_range_copy(&parts[4], &parts[4], &parts[1]), &parts[1]);
  EXPECT_EQ(parts[1].part_word, 3);
}

TEST(SharedRecords, ACopiedEffectDescriptionIsOneWhateverItsSource) {
  class Marked : public EffectDescription {
   public:
    int32_t is_suppressed() const override { return 1; }
  };
  Marked source;
  source.size[1] = 2.5f;
  source.lifetime = 4.0f;
  source.draw_layer = 7;
  source.distance_fade = 0;
  source.words[4] = 99;
  source.value = 1.5f;
  source.tail[1] = 5;
  alignas(EffectDescription) unsigned char storage[sizeof(EffectDescription)];
  EffectDescription* copy = effect_description_copy(storage, source);
  EXPECT_EQ(copy->is_suppressed(), 0);  // the copy's own kind
  EXPECT_EQ(copy->size[1], 2.5f);
  EXPECT_EQ(copy->lifetime, 4.0f);
  EXPECT_EQ(copy->draw_layer, 7);
  EXPECT_EQ(copy->distance_fade, 0);
  EXPECT_EQ(copy->words[4], 99u);
  EXPECT_EQ(copy->value, 1.5f);
  EXPECT_EQ(copy->tail[1], 5u);
  copy->~EffectDescription();
}

}  // namespace
}  // namespace vantor
