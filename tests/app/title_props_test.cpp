// The running title, headless on the null plug-in, plays the sample item:
// its level script places an emitter box that blinks, an emitter cylinder
// lit after a second and a turned cross, and makes and drives a view
// object. The props are stepped in play (their collision frames where the
// script put them), the box blinks, the cylinder pushes the participant out
// once the test moves it onto it, and the round's end leaves no prop; the view
// object's fields are what the script wrote. A second view object follows
// the scripted entity from the script's attach on and, once the script
// copies the entity's timer, holds the timer in its first angle vector.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "entities/participants/participant.h"
#include "game/flow/state_manager.h"
#include "game/play/play_phase.h"
#include "game/play/play_session.h"
#include "game/props/script_prop.h"
#include "entities/scripted/scripted_entity.h"
#include "game/views/view_object.h"
#include "gl_title_capture.h"
#include "support/temp_dir.h"
#include "title_boot.h"

namespace vantor::host {
namespace {

constexpr int kFrameLimit = 9000;

struct Seen {
  bool played = false;
  int play_frames = 0;
  int props = 0;
  int32_t kinds[3] = {-1, -1, -1};
  float places[3][3] = {};
  bool blink_on = false, blink_off = false;
  bool lit_after_delay = false;
  int push_frame = -1;
  float pushed_x = 0.0f;  // the last step's push along x
  bool view_seen = false;
  Vec4 point_1, point_2, point_3, angles_1, angles_2;
  float values[3] = {};
  bool shown_later = false;
  bool props_after_play = true;
  // The follower: whether it followed the play's scripted entity, and its
  // first angles and the entity's timer on the frame the copy came.
  bool follower_seen = false, followed = false, timer_copied = false;
  Vec4 follower_angles;
  float entity_timer = 0.0f;
} g_seen;

Participant* participant() {
  ObjectListNode* n = target_list().next;
  return n->owner ? static_cast<Participant*>(n->owner) : nullptr;
}

void in_play(int frame) {
  Participant* p = participant();
  if (!p) return;
  p->protection_time = 5.0f;
  g_seen.played = true;
  int i = 0;
  ScriptProp* cylinder = nullptr;
  for (const PropListNode* n = prop_list().next; n->owner; n = n->next, ++i) {
    if (i < 3 && g_seen.push_frame < 0) {
      g_seen.kinds[i] = n->owner->get_kind();
      for (int k = 0; k < 3; ++k) g_seen.places[i][k] = n->owner->collision_matrix.m[3][k];
    }
    if (i == 0) (n->owner->blink_on ? g_seen.blink_on : g_seen.blink_off) = true;
    if (i == 1) cylinder = n->owner;
  }
  if (i > g_seen.props) g_seen.props = i;
  ++g_seen.play_frames;
  if (cylinder && cylinder->lit && cylinder->mode == 0) g_seen.lit_after_delay = true;
  // A third of a second into play, once the participant has appeared, the
  // cylinder is moved onto it, its axis a unit along x: from then on each
  // step's obstacle test pushes the participant out towards -x after the
  // step has settled it on the field.
  if (cylinder && g_seen.push_frame < 0 && g_seen.play_frames > 20) {
    g_seen.push_frame = frame;
    cylinder->shape_transform.position = Vec4{p->position.x + 1.0f, p->position.y, p->position.z, 1.0f};
    prop_collision_matrix_update(cylinder);
  } else if (g_seen.push_frame >= 0 && frame == g_seen.push_frame + 2) {
    g_seen.pushed_x = p->position.x - p->previous_position.x;
  }
  const ScriptedEntity* scripted = play_session_current()->team_receiver;
  for (PlayOwnedObject* o = view_object_list().first; o; o = o->next) {
    if (auto* follower = dynamic_cast<ViewObjectPlain*>(o)) {
      g_seen.follower_seen = true;
      if (scripted && follower->followed_entity == scripted) g_seen.followed = true;
      if (!g_seen.timer_copied && follower->angles_1.z != 0.0f && scripted) {
        g_seen.timer_copied = true;
        g_seen.follower_angles = follower->angles_1;
        g_seen.entity_timer = scripted->timer;
      }
      continue;
    }
    auto* v = dynamic_cast<ViewObject*>(o);
    if (!v) continue;
    g_seen.view_seen = true;
    g_seen.point_1 = v->point_1;
    g_seen.point_2 = v->point_2;
    g_seen.point_3 = v->point_3;
    g_seen.angles_1 = v->angles_1;
    g_seen.angles_2 = v->angles_2;
    for (int k = 0; k < 3; ++k) g_seen.values[k] = v->values[k];
    if (v->shown && v->state_word == 2) g_seen.shown_later = true;
  }
}

void drive(int frame) {
  if (frame >= kFrameLimit) state_manager_request_quit();
  if (!test::boot_to_item_play(frame)) return;
  if (play_session_current() && play_phase_block().play_phase.load() == kPhaseRunning) {
    in_play(frame);
  } else if (g_seen.played && play_session_current() == nullptr) {
    g_seen.props_after_play = prop_list().next->owner != nullptr;
    state_manager_request_quit();
  }
}

TEST(TitlePropsTest, TheLevelScriptsPropsStandBlinkBlockAndLeaveWithThePlay) {
  g_seen = Seen{};
  vantor::test::TempDir dir;
  const test::TitleScriptRun run = test::run_sample_walk(dir.path(), kFrameLimit + 1, &drive);
  EXPECT_EQ(run.result, 0);
  ASSERT_TRUE(g_seen.played);
  EXPECT_EQ(g_seen.props, 3);
  const int32_t kinds[3] = {0, 0, 1};
  const float places[3][3] = {{-30, 15, 0}, {30, 15, 0}, {0, -30, 0}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(g_seen.kinds[i], kinds[i]) << i;
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(g_seen.places[i][k], places[i][k], 1e-4f) << i;
  }
  EXPECT_TRUE(g_seen.blink_on);
  EXPECT_TRUE(g_seen.blink_off);
  EXPECT_TRUE(g_seen.lit_after_delay);
  ASSERT_GE(g_seen.push_frame, 0);
  // Out towards -x, well beyond what a step without input moves it.
  EXPECT_LT(g_seen.pushed_x, -0.25f);
  EXPECT_FALSE(g_seen.props_after_play);
  ASSERT_TRUE(g_seen.view_seen);
  const float f = std::numbers::pi_v<float> / 2.0f;
  const struct {
    const Vec4& got;
    Vec4 want;
  } vectors[] = {{g_seen.point_1, {1, 2, 3, 1}},
                 {g_seen.point_2, {4, 5, 6, 1}},
                 {g_seen.point_3, {7, 8, 9, 1}},
                 {g_seen.angles_1, {f, 0, 0, 0}},
                 {g_seen.angles_2, {0, 2 * f, 0, 0}}};
  for (const auto& v : vectors) {
    EXPECT_NEAR(v.got.x, v.want.x, 1e-5f);
    EXPECT_NEAR(v.got.y, v.want.y, 1e-5f);
    EXPECT_NEAR(v.got.z, v.want.z, 1e-5f);
    EXPECT_EQ(v.got.w, v.want.w);
  }
  EXPECT_EQ(g_seen.values[0], 2.0f);  // the tuned definition's numbers
  EXPECT_EQ(g_seen.values[2], 4.0f);
  EXPECT_TRUE(g_seen.shown_later);
  ASSERT_TRUE(g_seen.follower_seen);
  EXPECT_TRUE(g_seen.followed);
  ASSERT_TRUE(g_seen.timer_copied);
  // The timer as it is, at most a step or two older than the entity's.
  EXPECT_EQ(g_seen.follower_angles.x, 0.0f);
  EXPECT_EQ(g_seen.follower_angles.y, 0.0f);
  EXPECT_EQ(g_seen.follower_angles.w, 0.0f);
  EXPECT_GT(g_seen.follower_angles.z, 0.0f);
  EXPECT_NEAR(g_seen.follower_angles.z, g_seen.entity_timer, 0.05f);
}

}  // namespace
}  // namespace vantor::host
