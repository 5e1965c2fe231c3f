// The command records, the double-buffered queue, the dispatcher with its
// category fades, the worker's pacing on a driven clock, and the
// middleware start-up's failures.
#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "kiln/cvar/cvar.h"
#include "kiln/soundmw/memory.h"
#include "sound/formats/categories.h"
#include "sound/frontend/sound_content.h"
#include "sound/frontend/sound_handlers.h"
#include "sound/frontend/sound_layer.h"
#include "sound/frontend/sound_posting.h"
#include "tests/sound/sound_layer_support.h"

namespace vantor {
namespace {

using test::TestLayer;

// Views a queue record as the command type T. The caller picks T from the record's code or its
// known position, as nothing here checks the match. The records are built in raw bytes, so
// std::launder yields a pointer to the object that now lives there.
template <typename T>
const T& as(const void* record) {
  return *std::launder(static_cast<const T*>(record));
}

std::vector<uint32_t> codes(const std::vector<const void*>& records) {
  std::vector<uint32_t> out;
  for (const void* r : records) out.push_back(sound_command_code(r));
  return out;
}

// A layer that takes posts without a middleware.
struct BareLayer {
  // Storing the running state by hand is enough for the queue functions to accept posts. No init
  // ran, so nothing dispatches the records and a test can inspect them where they lie.
  BareLayer() { layer.state.store(kSoundStateRunning); }
  ~BareLayer() {
    // Takes back the running state that the constructor stored before the ordinary shutdown clears
    // what the posts left.
    layer.state.store(kSoundStateStopped);
    layer.shutdown();
  }
  SoundLayer layer;
};

TEST(SoundCommands, ConstructionPresetsAndCopiesOwnTheirTexts) {
  const SoundCommand1 one;
  EXPECT_EQ(one.code, 1u);
  EXPECT_EQ(one.target, kNullSoundHandle);
  // The indices divisible by 5 are 0, 5, 10 and 15, the diagonal of a 4x4 matrix, so the preset
  // transform is the identity.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(one.transform[i], i % 5 == 0 ? 1.0f : 0.0f) << i;
  for (float v : one.velocity) EXPECT_EQ(v, 0.0f);
  const SoundCommand12 twelve;
  const SoundCommand18 eighteen;
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(twelve.vec_a[i] + twelve.vec_b[i] + eighteen.vec_a[i] + eighteen.vec_b[i], 0.0f);
  }
  EXPECT_EQ(SoundCommand23().target, kNullSoundHandle);

