// The trigger tables and the main-thread sound step, the background
// track's game side, pausing, suspending and resuming, and the layer's
// publication.
#include <gtest/gtest.h>

#include <cmath>
#include <new>

#include "sound/formats/categories.h"
#include "sound/frontend/sound_content.h"
#include "sound/frontend/sound_handlers.h"
#include "sound/frontend/sound_layer.h"
#include "sound/frontend/sound_posting.h"
#include "sound/frontend/sound_track.h"
#include "sound/frontend/sound_triggers.h"
#include "tests/sound/sound_layer_support.h"

namespace vantor {
namespace {

// Reads a command record in place from the raw command buffer. Nothing checks the type here, so
// the caller must have matched T to the record's code first.
template <typename T>
const T& as(const void* record) {
  return *std::launder(static_cast<const T*>(record));
}

// A copy of the fields the tests compare, since the record itself is destroyed in take(). Fields
// that a code doesn't fill keep their defaults.
struct Posted {
  uint32_t code = 0;
  SoundHandle target;
  float a0 = 0.0f;  // vec_a[0] of 18, value2 of 4, value of 8
  std::string name;
};

TEST(SoundTables, RepeatIntervalsAndGroupsFollowTheIdRanges) {
  // The count runs over the whole id range, so an id whose interval changes is noticed even if the
  // cases below don't list it.
  int quick = 0;
  for (int32_t id = 0; id < kSoundIdCount; ++id) quick += sound_repeat_interval(id) == 1 ? 1 : 0;
  EXPECT_EQ(quick, 38);
  struct Case {
    int32_t id;
    int32_t interval;
    const char* group;
  };
  // The cases sit at the edges of the ranges: 53 is interval 1 in group B, while 54 is already
  // interval 8 in group C. The ids -1 and 200 must answer as well, with interval 8 and group C.
  const Case cases[] = {{0, 8, kSoundGroupC},   {7, 1, kSoundGroupC},   {25, 1, kSoundGroupB},  {31, 8, kSoundGroupB},
                        {53, 1, kSoundGroupB},  {54, 8, kSoundGroupC},  {133, 8, kSoundGroupA}, {140, 1, kSoundGroupC},
                        {167, 8, kSoundGroupA}, {168, 1, kSoundGroupC}, {183, 1, kSoundGroupC}, {199, 8, kSoundGroupA},
                        {-1, 8, kSoundGroupC},  {200, 8, kSoundGroupC}};
  for (const Case& c : cases) {
    EXPECT_EQ(sound_repeat_interval(c.id), c.interval) << c.id;
    EXPECT_STREQ(sound_group_for_id(c.id), c.group) << c.id;
  }
}

// Runs the step against a started layer whose commands the test reads back. A test marks ids or
// changes scope.game, calls sound_layer_step, then compares what take() returns, so commands left
// from an earlier action have to be taken out first.
class SoundStep : public testing::Test {
 protected:
  SoundStep() : files(test::small_layer_project()) {}
  void SetUp() override {
    ASSERT_TRUE(t.started);
    // Published by hand because sound_layer_ready would also post the start-up track, and its 8
    // would come ahead of the codes the tests expect.
    sound_layer_published = &t.layer;
    sound_listener_handle = sound_listener_create(t.layer);
  }

