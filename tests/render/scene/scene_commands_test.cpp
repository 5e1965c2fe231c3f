// The scene commands by kind: the effects they start over the running one,
// the slots they reset, the levels they write and the hub items they hand.
#include <gtest/gtest.h>

#include "render/api/scene_view.h"
#include "render/scene/constants.h"
#include "render/resources/shape_instance.h"
#include "render/scene/render_scene.h"

namespace vantor {
namespace {

namespace k = scene_constants::command;

// One row of the table. Where the command is refused the last five values are what an untouched
// view holds: four zeros and the boost of 1 set before the call.
struct Start {
  uint32_t running;   // the envelope's state before
  int32_t kind;
  uint32_t state;     // after
  float rise, hold, fall, level, boost;
};

// Kind 6 is refused over state 7 and kind 7 over state 8, while 8 and 9 replace each other. Kind 6
// over state 6 starts again, and kind 13 ends in state 8 with values of its own.
TEST(SceneCommands, EffectsStartByPriority) {
  const Start cases[] = {
      {5, 6, 6, k::A, k::A, k::B, k::A, k::C},    {6, 6, 6, k::A, k::A, k::B, k::A, k::C},
      {7, 6, 7, 0, 0, 0, 0, 1.0f},                {6, 7, 7, k::D, k::D, k::E, k::F, k::G},
      {8, 7, 8, 0, 0, 0, 0, 1.0f},                {9, 8, 8, k::H, k::H, k::F, k::I, k::J},
      {8, 9, 9, k::H, k::H, k::F, k::I, k::J},    {5, 13, 8, k::F, k::F, k::K, k::C, k::J},
  };
  for (const Start& c : cases) {
    SCOPED_TRACE(testing::Message() << c.running << " then " << c.kind);
    SceneView view;
    view.envelope_state = c.running;
    // Not zero, so that a start, which puts the time back to 0, shows apart from a refusal, which
    // leaves 0.5.
    view.envelope_time = 0.5f;
    effect_boost = 1.0f;
    const SceneCommand command{c.kind, {1, 2, 3, 4}};
    scene_command_apply(&view, &command);
    EXPECT_EQ(view.envelope_state, c.state);
    EXPECT_EQ(view.envelope_rise, c.rise);
    EXPECT_EQ(view.envelope_hold, c.hold);
    EXPECT_EQ(view.envelope_fall, c.fall);
    EXPECT_EQ(view.envelope_level, c.level);
    EXPECT_EQ(effect_boost, c.boost);
    // The state alone cannot tell a restart from a refusal, since 6 over 6 stays 6 in both cases.
    // A row's boost of 1 marks the refusal.
    EXPECT_EQ(view.envelope_time, c.state == c.running && c.boost == 1.0f ? 0.5f : 0.0f);
  }
  // The boost is a global and would carry over into later tests.
  effect_boost = 1.0f;
}

// Kinds 8, 9 and 13 appear here as well because they reset a slot besides starting an effect.
TEST(SceneCommands, SlotsLevelsAndIgnoredKinds) {
  struct Case {
    int32_t kind;
    int reset_slot;  // -1: none
  } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {8, 2}, {9, 2}, {13, 3}, {4, -1}, {5, -1}, {10, -1}, {14, -1},
               {-3, -1}, {11, -1}, {12, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    SceneView view;
    for (int s = 0; s < 4; ++s) {
      // Values from 10 and reset values from 0 never coincide, so a wrong slot shows up as well as
      // a wrong value.
      view.command_slots[s].value = 10.0f + float(s);
      view.command_slots[s].reset_value = float(s);
    }
    view.reset_level = 3.0f;
    aux_level = 0.0f;
    effect_boost = 2.0f;
    const SceneCommand command{c.kind, {9, 9, 9, 9}};
    scene_command_apply(&view, &command);
    for (int s = 0; s < 4; ++s)
      EXPECT_EQ(view.command_slots[s].value, s == c.reset_slot ? float(s) : 10.0f + float(s)) << s;
    // Kind 11 writes the reset level, the aux level and the boost; kind 12 writes the aux level
    // alone.
    const bool levels = c.kind == 11;
    EXPECT_EQ(view.reset_level, levels ? 1.0f : 3.0f);
    EXPECT_EQ(aux_level, c.kind == 11 || c.kind == 12 ? k::I : 0.0f);
    if (levels) {
      EXPECT_EQ(effect_boost, 1.0f);
    }
    // Of the kinds listed, this leaves out 8, 9 and 13, which do start an envelope.
    if (c.kind < 6 || c.kind > 13 || c.kind == 10 || c.kind == 11 || c.kind == 12) {
      EXPECT_EQ(view.envelope_state, kSceneEnvelopeIdle);
    }
  }
  effect_boost = 1.0f;
  aux_level = 0.0f;
}

TEST(SceneGroups, AGroupTakesTenInstancesAndRefusesTheEleventhAndNull) {
  SceneView view;
  ShapeInstance* kept[10];
  for (ShapeInstance*& k : kept) {
    k = new ShapeInstance;
    EXPECT_EQ(scene_group_add(&view, k, 0), 1);
  }
  auto* eleventh = new ShapeInstance;
  // The eleventh meets a full group, then two group numbers out of range; null is tried on the
  // full group and on the empty one.
  const struct {
    ShapeInstance* instance;
    int32_t group;
  } refused[] = {{eleventh, 0}, {nullptr, 0}, {nullptr, 1}, {eleventh, 2}, {eleventh, -1}};
  for (const auto& r : refused) EXPECT_EQ(scene_group_add(&view, r.instance, r.group), 0) << r.group;
  EXPECT_EQ(view.prop_counts[0], 10u);
  EXPECT_EQ(view.prop_counts[1], 0u);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(view.props[0][i], kept[i]) << i;
  // The refused instance stays with the caller; the group's go with the group.
  delete eleventh;
  scene_props_release(&view);
  EXPECT_EQ(view.prop_counts[0], 0u);
}

}  // namespace
}  // namespace vantor