  // Copy by the walker, then destroy the source: the copy keeps its texts.
  alignas(kSoundCommandAlign) uint8_t source[sizeof(SoundCommand23) + sizeof(SoundCommand3)];
  alignas(kSoundCommandAlign) uint8_t copy[sizeof source];
  // The two records lie back to back as they do in the queue: the second starts exactly
  // sizeof(SoundCommand23) bytes in. The walker has to read each code and advance by that kind's
  // size to find the next one.
  auto* a = new (source) SoundCommand23();
  // Forty characters exceed the inline buffer of the common std::string implementations, so the
  // text lives on the heap. A bytewise copy would share that allocation and dangle once the source
  // is destroyed.
  a->name = std::string(40, 'n');
  a->name2 = "second";
  auto* b = new (source + sizeof(SoundCommand23)) SoundCommand3();
  b->name = "category";
  b->value = 0.5f;
  b->flag = 1;
  sound_commands_copy(nullptr, copy, source, sizeof source);
  // The destroy call takes the used byte count by reference and sets it to zero, which is why a
  // variable is passed instead of the sizeof expression.
  uint64_t used = sizeof source;
  sound_commands_destroy(nullptr, source, used);
  EXPECT_EQ(used, 0u);
  const auto& c23 = as<SoundCommand23>(copy);
  const auto& c3 = as<SoundCommand3>(copy + sizeof(SoundCommand23));
  EXPECT_EQ(c23.name, std::string(40, 'n'));
  EXPECT_EQ(c23.name2, "second");
  EXPECT_EQ(c3.name, "category");
  EXPECT_EQ(c3.value, 0.5f);
  EXPECT_EQ(c3.flag, 1);
  used = sizeof copy;
  sound_commands_destroy(nullptr, copy, used);
}

TEST(SoundCommands, EverySizeIsAlignedAndUnknownCodesHaveNone) {
  for (uint32_t code = kSoundCommandFirst; code <= kSoundCommandLast; ++code) {
    EXPECT_GT(sound_command_size(code), 4u) << code;
    // Records follow each other without padding, so a size that is no multiple of the alignment
    // would misalign the record behind it.
    EXPECT_EQ(sound_command_size(code) % kSoundCommandAlign, 0u) << code;
  }
  // Codes 0 and 28 sit just outside the valid range of 1 to 27; a size of zero marks them as
  // unknown.
  EXPECT_EQ(sound_command_size(0), 0u);
  EXPECT_EQ(sound_command_size(28), 0u);
}

TEST(SoundQueue, EveryPostedKindLiesBackToBackWithItsFields) {
  BareLayer bare;
  SoundLayerBase& l = bare.layer;
  // Serial 7 in slot 3 names no object in this layer. Posting stores the handle as given.
  const SoundHandle h{7, 3};
  // The first four values are zero, which matters below: command 12 gets this array as its second
  // vector, so its vec_b reads back as zeroes. Elements 12 to 14 hold the translation 5, 6, 7.
  const float m[16] = {0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1};
  const float v[4] = {1, 2, 3, 4};
  sound_command1_queue(l, h, m, v);
  sound_command2_queue(l, h);
  sound_command3_queue(l, "cat", 0.25f, 1);
  sound_command4_queue(l, "cat", 2.0f, 0.5f);
  sound_command7_queue(l, h);
  sound_command8_queue(l, h, 1.5f, 1);
  sound_command9_queue(l, h, 2.5f, 0);
  sound_command10_queue(l, h, 1);
  sound_command11_queue(l, h, "param", 3.0f);
  sound_command12_queue(l, h, v, m);
  sound_command13_queue(l, h, 4.0f);
  // The temporary string is gone once this statement ends, so the record must hold its own copy of
  // the 200 characters.
  sound_command14_queue(l, h, std::string(200, 'x').c_str());
  sound_command15_queue(l, h);
  sound_command16_queue(l, h);
  sound_command17_queue(l, h, "", 5.0f);
  sound_command18_queue(l, h, v, v);
  sound_command19_queue(l, h, 6.0f);
  sound_command20_queue(l, h);
  sound_command21_queue(l, h, "group");
  sound_command22_queue(l, h, "group");
  sound_command23_queue(l, h, "group", "event");
  sound_command24_queue(l, h);
  sound_command25_queue(l, h);
  sound_command26_queue(l, h);
  sound_command27_queue(l, "music", 7.0f);
  const auto records = test::front_records(l);
  EXPECT_EQ(codes(records), (std::vector<uint32_t>{1, 2, 3, 4, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
                                                   21, 22, 23, 24, 25, 26, 27}));
  // The sizes of the records add up to the bytes used only if no gap or padding lies between them.
  uint64_t total = 0;
  for (const void* r : records) total += sound_command_size(sound_command_code(r));
  EXPECT_EQ(total, l.command_used[0]);
  EXPECT_EQ(l.command_capacity[0], kCommandBlockSize);  // a buffer without a block gets one

  // Records are indexed by posting order. Kinds 5 and 6 are not posted, so from kind 7 on the
  // index is the code minus 3: kind 8 is record 5 and kind 27 is record 24.
  const auto& c1 = as<SoundCommand1>(records[0]);
  EXPECT_EQ(c1.target, h);
  EXPECT_EQ(c1.transform[12], 5.0f);
  EXPECT_EQ(c1.velocity[3], 4.0f);
  const auto& c3 = as<SoundCommand3>(records[2]);
  EXPECT_EQ(c3.name, "cat");
  EXPECT_EQ(c3.value, 0.25f);
  EXPECT_EQ(c3.flag, 1);
  const auto& c4 = as<SoundCommand4>(records[3]);
  EXPECT_EQ(c4.value, 2.0f);
  EXPECT_EQ(c4.value2, 0.5f);
  EXPECT_EQ(as<SoundCommand8>(records[5]).value, 1.5f);
  EXPECT_EQ(as<SoundCommand9>(records[6]).value, 2.5f);
  EXPECT_EQ(as<SoundCommand10>(records[7]).flag, 1);
  EXPECT_EQ(as<SoundCommand12>(records[9]).vec_b[2], 0.0f);
  EXPECT_EQ(as<SoundCommand14>(records[11]).name, std::string(200, 'x'));
  EXPECT_EQ(as<SoundCommand17>(records[14]).name, "");
  const auto& c23 = as<SoundCommand23>(records[20]);
  EXPECT_EQ(c23.name, "group");
  EXPECT_EQ(c23.name2, "event");
  EXPECT_EQ(as<SoundCommand27>(records[24]).value, 7.0f);
}

TEST(SoundQueue, GrowthKeepsEveryRecordInOrderWithItsText) {
  BareLayer bare;
  SoundLayerBase& l = bare.layer;
  const uint64_t s3 = sizeof(SoundCommand3);
  const uint64_t s16 = sizeof(SoundCommand16);
  // Fill the first block exactly: command-3 records, then command-16 ones.
  uint64_t n3 = kCommandBlockSize / s3;
  while ((kCommandBlockSize - n3 * s3) % s16 != 0) --n3;
  // The loop above lowered n3 until the space left over is a whole number of command-16 records,
  // so the two runs together end exactly at the end of the block.
  const uint64_t n16 = (kCommandBlockSize - n3 * s3) / s16;
  const auto name = [](uint64_t i) { return "category number " + std::to_string(i); };  // heap texts
  for (uint64_t i = 0; i < n3; ++i) sound_command3_queue(l, name(i).c_str(), float(i), uint8_t(i & 1));
  // The serial counts the records of this run, so a lost or swapped one shows up when they are
  // read back.
  for (uint64_t i = 0; i < n16; ++i) sound_command16_queue(l, SoundHandle{uint32_t(i), 0});
  EXPECT_EQ(l.command_used[0], kCommandBlockSize);
  EXPECT_EQ(l.command_capacity[0], kCommandBlockSize);
  // One more grows the block by one step; a second growth later.
  uint64_t posted = n3 + n16;
  // Posts until the capacity reaches three blocks, which takes the buffer through more than one
  // growth. Each growth has to carry along all earlier records, including the heap texts they own.
  while (l.command_capacity[0] < 3 * kCommandBlockSize) {
    sound_command3_queue(l, name(posted).c_str(), float(posted), 0);
    ++posted;
    if (posted == n3 + n16 + 1) {
      EXPECT_EQ(l.command_capacity[0], 2 * kCommandBlockSize);
    }
  }
  const auto records = test::front_records(l);
  ASSERT_EQ(records.size(), posted);
  for (uint64_t i = 0; i < posted; ++i) {
    // Positions n3 up to n3 + n16 hold the command-16 run, whose serials restart at 0. The
    // command-3 records before and after it were named by their overall position, so name(i) fits
    // both groups.
    if (i >= n3 && i < n3 + n16) {
      EXPECT_EQ(as<SoundCommand16>(records[i]).target.serial, uint32_t(i - n3));
      continue;
    }
    const auto& r = as<SoundCommand3>(records[i]);
    ASSERT_EQ(r.name, name(i)) << i;
    EXPECT_EQ(r.value, float(i));
  }
}

TEST(SoundQueue, ALayerWithoutARunningWorkerTakesNothing) {
  SoundLayer layer;
  // The layer was never started, so its state is not running. Both posts are dropped before a
  // buffer is even allocated.
  sound_command3_queue(layer, "game", 1.0f, 1);
  sound_command1_queue(layer, kNullSoundHandle, SoundCommand1().transform, nullptr);
  EXPECT_EQ(layer.command_buffers[0], nullptr);
  EXPECT_EQ(layer.command_used[0], 0u);
}

TEST(SoundDispatch, TheSwapHandsTheFreshFrontToPostersAndRunsTheRestNextUpdate) {
  test::SoundFiles files(test::small_layer_project());
  TestLayer t;
  ASSERT_TRUE(t.started);
  SoundLayerBase& l = t.layer;
  mw::SoundCategory* game = category_find(l, kStartupCategory);
  ASSERT_NE(game, nullptr);
  t.update();  // two empty buffers swapped
  EXPECT_EQ(l.command_used[0], 0u);
  EXPECT_EQ(l.command_used[1], 0u);

  // Kinds 5 and 6 are stepped over; the record behind them runs.
  {
    // Building a record directly goes around the posting functions, so the queue lock is taken by
    // hand. The scope releases it before the next ordinary post.
    LockGuard guard(&l.queue_lock);
    sound_command_build<5>(l);
    // This kind carries a text, so stepping over it still depends on its correct size; a wrong one
    // would make the dispatcher misread the command 3 behind it.
    sound_command_build<6>(l)->name = "ignored name of a kind nobody posts";
  }
  sound_command3_queue(l, kStartupCategory, 0.25f, 1);
  t.update();
  float v = 0;
  category_get_volume(game, &v);
  EXPECT_EQ(v, 0.25f);
  EXPECT_EQ(l.command_used[0], 0u);  // the front the posters now fill is empty
  EXPECT_GT(l.command_used[1], 0u);  // what ran stays until the next swap

  sound_command3_queue(l, kStartupCategory, 0.75f, 1);
  category_get_volume(game, &v);
  EXPECT_EQ(v, 0.25f);  // not before the next update
  t.update();
  category_get_volume(game, &v);
  EXPECT_EQ(v, 0.75f);
}

TEST(SoundDispatch, CategoryFadesFollowTheirRateAndHoldWhilePaused) {
  test::SoundFiles files(test::small_layer_project());
  TestLayer t;
  ASSERT_TRUE(t.started);
  SoundLayerBase& l = t.layer;
  mw::SoundCategory* game = category_find(l, kStartupCategory);
  ASSERT_NE(game, nullptr);
  const auto volume = [&] {
    // Starts at -1, which is no valid volume, so a read that fails cannot pass for a silent
    // category.
    float v = -1;
    category_get_volume(game, &v);
    return v;
  };
  // A fade on a category never used starts from its present volume.
  category_set_volume(game, 0.5f);
  // The first number is the rate per second and the second the target. With rate 0 the target of
  // 0.0 is not approached, and the new fader entry shows the 0.5 read from the middleware.
  sound_command4_queue(l, kStartupCategory, 0.0f, 0.0f);  // rate 0: stays
  t.update();
  t.update();
  EXPECT_EQ(volume(), 0.5f);
  EXPECT_EQ(l.category_faders.at(kStartupCategory).current, 0.5f);

  // 1.0 to 0.0 at 0.5 per second: two seconds of updates, never below 0.
  sound_command3_queue(l, kStartupCategory, 1.0f, 1);
  sound_command4_queue(l, kStartupCategory, 0.5f, 0.0f);
  t.update();
  // An update advances a sixtieth of a second, and the one that runs the commands already fades.
  // After 61 updates the volume is 1 - 61 * 0.5 / 60, about 0.492, which is within the tolerance.
  for (int i = 0; i < 60; ++i) t.update();
  EXPECT_NEAR(volume(), 0.5f, 0.01f);
  l.state.store(kSoundStatePaused);
  for (int i = 0; i < 30; ++i) t.update(0.0f);  // paused: dt 0
  EXPECT_NEAR(volume(), 0.5f, 0.01f);
  l.state.store(kSoundStateRunning);
  // The pause added nothing, so this makes 119 fading updates: 1 - 119/120 leaves about 0.008,
  // still above zero.
  for (int i = 0; i < 58; ++i) t.update();
  EXPECT_GT(volume(), 0.0f);
  // The first of these reaches zero; the others would push the volume below it if the fade did not
  // stop at its target.
  for (int i = 0; i < 5; ++i) t.update();
  EXPECT_EQ(volume(), 0.0f);

  // Every entry gets its volume every update, moved or not.
  category_set_volume(game, 0.9f);
  // The 0.9 was set behind the layer's back. The fader entry still holds 0.0 and writes it again,
  // although its fade is over.
  t.update();
  EXPECT_EQ(volume(), 0.0f);

  // Command 3 with flag 0 lets a fade go on from the new volume; flag 1 ends it.
  sound_command4_queue(l, kStartupCategory, 6.0f, 1.0f);
  sound_command3_queue(l, kStartupCategory, 0.5f, 0);
  t.update();
  // The fade at 6.0 per second moves 0.1 in one update. Command 3 set 0.5 first, and the fade went
  // on from there within the same update, giving 0.6.
  EXPECT_NEAR(volume(), 0.6f, 1e-5f);
  sound_command3_queue(l, kStartupCategory, 0.2f, 1);
  // Two updates are run because a fade that survived flag 1 would have moved on from 0.2 towards
  // 1.0 by now.
  t.update();
  t.update();
  EXPECT_EQ(volume(), 0.2f);

  // A name the middleware does not know makes no entry.
  sound_command3_queue(l, "no/such/category", 1.0f, 1);
  sound_command4_queue(l, "no/such/category", 1.0f, 1.0f);
  t.update();
  EXPECT_EQ(l.category_faders.count("no/such/category"), 0u);
}

TEST(SoundDispatch, APausedLayerRunsCommandsButNotTheEventSystem) {
  TestLayer t;
  ASSERT_TRUE(t.started);
  mw::EventSystem* s = t.system();
  ASSERT_NE(s, nullptr);
  t.update();
  const uint64_t clock = s->clock;
  // The slot is added by hand with serial 5 and listener index 0. The handle posted below must
  // carry the same serial, or the placement would be ignored.
  t.layer.listener_slots.push_back(ListenerSlot{5, 0});
  SoundCommand1 place;
  place.transform[12] = 3.0f;
  sound_command1_queue(t.layer, SoundHandle{5, 0}, place.transform, place.velocity);
  // The zero time step alone keeps the event system from updating; this test does not store the
  // paused state itself.
  t.update(0.0f);
  EXPECT_EQ(s->listeners[0].position.x, 3.0f);  // the command ran
  EXPECT_EQ(s->clock, clock);                  // no event-system update
}

TEST(SoundWorker, WakesConsumeWholeStepsRunAtMostFiveAndNapForTheRest) {
  test::ClockScope scope;
  TestLayer t;
  ASSERT_TRUE(t.started);
  struct Case {
    const char* name;
    double elapsed;       // since the last wake, in step lengths
    double busy;          // time the wake's own updates took, in step lengths
    uint32_t runs;
    double kept;          // accumulator after the wake, in step lengths
    double nap;           // microseconds slept; 0 none
  };
  // The cases run in order and share one accumulator. In steps: 7.5 consumes seven whole steps but
  // runs five, keeping 0.5; adding 0.25 gives 0.75 and no run; adding 1.3 gives 2.05, so two runs
  // and 0.05 kept. That wake was busy for 0.5, so the nap is 1 - 0.05 - 0.5 = 0.45. In the last
  // case 1 - 0.05 - 1.5 is negative, so there is no nap. Reordering or inserting a case changes
  // the expected values of those after it.
  const Case cases[] = {
      {"one step", 1.0, 0.0, 1, 0.0, kStepLength * kWaitScale},
      {"seven and a half", 7.5, 0.0, 5, 0.5, 0.5 * kStepLength * kWaitScale},
      {"a quarter: nothing to run", 0.25, 0.0, 0, 0.75, 0.25 * kStepLength * kWaitScale},
      {"the kept three quarters and more", 1.3, 0.5, 2, 0.05, 0.45 * kStepLength * kWaitScale},
      {"busy past the step", 1.0, 1.5, 1, 0.05, 0.0},
  };
  t.layer.step_accumulator = kAccumulatorStart;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scope.clock.sleeps_us.clear();
    // The driven clock hands these out in turn: first the time since the last wake, then the time
    // the wake's own updates took.
    scope.clock.elapsed = {c.elapsed * kStepLength, c.busy * kStepLength};
    EXPECT_EQ(sound_worker_wake(t.layer), c.runs);
    EXPECT_NEAR(t.layer.step_accumulator, c.kept * kStepLength, 1e-9);
    if (c.nap > 0) {
      ASSERT_EQ(scope.clock.sleeps_us.size(), 1u);
      // One microsecond of tolerance allows for a nap rounded to whole microseconds.
      EXPECT_NEAR(double(scope.clock.sleeps_us[0]), c.nap, 1.0);
    } else {
      EXPECT_TRUE(scope.clock.sleeps_us.empty());
    }
  }
}

