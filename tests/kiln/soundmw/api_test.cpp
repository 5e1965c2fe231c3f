/*
 * Checks the handle-based sound interface, the kept cosine and sine of an angle, the start-up
 * faults, the codec registry and the loading of bank data, through return codes, exact bits and
 * log lines. The fixture's tests work on a system that SetUp creates and initialises, while the
 * fault test builds a new one for each row. The codec and bank tests share one registry that
 * outlives a test, so they unregister their descriptions at the end. The bank tests go round the
 * handles: they fill in an EventSystem themselves and point its media path at a temporary
 * directory.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "kiln/audio/audio_system.h"
#include "kiln/cvar/cvar.h"
#include "kiln/soundmw/api.h"
#include "kiln/soundmw/codec.h"
#include "kiln/soundmw/internal.h"
#include "kiln/soundmw/mixer.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace kiln::soundmw {
namespace {

class Started : public testing::Test {
 protected:
  void SetUp() override {
    // Set before the system is created; the output test later counts the frames its capture
    // received.
    cvar::SetFlag("sound_null_sink", "true");
    ASSERT_EQ(event_system_create(&es), kOk);
    ASSERT_EQ(event_system_get_lowlevel(es, &ll), kOk);
    ASSERT_EQ(event_system_init(es, 128, 128, nullptr, 0), kOk);
  }
  void TearDown() override {
    // A failed assertion in SetUp skips the test body but still comes here, perhaps with no system
    // made. A test that releases the system itself must blank es, or this would pass on a stale
    // handle.
    if (!es.is_null()) event_system_release(es);
    clear_faults();
  }
  EventSystemHandle es;
  LowLevelHandle ll;
};

TEST_F(Started, NullAndStaleHandlesAnswer36) {
  EventHandle none;
  EXPECT_EQ(event_start(none), kErrInvalidHandle);
  EXPECT_EQ(event_set_volume(none, 1.0f), kErrInvalidHandle);
  GroupHandle no_group;
  int32_t n = 0;
  EXPECT_EQ(group_get_group_count(no_group, &n), kErrInvalidHandle);
  ProjectHandle no_project;
  EXPECT_EQ(project_release(no_project), kErrInvalidHandle);
  ParameterHandle no_parameter;
  EXPECT_EQ(parameter_set_value(no_parameter, 0.5f), kErrInvalidHandle);

  // The copy keeps the old value after es is blanked, so the calls below meet a handle that was
  // once good and not merely a null one.
  EventSystemHandle stale = es;
  ASSERT_EQ(event_system_release(es), kOk);
  es = EventSystemHandle{};
  EXPECT_EQ(event_system_update(stale), kErrInvalidHandle);
  // ll was never released itself; it stops answering because the system it came from is gone.
  EXPECT_EQ(lowlevel_set_listener_count(ll, 1), kErrInvalidHandle);
  EXPECT_EQ(event_system_release(stale), kErrInvalidHandle);
}

TEST_F(Started, ListenersOutputAndDriver) {
  // The accepted range is 1 to 4, tried at both ends and just outside them.
  for (int32_t n : {0, 5, -1}) EXPECT_EQ(lowlevel_set_listener_count(ll, n), kErrInvalidParam) << n;
  for (int32_t n : {1, 4}) EXPECT_EQ(lowlevel_set_listener_count(ll, n), kOk) << n;
  const Vector3 p{1, 2, 3};
  // With the count left at 4 by the loop above, index 3 is the last listener. The three vectors
  // not given may be null.
  EXPECT_EQ(lowlevel_set_listener_attributes(ll, 3, &p, nullptr, nullptr, nullptr), kOk);
  EXPECT_EQ(lowlevel_set_listener_attributes(ll, 4, &p, nullptr, nullptr, nullptr), kErrInvalidParam);
  int32_t drivers = 0;
  ASSERT_EQ(lowlevel_get_driver_count(ll, &drivers), kOk);
  EXPECT_EQ(drivers, 1);
  EXPECT_EQ(lowlevel_set_driver(ll, 0), kOk);
  EXPECT_EQ(lowlevel_set_driver(ll, 1), kErrInvalidParam);
  // The output mode has to be chosen before event_system_init, which SetUp has already called.
  EXPECT_EQ(lowlevel_set_output_mode(ll, kOutputModeConsole), kErrAlreadySet);
  ASSERT_NE(event_system_output(es), nullptr);
  EXPECT_TRUE(event_system_pump(es, 64));
  // Exactly 64 also shows that nothing was rendered before this pump.
  EXPECT_EQ(event_system_output(es)->capture().total_frames(), 64u);
  EXPECT_EQ(event_system_init(es, 128, 128, nullptr, 0), kErrAlreadySet);
  MusicSystemHandle music;
  ASSERT_EQ(event_system_get_music_system(es, &music), kOk);
  MusicIterator it;
  // A parameter that isn't there is told by the null entry, not by the return code.
  EXPECT_EQ(music_get_parameters(music, &it, "x"), kOk);
  EXPECT_EQ(it.entry, nullptr);
  SoundCategory* c = nullptr;
  EXPECT_EQ(event_system_get_category(es, "", &c), kErrNotFound);
}

// The kept turn of an angle is std::cos and std::sin of it, bit for bit,
// over seeded runs that ask for the same angle again and again.
TEST(AngleTurn, IsTheCosineAndSineOfTheAngle) {
  // The zeros compare equal but have sines of different sign, and a NaN differs from itself, so a
  // kept angle matched by plain == would go wrong on these.
  const float kinds[] = {0.0f, -0.0f, 0.78539816f, 1.57079632f, 1e-30f, -1e30f,
                         std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()};
  for (uint32_t seed = 1; seed <= 8; ++seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> any(0.0f, 1.57079632f);
    float last = 0.0f;
    // One turn lasts a whole run, so what it keeps from one angle is there when the next is asked
    // for.
    internal::AngleTurn turn;
    for (int i = 0; i < 2000; ++i) {
      const uint32_t pick = rng() % 8;
      // Half the picks repeat the last angle, a quarter draw a new one and a quarter take one of
      // the special values.
      const float angle = pick < 4 ? last : pick < 6 ? any(rng) : kinds[rng() % std::size(kinds)];
      last = angle;
      float c = 0.0f, s = 0.0f;
      internal::angle_turn(turn, angle, &c, &s);
      const float want_c = std::cos(angle), want_s = std::sin(angle);
      // Bytes are compared because == would let -0 pass for 0 and would fail a NaN against itself.
      ASSERT_EQ(std::memcmp(&c, &want_c, sizeof c), 0) << seed << " " << i << " " << angle;
      ASSERT_EQ(std::memcmp(&s, &want_s, sizeof s), 0) << seed << " " << i << " " << angle;
    }
  }
}

TEST(StartUpFaults, EveryStartUpCallCanBeMadeToFail) {
  cvar::SetFlag("sound_null_sink", "true");
  struct Row {
    Fault fault;
    int code;
  };
  for (const Row& row : {Row{Fault::kCreate, kErrMemory}, Row{Fault::kGetLowLevel, kErrInvalidHandle},
                         Row{Fault::kGetMusicSystem, kErrMemory}, Row{Fault::kGetExtra, kErrMemory},
                         Row{Fault::kSetOutputMode, kErrInvalidParam}, Row{Fault::kInit, kErrNotInitialised},
                         Row{Fault::kSetFileCallbacks, kErrInvalidParam}, Row{Fault::kSetMediaPath, kErrInvalidParam},
                         Row{Fault::kGetDriverCount, kErrInvalidParam}, Row{Fault::kSetListenerCount, kErrInvalidParam},
                         Row{Fault::kLoadProject, kErrFileNotFound}}) {
    // Set before the create call, since creation is itself one of the calls made to fail.
    set_fault(row.fault, row.code);
    EventSystemHandle es;
    const int created = event_system_create(&es);
    LowLevelHandle ll;
    MusicSystemHandle music;
    ExtraHandle extra;
    int32_t drivers = 0;
    ProjectHandle project;
    // A braced list is evaluated from left to right, so this is the start-up order: handles are
    // fetched before they are used and the output mode is set before init. The calls go on after a
    // failure, as just the row's own result is checked.
    const int results[] = {
        created,
        event_system_get_lowlevel(es, &ll),
        event_system_get_music_system(es, &music),
        event_system_get_extra(es, &extra),
        lowlevel_set_output_mode(ll, kOutputModeConsole),
        event_system_init(es, 128, 128, nullptr, 0),
        lowlevel_set_file_callbacks(ll, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, -1),
        event_system_set_media_path(es, "sound/"),
        lowlevel_get_driver_count(ll, &drivers),
        lowlevel_set_listener_count(ll, 1),
        event_system_load_project(es, "none", nullptr, &project),
    };
    // The fault's number is the index into results, so the list above must stay in the order of
    // the Fault values.
    EXPECT_EQ(results[size_t(row.fault)], row.code) << int(row.fault);
    clear_faults();
    if (created == kOk) event_system_release(es);
  }
}

// ----- the codec registry

struct FakeCodec {
  // The base comes first and object_size covers the whole struct, so a CodecState pointer can
  // stand for the object.
  CodecState base;
  int opened;
};
std::vector<int> g_tried;
// Codec 0 answers kErrFormat, codec 1 kErrFileBad, and codec 2 takes the file.
int answer_for(int which) { return which == 2 ? kOk : (which == 1 ? kErrFileBad : kErrFormat); }
// An open callback isn't told which description it belongs to, so the number is built into a
// separate function for each codec.
template <int Which>
int fake_open(CodecState*, uint32_t, SoundCreateInfo*) {
  g_tried.push_back(Which);
  return answer_for(Which);
}
template <int Which>
CodecDescription fake() {
  CodecDescription d{};
  d.open = &fake_open<Which>;
  d.object_size = sizeof(FakeCodec);
  return d;
}

TEST(CodecRegistry, OpensTryCodecsByAscendingPriority) {
  // Static because the registry works with the addresses: the opened codec points back at &c
  // below.
  static const CodecDescription a = fake<0>(), b = fake<1>(), c = fake<2>();
  // Registered in the order c, a, b, so trying them as a, b, c can come only from the priorities.
  ASSERT_EQ(codec_register(&c, 9000), kOk);
  ASSERT_EQ(codec_register(&a, 10), kOk);
  ASSERT_EQ(codec_register(&b, 20), kOk);
  const uint8_t byte = 0;
  MwFile* f = nullptr;
  ASSERT_EQ(mw_file_open_memory(&byte, 1, &f), kOk);
  CodecState* codec = nullptr;
  g_tried.clear();
  ASSERT_EQ(codec_open_file(f, 0, nullptr, &codec), kOk);
  ASSERT_GE(g_tried.size(), 3u);
  // Just the last three are compared, as codecs registered elsewhere may be tried earlier. The
  // search ends at c, which accepts.
  EXPECT_EQ(std::vector<int>(g_tried.end() - 3, g_tried.end()), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(codec->description, &c);
  codec_release(codec);
  // Without c nobody accepts, and the answer is b's kErrFileBad rather than a's kErrFormat. Above,
  // the same kErrFileBad did not keep c from being tried.
  codec_unregister(&c);
  g_tried.clear();
  EXPECT_EQ(codec_open_file(f, 0, nullptr, &codec), kErrFileBad);  // the first that knew the file
  codec_unregister(&a);
  codec_unregister(&b);
  EXPECT_EQ(codec_register(nullptr, 1), kErrInvalidParam);
  mw_file_close(f);
}

// ----- bank data

int g_format_asks = 0;
// Both bank tests open through this; two sub-sounds make 0 and 1 the valid indices.
int two_subsounds_open(CodecState* state, uint32_t, SoundCreateInfo*) {
  state->subsound_count = 2;
  return kOk;
}
int damaged_format(CodecState*, int32_t, WaveFormat*) {
  // Counts the attempts at decoding, which the test compares with the number of times the bank was
  // opened.
  ++g_format_asks;
  return kErrFormat;
}

TEST(BankData, ADamagedSubSoundIsTriedAndLoggedOnceWhileItsBankIsOpen) {
  static CodecDescription damaged{};
  damaged.open = &two_subsounds_open;
  damaged.get_wave_format = &damaged_format;
  damaged.object_size = sizeof(CodecState);
  // The lowest possible priority puts this codec ahead of others, so it gets the file whatever its
  // bytes are.
  ASSERT_EQ(codec_register(&damaged, std::numeric_limits<int32_t>::min()), kOk);
  vantor::test::TempDir dir;
  const MiddlewareHooks hooks = middleware_hooks();
  dir.write(std::string("damaged") + (hooks.bank_extension ? hooks.bank_extension : ""), "bank");
  auto system = std::make_unique<EventSystem>();
  // The slash is needed because the bank's file name is joined straight on. The size check leaves
  // room for the terminator that the copy includes.
  const std::string media = dir.path().string() + "/";
  ASSERT_LT(media.size(), sizeof(system->media_path));
  std::memcpy(system->media_path, media.c_str(), media.size() + 1);
  char name[] = "damaged";
  ProjectBank bank{};
  bank.name = name;
  const uint32_t wanted[] = {1};
  vantor::LogCapture log;
  g_format_asks = 0;
  for (int open = 1; open <= 2; ++open) {
    // Two sounds ask while the bank is open; opened again, it tries again.
    ASSERT_EQ(bank_data_acquire(system.get(), &bank, wanted, 1), kOk);
    ASSERT_EQ(bank_data_acquire(system.get(), &bank, wanted, 1), kOk);
    // The acquire succeeds even though the sub-sound failed; the null entry marks the failure.
    EXPECT_EQ(bank.data->sounds[1], nullptr);
    EXPECT_EQ(g_format_asks, open);
    EXPECT_EQ(vantor::LogCapture::count(log.take(), "sound bank damaged: sub-sound 1 cannot be decoded"), 1u);
    // Two acquires need two releases before the data goes, and the next round then opens the bank
    // afresh.
    bank_data_release(system.get(), &bank);
    bank_data_release(system.get(), &bank);
    EXPECT_EQ(bank.data, nullptr);
  }
  codec_unregister(&damaged);
}

// Two sub-sounds whose headers each claim 128 MiB and a byte of mono 16-bit
// PCM, and hold none of it.
int long_format(CodecState*, int32_t, WaveFormat* format) {
  *format = WaveFormat{};
  format->format = kFormatPcm16;
  format->channels = 1;
  // 67,108,865 samples of 2 bytes are 134,217,730 bytes, so two such sounds pass 256 MiB by 4
  // bytes.
  format->length_samples = (64u << 20) + 1;
  return kOk;
}
int any_position(CodecState*, int32_t, uint32_t, uint32_t) { return kOk; }
int nothing_read(CodecState*, void*, uint32_t, uint32_t* got) {
  *got = 0;
  return kErrFileEof;
}

TEST(BankData, TheSubSoundsOfOneBankTogetherDecodeIntoAQuarterGigabyteAtMost) {
  static CodecDescription claiming{};
  claiming.open = &two_subsounds_open;
  claiming.get_wave_format = &long_format;
  claiming.set_position = &any_position;
  claiming.read = &nothing_read;
  claiming.object_size = sizeof(CodecState);
  ASSERT_EQ(codec_register(&claiming, std::numeric_limits<int32_t>::min()), kOk);
  vantor::test::TempDir dir;
  const MiddlewareHooks hooks = middleware_hooks();
  dir.write(std::string("long") + (hooks.bank_extension ? hooks.bank_extension : ""), "bank");
  auto system = std::make_unique<EventSystem>();
  const std::string media = dir.path().string() + "/";
  ASSERT_LT(media.size(), sizeof(system->media_path));
  std::memcpy(system->media_path, media.c_str(), media.size() + 1);
  char name[] = "long";
  ProjectBank bank{};
  bank.name = name;
  // Sub-sound 0 comes first and fits; what it leaves of the 256 MiB is 4 bytes too little for
  // sub-sound 1.
  const uint32_t wanted[] = {0, 1};
  vantor::LogCapture log;
  ASSERT_EQ(bank_data_acquire(system.get(), &bank, wanted, 2), kOk);
  ASSERT_NE(bank.data->sounds[0], nullptr);
  // The size follows the header's claim, although the read callback delivered nothing.
  EXPECT_EQ(bank.data->sounds[0]->bytes, (128u << 20) + 2);
  EXPECT_EQ(bank.data->sounds[1], nullptr);
  EXPECT_EQ(vantor::LogCapture::count(log.take(), "sound bank long: sub-sound 1 cannot be decoded"), 1u);
  bank_data_release(system.get(), &bank);
  codec_unregister(&claiming);
}

}  // namespace
}  // namespace kiln::soundmw