  // What the step posted, taken out of the front buffer.
  std::vector<Posted> take() {
    std::vector<Posted> out;
    for (const void* r : test::front_records(t.layer)) {
      Posted p;
      p.code = sound_command_code(r);
      switch (p.code) {
        case 1: p.target = as<SoundCommand1>(r).target; break;
        case 4: p.a0 = as<SoundCommand4>(r).value2; p.name = as<SoundCommand4>(r).name; break;
        case 8: p.target = as<SoundCommand8>(r).target; p.a0 = as<SoundCommand8>(r).value; break;
        case 9: p.target = as<SoundCommand9>(r).target; break;
        case 10: p.target = as<SoundCommand10>(r).target; break;
        case 16: p.target = as<SoundCommand16>(r).target; break;
        case 18: p.target = as<SoundCommand18>(r).target; p.a0 = as<SoundCommand18>(r).vec_a[0]; break;
        default: break;
      }
      out.push_back(p);
    }
    // Emptying the buffer makes the next take() return only later commands. The names are already
    // copied into std::string, so nothing in the result points into the destroyed records.
    sound_commands_destroy(&t.layer, t.layer.command_buffers[0], t.layer.command_used[0]);
    return out;
  }
  static std::vector<uint32_t> codes(const std::vector<Posted>& posted) {
    std::vector<uint32_t> out;
    for (const Posted& p : posted) out.push_back(p.code);
    return out;
  }
  // The ids whose emitters the step played, in order.
  static std::vector<int32_t> played(const std::vector<Posted>& posted) {
    std::vector<int32_t> out;
    for (const Posted& p : posted) {
      if (p.code != 16) continue;
      for (const auto& [id, h] : sound_emitter_cache)
        if (h == p.target) out.push_back(id);
    }
    return out;
  }