TEST(SoundWorker, APausedWakeUpdatesWithNoTimeStep) {
  test::SoundFiles files(test::small_layer_project());
  test::ClockScope scope;
  TestLayer t;
  ASSERT_TRUE(t.started);
  mw::SoundCategory* game = category_find(t.layer, kStartupCategory);
  sound_command3_queue(t.layer, kStartupCategory, 1.0f, 1);
  // At 60 per second a single step of a sixtieth of a second covers the whole range from 1.0 to
  // 0.0, so even one step of time leaking through the pause would be visible.
  sound_command4_queue(t.layer, kStartupCategory, 60.0f, 0.0f);
  t.layer.state.store(kSoundStatePaused);
  scope.clock.elapsed = {3.5 * kStepLength};
  // The three whole steps of 3.5 are run and consumed even while paused. The half step left over
  // joins the 0.75 of the next wake, making 1.25 and so one run there.
  EXPECT_EQ(sound_worker_wake(t.layer), 3u);
  float v = 0;
  category_get_volume(game, &v);
  EXPECT_EQ(v, 1.0f);  // the commands ran, the fade held
  t.layer.state.store(kSoundStateRunning);
  scope.clock.elapsed = {0.75 * kStepLength};
  EXPECT_EQ(sound_worker_wake(t.layer), 1u);
  category_get_volume(game, &v);
  EXPECT_EQ(v, 0.0f);
}

