#include <gtest/gtest.h>

#include <new>

#include "ui/animation/stage_transitions.h"
#include "ui/toolkit/ui_stage.h"

namespace vantor {
namespace {

TEST(StageElement, DeletingFormReleasesTheStageAndFreesOnlyWithBitZero) {
  UiStageRef* stage = ui_stage_create();
  ASSERT_NE(stage, nullptr);
  EXPECT_EQ(stage->count, 1);

  ui_stage_ref_add(stage);
  auto* heap = new UiStageTransition;
  heap->stage = stage;
  EXPECT_EQ(stage_element_delete(heap, 1), heap);  // freed: the sanitiser build checks it
  EXPECT_EQ(stage->count, 1);

  // Without bit 0 the storage stays the caller's.
  alignas(UiStageTransition) unsigned char storage[sizeof(UiStageTransition)];
  auto* placed = new (storage) UiStageTransition;
  ui_stage_ref_add(stage);
  placed->stage = stage;
  EXPECT_EQ(stage_element_delete(placed, 0), placed);
  EXPECT_EQ(stage->count, 1);

  // An element without a stage has nothing to release.
  stage_element_delete(new UiStageTransition, 1);
  EXPECT_EQ(stage_element_delete(nullptr, 1), nullptr);
  ui_stage_release(stage);  // the last reference: stage and handle go
}

}  // namespace
}  // namespace vantor