  // Members are destroyed in reverse order, so the layer goes while the files and the game scope
  // still exist.
  test::GameScope scope;
  test::SoundFiles files;
  test::TestLayer t;
};

TEST_F(SoundStep, EachStepPlacesTheListenerAndPlaysEveryMarkedIdOnce) {
  const Vec4 right{0.5f, 0.0f, 2.0f, 1.0f};
  sound_trigger_at(1, &right);
  sound_trigger(1);  // the last pan wins
  sound_trigger_at(0, &right);
  // The ids just below and just past the range must be ignored; otherwise the list of codes below
  // would be longer.
  sound_trigger(-1);
  sound_trigger(kSoundIdCount);
  sound_layer_step();
  const auto posted = take();
  // The listener's 1 comes first, then an 18 with the pan and a 16 that plays, for each id. The
  // pairs follow the id order and not the order of the triggers, so posted[1] belongs to id 0 and
  // posted[3] to id 1, although id 1 was marked first.
  EXPECT_EQ(codes(posted), (std::vector<uint32_t>{1, 18, 16, 18, 16}));
  EXPECT_EQ(posted[0].target, sound_listener_handle);
  EXPECT_EQ(played(posted), (std::vector<int32_t>{0, 1}));
  EXPECT_EQ(posted[1].a0, 0.5f);
  EXPECT_EQ(posted[3].a0, 0.0f);
  // The emitters opened on the way are kept: id 0's event exists, id 2's not.
  ASSERT_EQ(sound_emitter_cache.count(0), 1u);
  EXPECT_GE(sound_emitter_cache.at(0).slot, 0);
  sound_trigger(2);
  sound_layer_step();
  // An id without an event still gets its pair of commands; its cached handle just has slot -1.
  EXPECT_EQ(codes(take()), (std::vector<uint32_t>{1, 18, 16}));
  EXPECT_EQ(sound_emitter_cache.at(2).slot, -1);

  // Without a layer nothing is marked.
  sound_layer_published = nullptr;
  sound_trigger(3);
  EXPECT_EQ(sound_trigger_tables.triggered[3], 0);
  sound_layer_step();
  EXPECT_TRUE(take().empty());
}

TEST_F(SoundStep, RepeatIntervalsDropTriggersUntilTheCountdownEnds) {
  std::vector<int> slow_steps, quick_steps;
  // Id 0 plays in step 0 and its interval of 8 holds it back through step 7, so it plays again in
  // 8 and 16. Seventeen steps, 0 to 16, are just enough to show the third play.
  for (int step = 0; step < 17; ++step) {
    sound_trigger(0);  // interval 8
    sound_trigger(7);  // interval 1
    sound_layer_step();
    for (int32_t id : played(take())) (id == 0 ? slow_steps : quick_steps).push_back(step);
  }
  EXPECT_EQ(slow_steps, (std::vector<int>{0, 8, 16}));
  EXPECT_EQ(quick_steps.size(), 17u);
}

TEST_F(SoundStep, TriggersMadeDuringAHoldPlayAfterIt) {
  sound_trigger(0);
  sound_layer_step();
  take();
  sound_suspend();
  EXPECT_EQ(t.layer.state.load(), kSoundStatePaused);
  // Twenty steps are more than the interval of 8, so a countdown that went on during the hold
  // would have ended. The twenty marks on id 1 add up to a single play afterwards.
  for (int i = 0; i < 20; ++i) {
    sound_trigger(1);
    sound_layer_step();
    EXPECT_EQ(codes(take()), (std::vector<uint32_t>{1}));  // the listener only
  }
  EXPECT_EQ(sound_trigger_tables.countdown[0], 8);  // frozen
  sound_resume();
  // Drops the fade command that resuming posts, so the next take() holds only the step's own
  // commands.
  take();
  sound_trigger(0);
  sound_layer_step();
  EXPECT_EQ(played(take()), (std::vector<int32_t>{1}));  // id 0 still counts down
}

TEST_F(SoundStep, ThePanIsTheScreenXOfThePosition) {
  Mat44 projection;
  matrix_perspective_fov_lh(&projection, 1.0f, 16.0f / 9.0f, 0.1f, 100.0f);
  scope.game.view_projection = projection;
  // The projection scales x by m[0][0] and w equals the depth, so at depth 10 this x gives 10 / 10
  // = 1. Three times as far gives 3, which shows that the pan isn't clamped, and depth -10 makes w
  // negative and turns 1 into -1. At depth 0 there is no w to divide by and the pan is the centre.
  const float edge = 10.0f / projection.m[0][0];  // right edge at depth 10
  struct Case {
    const char* name;
    Vec4 position;
    float pan;
  };
  const Case cases[] = {
      {"ahead", {0.0f, 3.0f, 10.0f, 1.0f}, 0.0f},
      {"right edge", {edge, 0.0f, 10.0f, 1.0f}, 1.0f},
      {"off screen", {3 * edge, 0.0f, 10.0f, 1.0f}, 3.0f},
      {"behind: mirrored", {edge, 0.0f, -10.0f, 1.0f}, -1.0f},
      {"in the camera's plane", {edge, 0.0f, 0.0f, 1.0f}, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sound_trigger_at(5, &c.position);
    EXPECT_NEAR(sound_trigger_tables.pan[5], c.pan, 1e-5f);
    EXPECT_TRUE(std::isfinite(sound_trigger_tables.pan[5]));
  }
  // A camera that leaves w at 0 everywhere gives the centre too.
  Mat44 flat{};
  // x stays 1 while w becomes 0, so a plain division would give infinity.
  flat.m[0][0] = 1.0f;
  scope.game.view_projection = flat;
  const Vec4 p{1.0f, 0.0f, 1.0f, 1.0f};
  sound_trigger_at(5, &p);
  EXPECT_EQ(sound_trigger_tables.pan[5], 0.0f);
}

TEST_F(SoundStep, SuspensionPausesTheOwnedSoundsOnceAndThePauseScreenHasItsOwn) {
  SoundOwnerView with_sound, without;
  // The step only passes this handle on, so it needn't name a real sound. The second owner has
  // none and gets no command, which is why a single 10 is expected.
  with_sound.handle = SoundHandle{42, 3};
  scope.game.lists[kTargetList] = {with_sound, without};
  sound_layer_step();
  EXPECT_EQ(codes(take()), (std::vector<uint32_t>{1}));
  // Suspended with the pause screen up in the same step.
  scope.game.suspended = 1;
  scope.game.pause_screen = 1;
  sound_layer_step();
  auto posted = take();
  // Pause all (dim the two fade categories, pause the one player's sound),
  // then the pause screen (the categories back up, its sound faded in).
  EXPECT_EQ(codes(posted), (std::vector<uint32_t>{1, 4, 4, 10, 4, 4, 8}));
  EXPECT_EQ(posted[1].name, kFadeCategoryA);
  EXPECT_NEAR(posted[1].a0, kPausedVolumeScale, 1e-6f);
  EXPECT_EQ(posted[3].target, with_sound.handle);
  EXPECT_EQ(posted[4].a0, 1.0f);
  EXPECT_EQ(posted[6].a0, kPauseSoundFadeTime);
  // Both flags are unchanged, so nothing is posted again: the commands follow a change of the
  // flag, not its value.
  sound_layer_step();
  EXPECT_EQ(codes(take()), (std::vector<uint32_t>{1}));
  // pause_screen stays set, so the commands that follow come from the end of the suspension alone.
  scope.game.suspended = 0;
  sound_layer_step();
  posted = take();
  EXPECT_EQ(codes(posted), (std::vector<uint32_t>{1, 4, 4, 10}));
  EXPECT_EQ(posted[1].a0, 1.0f);
}

TEST_F(SoundStep, TheTrackCueFiresOnceWhenTheLinkedFlagClears) {
  scope.game.has_script_context = true;
  scope.game.linked_flag = 1;
  scope.game.has_session = true;
  scope.game.mode = kTrackCueMode;
  // The cue needs the flag to go from 1 to 0, so this step only lets it be seen set.
  sound_layer_step();
  EXPECT_EQ(track_cue_latch, 0);
  scope.game.linked_flag = 0;
  sound_layer_step();
  EXPECT_EQ(track_cue_latch, 1);
  // The mark is still there after the step that made it, so the cue plays one step later. The
  // latch then keeps it from firing again while the flag stays 0.
  EXPECT_EQ(sound_trigger_tables.triggered[kSoundTrackCueOne], 1);
  EXPECT_EQ(sound_trigger_tables.triggered[kSoundTrackCueBoth], 0);
  take();
  sound_layer_step();
  EXPECT_EQ(played(take()), (std::vector<int32_t>{kSoundTrackCueOne}));
  sound_layer_step();
  EXPECT_TRUE(played(take()).empty());

  // Outside its mode the cue marks nothing.
  scope.game.mode = 3;
  sound_track_cue(1, 1, 0.0f);
  EXPECT_EQ(sound_trigger_tables.triggered[kSoundTrackCueBoth], 0);
  scope.game.mode = kTrackCueMode;
  sound_track_cue(1, 1, 0.0f);
  EXPECT_EQ(sound_trigger_tables.triggered[kSoundTrackCueBoth], 1);
  EXPECT_EQ(sound_trigger_tables.triggered[kSoundTrackCueOne], 1);
}

TEST_F(SoundStep, ThePlayersOverlapLowersTheTrackLevel) {
  track_level = 1.0f;
  scope.game.overlap = 1;
  SoundOwnerView near_object, clear, gone;
  near_object.live = clear.live = 1;
  near_object.position.x = 5.0f;
  gone.position.x = 9.0f;  // not live: not counted
  scope.game.overlap_from_x = 4.0f;
  scope.game.lists[kTargetList] = {gone};
  // With no live object in the list there is no share to work out, and the level stays as it was.
  sound_layer_step();
  EXPECT_EQ(track_level, 1.0f);
  scope.game.lists[kTargetList] = {near_object, clear, gone};
  sound_layer_step();
  // Two objects are live and one of them, at x 5, is past 4, so the share is 1 / 2. Counting the
  // one that isn't live would make it 2 / 3.
  EXPECT_FLOAT_EQ(track_level, 1.0f - 0.5f * kOverlapFactor);
  // It only falls here.
  scope.game.lists[kTargetList] = {clear};
  track_level = 0.2f;
  sound_layer_step();
  EXPECT_EQ(track_level, 0.2f);
}

TEST_F(SoundStep, TrackStartsPostAndKeepTheNameThatPlays) {
  take();
  sound_track_start("track_other", 0);
  // This project has no track groups: the named and the default open both
  // fail, and the play is posted for the failed handle all the same.
  auto posted = take();
  EXPECT_EQ(codes(posted), (std::vector<uint32_t>{8}));
  EXPECT_EQ(posted[0].target.slot, -1);
  EXPECT_STREQ(track_name, kDefaultTrack);
  EXPECT_EQ(track_level, 1.0f);
  sound_track_start(nullptr, 0);
  sound_track_start(kDefaultTrackMarker, 0);
  EXPECT_TRUE(take().empty());
  // The name is the one already kept, but the second argument of 1 starts it again, with a 9 ahead
  // of the new 8.
  sound_track_start(kDefaultTrack, 1);
  EXPECT_EQ(codes(take()), (std::vector<uint32_t>{9, 8}));

  sound_track_level_limit(0.5f);
  // The limit only lowers the level: 0.7 after 0.5 changes nothing.
  sound_track_level_limit(0.7f);
  EXPECT_EQ(track_level, 0.5f);
  sound_track_update(0.0f, 1.0f);
  EXPECT_TRUE(take().empty());
  EXPECT_EQ(track_level, 0.5f);
}

TEST_F(SoundStep, SuspendAndResumeHoldTheLayerOnce) {
  mw::SoundCategory* game = category_find(t.layer, kStartupCategory);
  ASSERT_NE(game, nullptr);
  uint8_t paused = 0;
  sound_suspend();
  // The hold is a flag and not a count, so after two suspends one resume is enough.
  sound_suspend();
  EXPECT_EQ(t.layer.state.load(), kSoundStatePaused);
  EXPECT_EQ(sound_step_hold.load(), 1);
  category_get_paused(game, &paused);
  EXPECT_EQ(paused, 1);
  // Clears what the suspends posted, so the single 4 checked below can only come from the resume.
  take();
  sound_resume();
  EXPECT_EQ(t.layer.state.load(), kSoundStateRunning);
  category_get_paused(game, &paused);
  EXPECT_EQ(paused, 0);
  float v = -1;
  category_get_volume(game, &v);
  EXPECT_EQ(v, kResumeVolume);  // set at once
  auto posted = take();
  ASSERT_EQ(codes(posted), (std::vector<uint32_t>{4}));
  EXPECT_EQ(posted[0].name, kResumeFadeCategory);
  EXPECT_EQ(posted[0].a0, 1.0f);
  sound_resume();
  EXPECT_TRUE(take().empty());
  EXPECT_EQ(sound_step_hold.load(), 0);
  // Without a layer only the hold byte moves.
  sound_layer_published = nullptr;
  sound_suspend();
  EXPECT_EQ(t.layer.state.load(), kSoundStateRunning);
  EXPECT_EQ(sound_step_hold.load(), 1);
}

TEST(SoundPublication, OnlyALayerWhoseWorkerRunsIsPublished) {
  test::GameScope scope;
  // This layer's worker was never started, so sound_layer_ready must leave the published pointer
  // null.
  SoundLayer stopped;
  sound_layer_ready(&stopped);
  EXPECT_EQ(sound_layer_published, nullptr);
  // Starts as a non-null handle so that the write shows: without a published layer, creating an
  // instance has to overwrite it with the null handle.
  SoundHandle h{1, 1};
  sound_instance_create(&h, 0);
  EXPECT_EQ(h, kNullSoundHandle);

  test::TestLayer t;
  ASSERT_TRUE(t.started);
  sound_layer_ready(&t.layer);
  EXPECT_EQ(sound_layer_published, &t.layer);
  EXPECT_EQ(track_level, 1.0f);
  const auto records = test::front_records(t.layer);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(sound_command_code(records[0]), 8u);  // the start-up track plays
}

}  // namespace
}  // namespace vantor