TEST(SoundMiddlewareStart, EveryFailingStepLeavesNothingAfterTheShutdown) {
  const mw::Fault faults[] = {mw::Fault::kCreate,        mw::Fault::kGetLowLevel,     mw::Fault::kGetMusicSystem,
                              mw::Fault::kSetOutputMode, mw::Fault::kInit,            mw::Fault::kSetFileCallbacks,
                              mw::Fault::kSetMediaPath,  mw::Fault::kGetExtra,        mw::Fault::kGetDriverCount};
  kiln::cvar::SetFlag("sound_null_sink", "true");
  for (mw::Fault fault : faults) {
    SCOPED_TRACE(int(fault));
    SoundLayer layer;
    // The fault is armed after the layer is constructed and cleared right after init, so it
    // affects the start-up but not the shutdown that follows.
    mw::set_fault(fault, mw::kErrNotInitialised);
    EXPECT_FALSE(layer.init());
    mw::clear_faults();
    EXPECT_EQ(layer.state.load(), kSoundStateStopped);
    // Shutdown is called although init failed. It must cope with a layer in which only some steps
    // were done, and the block count below shows whether memory from those steps stayed behind.
    layer.shutdown();
    EXPECT_EQ(layer.command_buffers[0], nullptr);
    EXPECT_EQ(layer.command_buffers[1], nullptr);
    EXPECT_TRUE(layer.event_system.is_null());
    EXPECT_EQ(mw::mw_blocks_in_use(), 0u);
  }
  // A started layer refuses a second start; the first start sets up both buffers.
  SoundLayer layer;
  ASSERT_TRUE(layer.init());
  EXPECT_EQ(layer.command_capacity[0], kCommandBlockSize);
  EXPECT_EQ(layer.command_capacity[1], kCommandBlockSize);
  // With the running state stored, the layer accepts the post further down, and a second
  // middleware start has to be refused.
  layer.state.store(kSoundStateRunning);
  EXPECT_FALSE(sound_middleware_start(layer));
  // No update follows, so this record is still waiting when the layer shuts down. Shutdown has to
  // destroy its heap text as well as free the buffer.
  sound_command3_queue(layer, "a text long enough to live on the heap", 1.0f, 1);
  layer.shutdown();
  EXPECT_EQ(layer.command_buffers[0], nullptr);
  EXPECT_EQ(layer.command_capacity[0], 0u);
  EXPECT_EQ(mw::mw_blocks_in_use(), 0u);
}

