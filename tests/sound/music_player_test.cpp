// The music player against small music records: segments of constant
// levels at the output's rate, so each mixed frame says which segment
// sounds. A segment's end leads to the next at the frame its length gives;
// a cue change moves the theme at the point its timing gives; a parameter
// steers which segment follows; a stop ends the music at its point; an
// event named by a cue plays the cue's theme and passes its parameters on.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kiln/soundmw/api.h"
#include "kiln/soundmw/music.h"
#include "sound/formats/constants.h"
#include "support/temp_dir.h"
#include "tests/sound/sound_support.h"
#include "tools/bank4_writer.h"
#include "tools/event_project_writer.h"
#include "tools/sample_music.h"

namespace vantor {
namespace {

namespace mw = kiln::soundmw;
using tools::EpMusicCondition;
using tools::EpMusicSegment;

constexpr uint32_t kRate = 48000;
// Segment ids and the level each one's sample holds.
constexpr uint32_t kA = 10, kB = 11, kC = 12, kD = 13;
constexpr float kLevels[] = {0.1f, 0.2f, 0.3f, 0.4f};
constexpr uint32_t kLengthA = 600, kLengthB = 300, kLengthC = 500, kLengthD = 200;
// Segment A: a beat of 100 frames, two beats to the bar.
constexpr float kTempoA = 60.0f * kRate / 100.0f;
// Themes, their cues and the parameter that steers B's successor.
constexpr uint32_t kFirst = 1, kAtBar = 2, kAtEnd = 3, kAtOnce = 4, kQuick = 5;
constexpr uint32_t kSteer = 7;
constexpr char kSteerName[] = "steer";

float level_of(uint32_t segment) { return kLevels[segment - kA]; }

std::vector<uint8_t> level_bank() {
  tools::Bank4Writer b;
  const uint32_t lengths[] = {kLengthA, kLengthB, kLengthC, kLengthD};
  for (int k = 0; k < 4; ++k) {
    tools::Bank4Entry e;
    e.name = "level" + std::to_string(k);
    e.channels = 1;
    e.mode = sound::kEntryPcm16;
    e.frequency = kRate;
    // Longer than the segment: its length cuts it.
    e.length_samples = lengths[k] + 100;
    ByteWriter w;
    for (uint32_t i = 0; i < e.length_samples; ++i) w.i16le(int16_t(std::lround(kLevels[k] * 32767.0f)));
    e.data = w.take();
    e.length_bytes = uint32_t(e.data.size());
    b.entries.push_back(e);
  }
  return b.write();
}

EpMusicSegment segment(uint32_t id, uint32_t index, uint32_t length) {
  EpMusicSegment s;
  s.id = id;
  s.word_1 = length;
  s.samples = {{"levels", index}};
  return s;
}

// Theme 1 plays A, B and again; after B comes D while "steer" is above a
// half. The other themes play C, each moving in at its own timing; the
// quick one waits no longer than a millisecond.
tools::EventProjectModel music_project() {
  tools::EventProjectModel m;
  m.name = "music";
  m.memory_sizes = {{19, 1024}, {20, 256}};
  m.languages = {"en"};
  m.banks.push_back(tools::EpBank{0, 0, {}, "levels"});
  m.root.children.push_back(tools::EpCategory{sound::kMusicCategoryName});
  m.blocks.push_back(tools::EpPropertyBlock{});
  m.sets.push_back(tools::EpVariantSet{"none", 0, {tools::EpVariant{0, 100, "level0", 0, 0, 0}}});
  tools::EpGroup g{"tracks"};
  for (const char* name : {"first", "at_end"}) {
    tools::EpEvent e;
    e.name = name;
    e.p[1] = std::bit_cast<uint32_t>(1.0f);
    e.instance_limit = 2;
    e.categories.push_back(sound::kMusicCategoryName);
    e.parameters.push_back(tools::EpParameter{kSteerName});
    g.events.push_back(e);
  }
  m.groups.push_back(g);
  tools::EpMusic& music = m.music;
  music.parameters = {{kSteer, kSteerName}};
  music.cues = {{kFirst, "tracks/first"}, {kAtBar, "at_bar"}, {kAtEnd, "tracks/at_end"}, {kAtOnce, "at_once"},
                {kQuick, "quick"}};
  music.scenes = {{1, {{kFirst, kFirst}, {kAtBar, kAtBar}, {kAtEnd, kAtEnd}, {kAtOnce, kAtOnce}, {kQuick, kQuick}}}};
  using tools::music_theme;
  music.themes = {music_theme(kFirst, {kA, kB}, 0, 0), music_theme(kAtBar, {kC}, 1, 0), music_theme(kAtEnd, {kC}, 0, 0),
                  music_theme(kAtOnce, {kC}, 3, 0), music_theme(kQuick, {kC}, 0, 1)};
  EpMusicCondition above;
  above.kind = "cprm";
  above.comparison = 1;
  above.parameter_id = kSteer;
  above.first = 0.5f;
  music.links = {{kB, kD, mw::kMusicLinkFlagAtEnd, above}};
  EpMusicSegment a = segment(kA, 0, kLengthA);
  a.real_1 = kTempoA;
  a.byte_1 = 2;
  music.segments = {a, segment(kB, 1, kLengthB), segment(kC, 2, kLengthC), segment(kD, 3, kLengthD)};
  return m;
}

class MusicPlay : public testing::Test {
 public:
  void SetUp() override {
    std::ofstream(dir.path() / "levels.vsb", std::ios::binary).write(reinterpret_cast<const char*>(bank.data()),
                                                                      std::streamsize(bank.size()));
    test::sound_files_root(dir.path());
    ASSERT_EQ(mw::event_system_get_music_system(sound.handle, &music), mw::kOk);
    ASSERT_EQ(sound.load(tools::EventProjectWriter::write(music_project()), &project), mw::kOk);
    // The music plays centred through its group: each channel at cos(pi/4).
    gain = std::cos(0.78539816f);
  }

