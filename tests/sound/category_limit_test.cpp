// A category's playback limit: a start into a full category stops the
// instance its steal mode chooses, tells that instance's callback, or is
// refused with 83.
#include <gtest/gtest.h>

#include <filesystem>

#include "sound/formats/categories.h"
#include "sound/frontend/sound_content.h"
#include "support/source_dir.h"
#include "tests/sound/sound_support.h"
#include "tools/sample_sound.h"

namespace vantor {
namespace {

namespace mw = kiln::soundmw;

const std::filesystem::path kSampleRoot = std::filesystem::path(VANTOR_SOURCE_DIR) / "sample" / "game";

// One category of limit 2 and the steal mode, four events of the effects
// bank in it.
tools::EventProjectModel limited_project(uint32_t steal_mode) {
  tools::EventProjectModel m;
  m.name = "limited";
  m.memory_sizes = {{19, 4096}, {20, 1024}};
  m.languages = {"en"};
  m.banks.push_back(tools::EpBank{0, 0, {}, tools::kSfxBankName});
  tools::EpCategory limited("limited");
  // With room for two, a and b fill the category, so the start of c is the one the steal mode has
  // to settle.
  limited.playback_limit = 2;
  limited.steal_mode = steal_mode;
  m.root.children.push_back(limited);
  m.blocks.push_back(tools::EpPropertyBlock{});
  m.sets.push_back(tools::EpVariantSet{"tone", 0, {tools::EpVariant{0, 100, "tone", 0, 0, 0}}});
  tools::EpGroup g("g");
  for (const char* name : {"a", "b", "c"}) g.events.push_back(tools::sample_event(name, 0, "limited"));
  m.groups.push_back(g);
  return m;
}

// Passed as the callback's user pointer, one per event, so a notice can be traced to the instance
// that was stopped.
struct Told {
  int kind3 = 0;
};
// Counts kind 3 alone and answers kOk to every kind, so other notices sent while an event starts
// or plays leave the count untouched.
int told(mw::EventInstance*, uint32_t kind, void*, void*, void* user) {
  if (kind == 3) ++static_cast<Told*>(user)->kind3;
  return mw::kOk;
}

TEST(CategoryLimit, AFullCategoryStopsTheInstanceItsStealModeChooses) {
  struct Case {
    const char* what;
    uint32_t steal_mode;
    int result;    // of the third start
    int stopped;   // which of a, b stops (-1: none)
  };
  // a started first (earlier clock) and quieter; b later and louder.
  const Case cases[] = {
      {"mode 0: the earliest", 0, mw::kOk, 0},
      {"mode 1: the latest", 1, mw::kOk, 1},
      {"mode 2: the lowest rank below full scale", 2, mw::kOk, 0},
      {"mode 3: refused", 3, mw::kErrCategoryFull, -1},
      {"mode 4: the lowest rank below the starting one", 4, mw::kOk, 0},
  };
  // The steal mode is part of the written project image, so each case needs a system and project
  // of its own; that also keeps instances of one case from filling the next one's category.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::sound_files_root(kSampleRoot);
    test::SoundSystem sound(0, true);
    ASSERT_EQ(mw::event_system_set_media_path(sound.handle, kSoundMediaPath), mw::kOk);
    mw::ProjectHandle project;
    ASSERT_EQ(sound.load(tools::EventProjectWriter::write(limited_project(c.steal_mode)), &project), mw::kOk);
    mw::GroupHandle g;
    ASSERT_EQ(mw::project_get_group(project, "g", 0, &g), mw::kOk);
    ASSERT_EQ(mw::group_load_data(g, 0, 0), mw::kOk);
    mw::EventHandle e[3];
    Told tells[3];
    const char* names[3] = {"a", "b", "c"};
    for (int i = 0; i < 3; ++i) {
      ASSERT_EQ(mw::group_get_event(g, names[i], mw::kEventModeKeep, &e[i]), mw::kOk);
      ASSERT_EQ(mw::event_set_callback(e[i], &told, &tells[i]), mw::kOk);
    }
    // Three distinct volumes give three distinct ranks. Modes 2 and 4 both choose a: 0.25 is the
    // lowest, below full scale and also below the 0.75 of c.
    ASSERT_EQ(mw::event_set_volume(e[0], 0.25f), mw::kOk);
    ASSERT_EQ(mw::event_set_volume(e[1], 0.5f), mw::kOk);
    ASSERT_EQ(mw::event_set_volume(e[2], 0.75f), mw::kOk);
    ASSERT_EQ(mw::event_start(e[0]), mw::kOk);
    ASSERT_EQ(mw::event_start(e[1]), mw::kOk);
    // Overwritten after the starts so the order does not hang on how fast the clock moves between
    // two calls. The upper words are 10 and 20 and the lower words equal, so mode 0 must choose a
    // and mode 1 must choose b.
    mw::event_instance_get(e[0])->start_time = uint64_t(10) << 32 | 1;
    mw::event_instance_get(e[1])->start_time = uint64_t(20) << 32 | 1;
    EXPECT_EQ(mw::event_start(e[2]), c.result);
    for (int i = 0; i < 2; ++i) {
      // With stopped at -1 neither index matches, so a refused start must leave both instances
      // playing and their callbacks untold.
      const bool stopped = i == c.stopped;
      EXPECT_EQ(mw::event_instance_get(e[i])->playing, !stopped) << i;
      EXPECT_EQ(tells[i].kind3, stopped ? 1 : 0) << i;
    }
    EXPECT_EQ(mw::event_instance_get(e[2])->playing, c.result == mw::kOk);
  }
}

TEST(CategoryLimit, RankAndTimeEdgesRefuseTheStart) {
  test::sound_files_root(kSampleRoot);
  // Mode 2 with every candidate at full scale, mode 4 when the starting one
  // ranks lowest, mode 1 when every start time's upper word is 0.
  struct Case {
    uint32_t mode;
    float volumes[3];
    bool zero_times;
  };
  // In the first row a and b are both at 1.0, so none is below full scale, and the 0.5 of c does
  // not help it. In the second, c at 0.25 is below both 0.5 and 0.75, so no instance ranks under
  // it.
  const Case cases[] = {{2, {1.0f, 1.0f, 0.5f}, false}, {4, {0.5f, 0.75f, 0.25f}, false}, {1, {1, 1, 1}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    test::SoundSystem sound(0, true);
    ASSERT_EQ(mw::event_system_set_media_path(sound.handle, kSoundMediaPath), mw::kOk);
    mw::ProjectHandle project;
    ASSERT_EQ(sound.load(tools::EventProjectWriter::write(limited_project(c.mode)), &project), mw::kOk);
    mw::GroupHandle g;
    ASSERT_EQ(mw::project_get_group(project, "g", 0, &g), mw::kOk);
    ASSERT_EQ(mw::group_load_data(g, 0, 0), mw::kOk);
    mw::EventHandle e[3];
    const char* names[3] = {"a", "b", "c"};
    for (int i = 0; i < 3; ++i) {
      ASSERT_EQ(mw::group_get_event(g, names[i], mw::kEventModeKeep, &e[i]), mw::kOk);
      ASSERT_EQ(mw::event_set_volume(e[i], c.volumes[i]), mw::kOk);
    }
    ASSERT_EQ(mw::event_start(e[0]), mw::kOk);
    ASSERT_EQ(mw::event_start(e[1]), mw::kOk);
    // A value of 1 sets only the lower word. The upper word, which the other test sets to 10 and
    // 20, stays 0 and gives mode 1 nothing to choose.
    if (c.zero_times) {
      mw::event_instance_get(e[0])->start_time = 1;
      mw::event_instance_get(e[1])->start_time = 1;
    }
    EXPECT_EQ(mw::event_start(e[2]), mw::kErrCategoryFull);
    // A refusal must not stop anything on the way: both earlier instances still play.
    EXPECT_TRUE(mw::event_instance_get(e[0])->playing);
    EXPECT_TRUE(mw::event_instance_get(e[1])->playing);
  }
}

}  // namespace
}  // namespace vantor