// The update's kept driver count against the middleware's own answer, over
// seeded runs of faults, systems made, started and released, and the
// layer's handle pointed at live, stale and null systems.
TEST(SoundDispatch, TheKeptDriverCountAnswersAsTheMiddlewareDoes) {
  TestLayer t;
  ASSERT_TRUE(t.started);
  // Remembered because the steps below overwrite the layer's handle; it is put back after each
  // seed, and so before the layer is torn down.
  const mw::LowLevelHandle own = t.layer.lowlevel_system;
  const int codes[] = {0, mw::kErrNotInitialised, mw::kErrInvalidHandle, mw::kErrMemory};
  const uint32_t driver_data[8] = {kSoundDriverWord, kSoundDriverWord, 0, 0, 0, 0, 0, 0};
  for (uint32_t seed : {3u, 17u, 256u, 4099u}) {
    // The standard fixes the output sequence of mt19937, and pick uses a plain remainder in place
    // of a library distribution, whose results may differ between implementations. A failing seed
    // therefore repeats the same steps anywhere.
    std::mt19937 rng(seed);
    const auto pick = [&](uint32_t n) { return uint32_t(rng() % n); };
    // Begins with the live system and a null handle. Entries are not removed when a system is
    // released, so the list gathers stale handles that case 5 may hand to the layer.
    std::vector<mw::LowLevelHandle> handles = {own, mw::LowLevelHandle{}};
    std::vector<mw::EventSystemHandle> systems;
    size_t mismatches = 0;
    for (int step = 0; step < 300; ++step) {
      switch (pick(8)) {
        case 0: mw::set_fault(mw::Fault::kGetDriverCount, codes[pick(4)]); break;
        case 1: mw::clear_faults(); break;
        case 2: {
          mw::EventSystemHandle s;
          mw::LowLevelHandle ll;
          if (mw::event_system_create(&s) == mw::kOk && mw::event_system_get_lowlevel(s, &ll) == mw::kOk) {
            systems.push_back(s);
            handles.push_back(ll);
          }
          break;
        }
        case 3:
          if (!systems.empty())
            mw::event_system_init(systems[pick(uint32_t(systems.size()))], kSoundChannelCount, kSoundInitFlags,
                                  driver_data, kSoundEventFlags);
          break;
        case 4:
          if (!systems.empty()) {
            const size_t k = pick(uint32_t(systems.size()));
            // The system leaves the systems list, so it is not initialised or released again, but
            // its low-level handle stays in handles. The layer may be pointing at it at this
            // moment.
            mw::event_system_release(systems[k]);
            systems.erase(systems.begin() + std::ptrdiff_t(k));
          }
          break;
        case 5: t.layer.lowlevel_system = handles[pick(uint32_t(handles.size()))]; break;
        // Picks 6 and 7 change nothing, so the same query comes twice in a row and the kept count
        // has to answer for an unchanged system.
        default: break;
      }
      // Both outputs start from the same odd value, so the comparison also catches one function
      // writing its output where the other leaves it alone.
      int32_t plain = -7, kept = -7;
      const int plain_result = mw::lowlevel_get_driver_count(t.layer.lowlevel_system, &plain);
      const int kept_result = sound_driver_count(t.layer, &kept);
      // Mismatches are counted and checked once per seed, so a divergence gives one message naming
      // the seed instead of up to 300.
      mismatches += plain_result == kept_result && plain == kept ? 0 : 1;
    }
    EXPECT_EQ(mismatches, 0u) << "seed " << seed;
    // Faults are cleared before the releases, so neither those nor the next seed run under a fault
    // left from this one.
    mw::clear_faults();
    for (mw::EventSystemHandle s : systems) mw::event_system_release(s);
    t.layer.lowlevel_system = own;
  }
}

}  // namespace
}  // namespace vantor