  mw::MusicCueHandle cue(uint32_t id) {
    mw::MusicCueHandle h;
    EXPECT_EQ(mw::music_prepare_cue(music, id, &h), mw::kOk);
    return h;
  }

  // The left channel of the next `frames` frames, the update run first.
  std::vector<float> mix(uint32_t frames) {
    EXPECT_EQ(mw::event_system_update(sound.handle), mw::kOk);
    const std::vector<float> stereo = sound.pump(frames);
    std::vector<float> left;
    for (size_t i = 0; i < stereo.size(); i += 2) left.push_back(stereo[i]);
    heard.insert(heard.end(), left.begin(), left.end());
    return left;
  }

  // The level heard at a frame of the run, as a segment id (0: silence).
  uint32_t at(size_t frame) const {
    if (frame >= heard.size()) return ~0u;
    for (uint32_t s = kA; s <= kD; ++s) {
      if (std::fabs(heard[frame] - level_of(s) * gain) < 2e-3f) return s;
    }
    return std::fabs(heard[frame]) < 1e-6f ? 0 : ~0u;
  }

  test::TempDir dir;
  std::vector<uint8_t> bank = level_bank();
  test::SoundSystem sound{0, true};
  mw::MusicSystemHandle music;
  mw::ProjectHandle project;
  float gain = 0.0f;
  std::vector<float> heard;
};

struct Span {
  size_t from;
  uint32_t segment;
};

// Whether the run holds each span's segment from its frame up to the next
// span's.
::testing::AssertionResult spans_heard(const MusicPlay& t, const std::vector<Span>& spans, size_t to) {
  for (size_t k = 0; k < spans.size(); ++k) {
    const size_t until = k + 1 < spans.size() ? spans[k + 1].from : to;
    for (size_t f = spans[k].from; f < until; ++f) {
      if (t.at(f) != spans[k].segment) {
        return ::testing::AssertionFailure() << "frame " << f << " holds " << t.at(f) << ", not "
                                             << spans[k].segment;
      }
    }
  }
  return ::testing::AssertionSuccess();
}

TEST_F(MusicPlay, SegmentsFollowEachOtherAtTheFramesTheirLengthsGive) {
  ASSERT_EQ(mw::music_cue_start(cue(kFirst)), mw::kOk);
  for (int i = 0; i < 8; ++i) mix(400);
  // A, B, A, B: back to the theme's start after its last segment.
  const size_t round = kLengthA + kLengthB;
  EXPECT_TRUE(spans_heard(*this, {{0, kA}, {kLengthA, kB}, {round, kA}, {round + kLengthA, kB}, {2 * round, kA}},
                          2 * round + 10));
}

TEST_F(MusicPlay, ACueChangeMovesTheThemeAtItsTransitionPoint) {
  // Asked at frame 250 of A: at its next bar (400), at its end (600), at
  // once, and at once again when the end lies past the theme's wait.
  const struct {
    uint32_t cue;
    size_t moves_at;
  } cases[] = {{kAtBar, 400}, {kAtEnd, kLengthA}, {kAtOnce, 250}, {kQuick, 250}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cue);
    heard.clear();
    ASSERT_EQ(mw::music_cue_start(cue(kFirst)), mw::kOk);
    mix(250);
    ASSERT_EQ(mw::music_cue_start(cue(c.cue)), mw::kOk);
    mix(1000);
    // C plays its length, then again (its theme starts over).
    EXPECT_TRUE(spans_heard(*this, {{0, kA}, {c.moves_at, kC}}, c.moves_at + kLengthC + 10));
    // Back to the first theme for the next case, from its start.
    ASSERT_EQ(mw::music_cue_stop(cue(c.cue)), mw::kOk);
    mix(2000);
    ASSERT_EQ(at(heard.size() - 1), 0u);
  }
}

TEST_F(MusicPlay, AParameterSteersWhichSegmentFollows) {
  mw::MusicIterator it;
  ASSERT_EQ(mw::music_get_parameters(music, &it, kSteerName), mw::kOk);
  ASSERT_NE(it.entry, nullptr);
  ASSERT_EQ(mw::music_cue_start(cue(kFirst)), mw::kOk);
  mix(100);
  // Above a half while B plays: D follows it; back down, A follows D.
  ASSERT_EQ(mw::music_set_parameter_value(music, it.entry->id, 0.75f), mw::kOk);
  mix(kLengthA + kLengthB - 100 + 50);
  ASSERT_EQ(mw::music_set_parameter_value(music, it.entry->id, 0.0f), mw::kOk);
  mix(1000);
  const size_t d = kLengthA + kLengthB;
  EXPECT_TRUE(spans_heard(*this, {{0, kA}, {kLengthA, kB}, {d, kD}, {d + kLengthD, kA}, {d + kLengthD + kLengthA, kB}},
                          d + kLengthD + kLengthA + 10));
}

TEST_F(MusicPlay, AStopEndsTheMusicAtTheThemesPointAndAStartBeforeItMovesOn) {
  const mw::MusicCueHandle first = cue(kFirst);
  ASSERT_EQ(mw::music_cue_start(first), mw::kOk);
  mix(250);
  ASSERT_EQ(mw::music_cue_stop(first), mw::kOk);
  mix(1000);
  EXPECT_TRUE(spans_heard(*this, {{0, kA}, {kLengthA, 0}}, 1250));
  // A stop and a start of another cue before the point: the theme moves.
  heard.clear();
  ASSERT_EQ(mw::music_cue_start(first), mw::kOk);
  mix(250);
  ASSERT_EQ(mw::music_cue_stop(first), mw::kOk);
  ASSERT_EQ(mw::music_cue_start(cue(kAtEnd)), mw::kOk);
  mix(1000);
  EXPECT_TRUE(spans_heard(*this, {{0, kA}, {kLengthA, kC}}, kLengthA + kLengthC));
}

TEST_F(MusicPlay, AnEventACueNamesPlaysItsThemeAndPassesItsParametersOn) {
  mw::GroupHandle g;
  ASSERT_EQ(mw::project_get_group(project, "tracks", 0, &g), mw::kOk);
  mw::EventHandle first, next;
  ASSERT_EQ(mw::group_get_event(g, "first", mw::kEventModeDefault, &first), mw::kOk);
  ASSERT_EQ(mw::group_get_event(g, "at_end", mw::kEventModeDefault, &next), mw::kOk);
  mw::ParameterHandle steer;
  ASSERT_EQ(mw::event_get_parameter(first, kSteerName, &steer), mw::kOk);
  ASSERT_EQ(mw::parameter_set_value(steer, 0.75f), mw::kOk);
  ASSERT_EQ(mw::event_start(first), mw::kOk);
  mix(kLengthA + kLengthB + 100);
  // The event's volume reaches the music.
  ASSERT_EQ(mw::event_set_volume(first, 0.5f), mw::kOk);
  gain *= 0.5f;
  const size_t half = heard.size();
  mix(50);
  EXPECT_EQ(at(half + 10), kD);
  // Stopped, then the next track's event started: the theme moves at D's
  // end, and the stopped instance is over.
  ASSERT_EQ(mw::event_stop(first, 0), mw::kOk);
  ASSERT_EQ(mw::event_start(next), mw::kOk);
  mix(600);
  mw::EventInfo info;
  ASSERT_EQ(mw::event_get_info(next, nullptr, nullptr, &info), mw::kOk);
  EXPECT_EQ(info.instances_active, 1);
  EXPECT_EQ(mw::event_set_volume(first, 1.0f), mw::kErrInvalidHandle);
  gain /= 0.5f;
  const size_t d = kLengthA + kLengthB;
  EXPECT_TRUE(spans_heard(*this, {{d + kLengthD, kC}}, d + kLengthD + kLengthC));
}

}  // namespace
}  // namespace vantor
