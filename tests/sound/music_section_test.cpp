// An event project's named presets and interactive-music section: what the
// tables hold after a load, counts that cannot fit their chunk, sample names
// mapped out of range, the one music owner, and dropped names.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "kiln/soundmw/api.h"
#include "kiln/soundmw/music.h"
#include "platform/bytes/byte_io.h"
#include "sound/formats/music_tables.h"
#include "tests/sound/sound_support.h"
#include "tools/event_project_writer.h"
#include "tools/sample_sound.h"

namespace vantor {
namespace {

namespace mw = kiln::soundmw;
using tools::EventProjectModel;
using tools::EventProjectWriter;

// The byte after the id of the first sub-chunk named `id` (after `from`).
size_t body_of(const std::vector<uint8_t>& bytes, const char* id, size_t from = 0) {
  for (size_t i = from; i + 4 <= bytes.size(); ++i) {
    if (std::memcmp(bytes.data() + i, id, 4) == 0) return i + 4;
  }
  ADD_FAILURE() << "no " << id;
  return 0;
}

uint32_t load_u32(const std::vector<uint8_t>& bytes, size_t at) { return load_le32(bytes.data() + at); }

int load(const std::vector<uint8_t>& bytes, uint32_t options = mw::kOptionFindBankByName) {
  test::SoundSystem s(options);
  mw::SoundProject* p = nullptr;
  const int r = s.load_raw(bytes, &p);
  if (p) mw::sound_project_destroy(p);
  return r;
}

TEST(MusicSection, TheTablesHoldWhatTheSectionCarries) {
  test::SoundSystem s(mw::kOptionFindBankByName);
  mw::ProjectHandle project;
  ASSERT_EQ(s.load(EventProjectWriter::write(tools::sample_music_project()), &project), mw::kOk);
  EXPECT_EQ(s.system->music_owner, mw::project_get(project));
  EXPECT_TRUE(s.system->music_player_started);
  ASSERT_NE(s.system->music_settings, nullptr);
  EXPECT_EQ(s.system->music_settings->second, 120.0f);
  const mw::MusicTables t = mw::music_tables();
  ASSERT_NE(t.parameters, nullptr);
  auto* energy = static_cast<mw::MusicParameter*>(mw::music_id_index_find(&t.parameters->index, 1));
  ASSERT_NE(energy, nullptr);
  EXPECT_EQ(energy->value, mw::kMusicDefaultParameterValue);
  EXPECT_STREQ(t.parameters->names.entries[1].name, "danger");
  ASSERT_EQ(t.themes->count, 1u);
  const mw::MusicTheme& theme = t.themes->items[0];
  EXPECT_EQ(theme.value_2, 2500u);
  ASSERT_EQ(theme.conditional_count, 3u);
  EXPECT_EQ(theme.conditions[2], nullptr);  // an empty "cond"
  // The parameter condition reads its parameter's value.
  mw::MusicState state;
  bool holds = true;
  ASSERT_EQ(theme.conditions[0]->evaluate(state, &holds), mw::kOk);
  EXPECT_FALSE(holds);
  energy->value = 0.5f;
  ASSERT_EQ(theme.conditions[0]->evaluate(state, &holds), mw::kOk);
  EXPECT_TRUE(holds);
  state.current_id = 100;
  ASSERT_EQ(theme.conditions[1]->evaluate(state, &holds), mw::kOk);
  EXPECT_TRUE(holds);
  // Links keep their flags inside the known mask; the constant condition
  // was copied into the link.
  ASSERT_EQ(t.links->count, 2u);
  EXPECT_EQ(t.links->items[0].flags, 0x5u);
  ASSERT_NE(t.links->items[0].condition, nullptr);
  EXPECT_EQ(t.links->items[0].condition->kind(), mw::MusicConditionKind::kConstant);
  // A segment's samples: a bank of the owner, and none.
  const auto* segment = static_cast<mw::MusicSegment*>(mw::music_id_index_find(&t.segments->index, 200));
  ASSERT_NE(segment, nullptr);
  ASSERT_EQ(segment->samples->sample_count, 2u);
  EXPECT_EQ(segment->samples->mode, 2u);
  ASSERT_NE(segment->samples->samples[0].bank, nullptr);
  EXPECT_STREQ(segment->samples->samples[0].bank->name, tools::kTonesBankName);
  EXPECT_EQ(segment->samples->samples[1].bank, nullptr);
  EXPECT_STREQ(segment->samples->samples[1].name, "loop");
  // Without option bit 0 the sample names are skipped.
  test::SoundSystem plain;
  mw::ProjectHandle again;
  ASSERT_EQ(mw::project_release(project), mw::kOk);
  ASSERT_EQ(plain.load(EventProjectWriter::write(tools::sample_music_project()), &again), mw::kOk);
  const auto* unnamed = static_cast<mw::MusicSegment*>(mw::music_id_index_find(&mw::music_tables().segments->index, 200));
  ASSERT_NE(unnamed, nullptr);
  EXPECT_EQ(unnamed->samples->samples[1].name, nullptr);
}

TEST(MusicSection, ACountThatCannotFitItsChunkAnswers33AndAnUnmappedSampleName19) {
  const std::vector<uint8_t> good = EventProjectWriter::write(tools::sample_music_project());
  ASSERT_EQ(load(good), mw::kOk);
  struct Row {
    const char* what;
    const char* id;    // the sub-chunk whose body is patched
    size_t at;         // offset in its body
    uint32_t width;    // 1, 2 or 4 bytes
    uint32_t value;
    int expected;
  };
  const Row rows[] = {
      {"parameters N", "prmh", 0, 2, 0xFFFF, mw::kErrNotFound},
      {"name list N", "entl", 0, 2, 0xFFFF, mw::kErrNotFound},
      {"name list T", "entl", 2, 2, 0xFFFF, mw::kErrNotFound},
      {"scenes N", "scnh", 0, 2, 0xFFFF, mw::kErrNotFound},
      {"scene pairs M", "scnd", 4, 2, 0xFFFF, mw::kErrNotFound},
      {"themes N", "thmh", 0, 2, 0xFFFF, mw::kErrNotFound},
      {"theme ids A", "thmd", 4 + 3 + 4 + 4, 2, 0xFFFF, mw::kErrNotFound},
      {"timelines N", "tlnh", 0, 2, 0xFFFF, mw::kErrNotFound},
      {"links N", "lnkh", 0, 2, 0xFFFF, mw::kErrNotFound},
      {"link lists M", "lfsh", 0, 2, 0xFFFF, mw::kErrNotFound},
      {"link list K", "lfsd", 4, 2, 0xFFFF, mw::kErrNotFound},
      {"segments N", "sgmh", 0, 2, 0xFFFF, mw::kErrNotFound},
      {"samples S", "smph", 1, 4, 0x10000, mw::kErrNotFound},
      {"strings C", "str ", 0, 4, 0x40000000, mw::kErrNotFound},
      {"string bytes Z", "str ", 4 + 8, 4, 0x40000000, mw::kErrNotFound},
      {"mappings", "smpm", 0, 4, 0x40000000, mw::kErrNotFound},
      {"a sample mode above 6", "smph", 0, 1, 7, mw::kErrNotFound},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    std::vector<uint8_t> bytes = good;
    const size_t at = body_of(bytes, row.id) + row.at;
    if (row.width == 1) {
      bytes[at] = uint8_t(row.value);
    } else if (row.width == 2) {
      store_le16(bytes.data() + at, uint16_t(row.value));
    } else {
      store_le32(bytes.data() + at, row.value);
    }
    EXPECT_EQ(load(bytes), row.expected);
  }
  // A sample name mapped to a string the table does not have, or to a
  // sample the segment does not have.
  for (const auto& [what, mutate] : std::initializer_list<std::pair<const char*, void (*)(EventProjectModel&)>>{
           {"string index at C", [](EventProjectModel& m) { m.music.sample_names[1].string = 2; }},
           {"sample index at the count", [](EventProjectModel& m) { m.music.sample_names[1].sample = 2; }},
           {"no such segment", [](EventProjectModel& m) { m.music.sample_names[0].segment = 999; }}}) {
    SCOPED_TRACE(what);
    EventProjectModel m = tools::sample_music_project();
    mutate(m);
    EXPECT_EQ(load(EventProjectWriter::write(m)), mw::kErrFileBad);
  }
}

TEST(MusicSection, OneProjectOwnsTheMusicAndNamesCanBeDropped) {
  test::SoundSystem s(mw::kOptionFindBankByName);
  mw::ProjectHandle first, second, third;
  ASSERT_EQ(s.load(EventProjectWriter::write(tools::sample_music_project()), &first), mw::kOk);
  EventProjectModel other = tools::sample_music_project();
  other.name = "other";
  EXPECT_EQ(s.load(EventProjectWriter::write(other), &second), mw::kErrExtendedSize);
  // A second project whose container holds only settings loads.
  EventProjectModel settings_only = other;
  settings_only.music = tools::EpMusic{};
  settings_only.music.settings = true;
  EXPECT_EQ(s.load(EventProjectWriter::write(settings_only), &third), mw::kOk);
  EXPECT_EQ(mw::project_get(third)->has_music, 0);
  // With option bit 2 the parameters' names are skipped and the cues'
  // dropped after they are indexed.
  test::SoundSystem quiet(mw::kOptionDropNames);
  ASSERT_EQ(mw::project_release(first), mw::kOk);
  mw::ProjectHandle p;
  ASSERT_EQ(quiet.load(EventProjectWriter::write(tools::sample_music_project()), &p), mw::kOk);
  const mw::MusicTables t = mw::music_tables();
  EXPECT_EQ(t.parameters->names.count, 0u);
  EXPECT_EQ(t.cues->names.count, 0u);
  EXPECT_NE(mw::music_id_index_find(&t.cues->index, 10), nullptr);
  mw::MusicIterator it;
  mw::MusicSystemHandle music;
  ASSERT_EQ(mw::event_system_get_music_system(quiet.handle, &music), mw::kOk);
  ASSERT_EQ(mw::music_get_cues(music, &it, "music"), mw::kOk);
  EXPECT_EQ(it.entry, nullptr);
}

TEST(Presets, ALaterPresetOfTheSameNameReplacesTheEarlierAndOutlivesItsProject) {
  EventProjectModel m = tools::sample_music_project();
  m.music = tools::EpMusic{};
  m.presets = {{"Hall", {}}, {"hall", {}}, {"Hall", {}}};
  for (uint32_t i = 0; i < 20; ++i) {
    m.presets[0].values[i] = i;
    m.presets[2].values[i] = 1000 + i;
  }
  test::SoundSystem s;
  mw::ProjectHandle project;
  ASSERT_EQ(s.load(EventProjectWriter::write(m), &project), mw::kOk);
  EXPECT_EQ(s.system->presets.count, 2u);  // case counts
  ASSERT_EQ(mw::project_release(project), mw::kOk);
  mw::PresetValues v;
  ASSERT_EQ(mw::event_system_get_preset(s.handle, "Hall", &v), mw::kOk);
  EXPECT_EQ(v.value[0], 1000u);
  EXPECT_EQ(v.value[19], 1019u);
  EXPECT_EQ(mw::event_system_get_preset(s.handle, "HALL", &v), mw::kErrInvalidParam);
  // A count with its top bit set reads no presets; a file that ends inside
  // the presets fails with the short read's result.
  EventProjectModel empty = m;
  empty.presets.clear();
  const std::vector<uint8_t> current = EventProjectWriter::write(empty);
  const size_t at = body_of(current, "comp") - 4 - 4 - 4;  // the count before the music section
  ASSERT_EQ(load_u32(current, at), 0u);
  std::vector<uint8_t> none = current;
  store_le32(none.data() + at, 0x80000003u);
  test::SoundSystem t;
  mw::ProjectHandle q;
  ASSERT_EQ(t.load(none, &q), mw::kOk);
  EXPECT_EQ(t.system->presets.count, 0u);
  const std::vector<uint8_t> flat = EventProjectWriter::write_flat(empty);
  const size_t flat_at = body_of(flat, "comp") - 4 - 4 - 4;
  ASSERT_EQ(load_u32(flat, flat_at), 0u);
  std::vector<uint8_t> cut(flat.begin(), flat.begin() + flat_at + 4);
  store_le32(cut.data() + flat_at, 0x00FFFFFFu);
  EXPECT_EQ(load(cut, 0), mw::kErrFileEof);
}

}  // namespace
}  // namespace vantor
