// Listener slots, event projects and their group data, the lookup of a
// group by path, and emitters, on a layer whose middleware runs on the test
// thread.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "kiln/soundmw/api.h"
#include "platform/system/file_layer.h"
#include "sound/frontend/sound_content.h"
#include "sound/frontend/sound_handlers.h"
#include "sound/frontend/sound_layer.h"
#include "sound/frontend/sound_posting.h"
#include "support/log_capture.h"
#include "tests/sound/sound_layer_support.h"

namespace vantor {
namespace {

using test::SoundFiles;
using test::TestLayer;
using test::kLayerProjectPath;

std::vector<int32_t> listener_numbers(const SoundLayerBase& l) {
  std::vector<int32_t> out;
  for (const ListenerSlot& s : l.listener_slots) out.push_back(s.listener_index);
  return out;
}

TEST(SoundListeners, SlotsAreHandedOutReusedAndRenumbered) {
  TestLayer t;
  ASSERT_TRUE(t.started);
  SoundLayerBase& l = t.layer;
  std::vector<SoundHandle> h;
  for (int i = 0; i < 5; ++i) h.push_back(sound_listener_create(l));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(h[i].slot, i);
  EXPECT_EQ(h[4].slot, -1);
  EXPECT_EQ(h[4].serial, h[3].serial + 1);
  EXPECT_EQ(t.system()->listener_count, 4u);

  // Closing slot 1 keeps the others numbered without a gap.
  sound_command2_queue(l, SoundHandle{0, 1});  // any serial closes the slot
  t.update();
  EXPECT_EQ(listener_numbers(l), (std::vector<int32_t>{0, -1, 1, 2}));
  EXPECT_EQ(t.system()->listener_count, 3u);
  const SoundHandle again = sound_listener_create(l);
  EXPECT_EQ(again.slot, 1);
  EXPECT_EQ(listener_numbers(l), (std::vector<int32_t>{0, 3, 1, 2}));

  // Closing every slot leaves the middleware one listener; slots past the
  // table close nothing.
  for (int32_t s : {0, 1, 2, 3, 4, -1}) sound_command2_queue(l, SoundHandle{0, s});
  t.update();
  EXPECT_EQ(listener_numbers(l), (std::vector<int32_t>{-1, -1, -1, -1}));
  EXPECT_EQ(t.system()->listener_count, 1u);
}

TEST(SoundListeners, PlacingTakesRowsThreeTwoAndOneAndChecksTheHandle) {
  TestLayer t;
  ASSERT_TRUE(t.started);
  SoundLayerBase& l = t.layer;
  sound_listener_create(l);
  const SoundHandle second = sound_listener_create(l);
  SoundCommand1 place;
  const float rows[16] = {9, 9, 9, 9, 0, 0, 1, 9, 1, 0, 0, 9, 4, 5, 6, 9};
  const float velocity[4] = {7, 8, 9, 10};
  struct Case {
    const char* name;
    SoundHandle target;
    bool placed;
  };
  const Case cases[] = {{"stale serial", SoundHandle{second.serial + 1, second.slot}, false},
                        {"null handle", kNullSoundHandle, false},
                        {"past the table", SoundHandle{second.serial, 2}, false},
                        {"live", second, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sound_command1_queue(l, c.target, rows, velocity);
    t.update();
    const mw::Listener& listener = t.system()->listeners[1];
    EXPECT_EQ(listener.position.x == 4.0f, c.placed);
    if (!c.placed) continue;
    EXPECT_EQ(listener.position.y, 5.0f);
    EXPECT_EQ(listener.position.z, 6.0f);
    EXPECT_EQ(listener.forward.x, 1.0f);
    EXPECT_EQ(listener.up.z, 1.0f);
    EXPECT_EQ(listener.velocity.z, 9.0f);
  }
  // The preset record: at the origin, facing the third axis, the second up.
  sound_command1_queue(l, second, place.transform, place.velocity);
  t.update();
  const mw::Listener& listener = t.system()->listeners[1];
  EXPECT_EQ(listener.position.x, 0.0f);
  EXPECT_EQ(listener.forward.z, 1.0f);
  EXPECT_EQ(listener.up.y, 1.0f);
}

TEST(SoundProjects, APathLoadsOnceAndUnloadsAtItsLastRelease) {
  SoundFiles files(test::small_layer_project());
  TestLayer t;
  ASSERT_TRUE(t.started);
  SoundLayer& l = t.layer;
  // The layer's own initialisation holds one use of the game's project.
  ASSERT_FALSE(l.project.is_null());
  ASSERT_EQ(l.projects.count(kLayerProjectPath), 1u);
  EXPECT_EQ(l.projects.at(kLayerProjectPath)->use_count, 1);
  const mw::ProjectHandle again = layer_project_acquire(l, kLayerProjectPath);
  EXPECT_EQ(again.index, l.project.index);
  EXPECT_EQ(again.serial, l.project.serial);
  layer_project_release(l, kLayerProjectPath);
  EXPECT_NE(mw::project_get(l.project), nullptr);
  l.unload_project();
  EXPECT_EQ(l.projects.count(kLayerProjectPath), 0u);
  EXPECT_EQ(mw::project_get(again), nullptr);
  layer_project_release(l, kLayerProjectPath);  // not in the table: ignored

  // A missing file leaves no entry and can be loaded once it exists.
  EXPECT_TRUE(layer_project_acquire(l, "sound/later.vev").is_null());
  EXPECT_EQ(l.projects.count("sound/later.vev"), 0u);
  const std::vector<uint8_t> image = tools::EventProjectWriter::write(test::small_layer_project());
  files.dir.write("sound/later.vev", std::string(image.begin(), image.end()));
  EXPECT_FALSE(layer_project_acquire(l, "sound/later.vev").is_null());
  layer_project_release(l, "sound/later.vev");

  // An empty file does not load.
  files.dir.write("sound/empty.vev", "");
  EXPECT_TRUE(layer_project_acquire(l, "sound/empty.vev").is_null());
}

TEST(SoundProjects, AProjectThatFailsIsReadAndLoggedOnceWhileTheLayerLives) {
  SoundFiles files(test::small_layer_project());
  tools::EventProjectModel model = test::small_layer_project();
  model.name = "cut";  // the middleware takes one project of a name
  const std::vector<uint8_t> image = tools::EventProjectWriter::write(model);
  files.dir.write("sound/cut.vev", std::string(image.begin(), image.begin() + image.size() / 2));
  {
    TestLayer t;
    ASSERT_TRUE(t.started);
    LogCapture log;
    EXPECT_TRUE(layer_project_acquire(t.layer, "sound/cut.vev").is_null());
    // Made whole now, it is still not read again.
    files.dir.write("sound/cut.vev", std::string(image.begin(), image.end()));
    EXPECT_TRUE(layer_project_acquire(t.layer, "sound/cut.vev").is_null());
    EXPECT_TRUE(layer_project_acquire(t.layer, "sound/none.vev").is_null());
    EXPECT_TRUE(layer_project_acquire(t.layer, "sound/none.vev").is_null());
    const std::string lines = log.take();
    EXPECT_EQ(LogCapture::count(lines, "\"sound/cut.vev\" did not load"), 1u);
    EXPECT_EQ(LogCapture::count(lines, "\"sound/none.vev\" was not found"), 1u);
    EXPECT_EQ(LogCapture::count(lines, "event project"), 2u);
  }
  // A layer made again reads it again.
  TestLayer again;
  ASSERT_TRUE(again.started);
  EXPECT_FALSE(layer_project_acquire(again.layer, "sound/cut.vev").is_null());
  layer_project_release(again.layer, "sound/cut.vev");
}

TEST(SoundProjects, AShortReadFailsTheLoad) {
  SoundFiles files(test::small_layer_project());
  TestLayer t;
  ASSERT_TRUE(t.started);
  t.layer.unload_project();  // the middleware takes one project of a name
  // The file claimed more bytes than it held.
  WholeFile file = file_read_whole(kLayerProjectPath, kProjectFileLimit);
  ASSERT_TRUE(file.whole());
  file.size += 64;
  ProjectRecord record;
  EXPECT_FALSE(layer_project_load_file(t.layer, file, kLayerProjectPath, &record));
  EXPECT_TRUE(record.project.is_null());
  // The same file read whole loads.
  file.size -= 64;
  EXPECT_TRUE(layer_project_load_file(t.layer, file, kLayerProjectPath, &record));
  mw::project_release(record.project);
}

TEST(SoundProjects, AFilePastTheLimitIsRefusedUnread) {
  SoundFiles files(test::small_layer_project());
  TestLayer t;
  ASSERT_TRUE(t.started);
  t.layer.unload_project();
  std::filesystem::resize_file(files.dir.path() / kLayerProjectPath, kProjectFileLimit + 1);
  LogCapture log;
  EXPECT_TRUE(layer_project_acquire(t.layer, kLayerProjectPath).is_null());
  const std::string logged = log.take();
  EXPECT_NE(logged.find("is 67108865 bytes, more than the 67108864 a project may have"), std::string::npos) << logged;
}

TEST(SoundProjects, TheFileOpenCallbackAnswersAMissingNameWithZeroes) {
  SoundFiles files(test::small_layer_project());
  uint32_t size = 5;
  void* handle = &size;
  void* user = &size;
  EXPECT_EQ(sound_file_open("sound/none.vsb", 0, &size, &handle, &user), mw::kErrFileNotFound);
  EXPECT_EQ(size, 0u);
  EXPECT_EQ(handle, nullptr);
  EXPECT_EQ(user, nullptr);
  ASSERT_EQ(sound_file_open(kLayerProjectPath, 0, &size, &handle, &user), mw::kOk);
  EXPECT_GT(size, 0u);
  file_close(static_cast<GameFile*>(handle));
  platform_free(handle);
}

// The nested project: g0, g1 {s0 {t0}, s1}, g2.
class SoundGroups : public testing::Test {
 protected:
  SoundGroups() : files(test::nested_groups_project()) {}
  void SetUp() override { ASSERT_TRUE(t.started); }

  mw::GroupHandle top(const char* name) {
    mw::GroupHandle g;
    EXPECT_EQ(mw::project_get_group(t.layer.project, name, 0, &g), mw::kOk);
    return g;
  }
  mw::GroupHandle sub(mw::GroupHandle parent, const char* name) {
    mw::GroupHandle g;
    EXPECT_EQ(mw::group_get_group(parent, name, 0, &g), mw::kOk);
    return g;
  }
  int32_t uses(mw::GroupHandle g) { return *group_use_counter(g); }
  uint32_t data_users(mw::GroupHandle g) { return mw::group_get(g)->data_users; }

  SoundFiles files;
  TestLayer t;
};

TEST_F(SoundGroups, EveryGroupHasItsCounterInPreOrder) {
  const ProjectRecord* record = t.layer.projects.at(kLayerProjectPath);
  ASSERT_EQ(record->group_use_counts.size(), 6u);
  const mw::GroupHandle g1 = top("g1"), s0 = sub(g1, "s0");
  const mw::GroupHandle in_order[] = {top("g0"), g1, s0, sub(s0, "t0"), sub(g1, "s1"), top("g2")};
  for (size_t k = 0; k < 6; ++k) EXPECT_EQ(group_use_counter(in_order[k]), &record->group_use_counts[k]) << k;
}

TEST_F(SoundGroups, APathAcquiresOnlyTheGroupItNamesLast) {
  struct Case {
    const char* path;
    const char* found;  // the group acquired; null for none
  };
  const Case cases[] = {{"g0", "g0"},       {"g1/s0", "s0"}, {"g1/s0/t0", "t0"},
                        {"g1/x/t0", nullptr}, {"g1/", nullptr}, {"nothing", nullptr}};
  const mw::GroupHandle g1 = top("g1"), s0 = sub(g1, "s0");
  const std::pair<const char*, mw::GroupHandle> groups[] = {
      {"g0", top("g0")}, {"g1", g1}, {"s0", s0}, {"t0", sub(s0, "t0")}, {"s1", sub(g1, "s1")}, {"g2", top("g2")}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const mw::GroupHandle g = event_group_find_by_path(t.layer, t.layer.project, c.path);
    EXPECT_EQ(g.is_null(), c.found == nullptr);
    for (const auto& [name, handle] : groups) {
      const bool named = c.found && std::string(name) == c.found;
      EXPECT_EQ(uses(handle), named ? 1 : 0) << name;
      EXPECT_EQ(g.index == handle.index, named) << name;
    }
    if (!g.is_null()) group_data_release(t.layer, g);
  }
}

TEST_F(SoundGroups, DataLoadsAtTheFirstUseAndIsFreedAtTheLastRelease) {
  const mw::GroupHandle g1 = top("g1"), s0 = sub(g1, "s0"), t0 = sub(s0, "t0");
  group_data_acquire(t.layer, t0);
  group_data_acquire(t.layer, t0);
  EXPECT_EQ(uses(t0), 2);
  EXPECT_EQ(data_users(t0), 1u);  // loaded once
  group_data_release(t.layer, t0);
  EXPECT_EQ(data_users(t0), 1u);
  group_data_release(t.layer, t0);
  EXPECT_EQ(data_users(t0), 0u);
  EXPECT_EQ(uses(t0), 0);
  group_data_release(t.layer, t0);  // no use left: nothing changes
  EXPECT_EQ(uses(t0), 0);
  group_data_release(t.layer, mw::GroupHandle{});

  // Releasing a parent gives back its own use only: the held subgroup keeps
  // its data, and the parent's own data goes with its last use.
  group_data_acquire(t.layer, t0);
  group_data_acquire(t.layer, s0);
  group_data_release(t.layer, s0);
  EXPECT_EQ(uses(s0), 0);
  EXPECT_EQ(data_users(s0), 0u);
  EXPECT_EQ(uses(t0), 1);
  EXPECT_EQ(data_users(t0), 1u);
  group_data_release(t.layer, t0);
  EXPECT_EQ(data_users(t0), 0u);
}

// The small project: ids 0 and 1 have events in group C, id 2 has none.
class SoundEmitters : public testing::Test {
 protected:
  SoundEmitters() : files(test::small_layer_project()) {}
  void SetUp() override { ASSERT_TRUE(t.started); }
  SoundHandle create(int32_t id) {
    return sound_emitter_create(t.layer, kLayerProjectPath, sound_group_for_id(id), sound_event_name(id));
  }
  SoundEmitter& emitter(const SoundHandle& h) { return *t.layer.emitters.at(size_t(h.slot)); }

  SoundFiles files;
  TestLayer t;
};

TEST_F(SoundEmitters, AReleasedOrFailedEmitterIsReusedWithANewSerial) {
  const SoundHandle a = create(0);
  const SoundHandle b = create(1);
  ASSERT_EQ(a.slot, 0);
  ASSERT_EQ(b.slot, 1);
  EXPECT_EQ(b.serial, a.serial + 1);
  EXPECT_EQ(emitter(a).parameter_values.size(), 2u);

  const SoundHandle missing = create(2);  // no such event: the object stays free
  EXPECT_EQ(missing.slot, -1);
  EXPECT_EQ(missing.serial, b.serial + 1);
  ASSERT_EQ(t.layer.emitters.size(), 3u);
  EXPECT_EQ(t.layer.emitters[2]->in_use, 0);
  EXPECT_EQ(t.layer.emitters[2]->project_path, "");
  EXPECT_EQ(create(1).slot, 2);

  sound_command15_queue(t.layer, a);
  t.update();
  EXPECT_EQ(t.layer.emitters[0]->in_use, 0);
  const SoundHandle reused = create(1);
  EXPECT_EQ(reused.slot, 0);
  EXPECT_NE(reused.serial, a.serial);
  // The old handle names nothing now.
  const float far[4] = {9, 9, 9, 0}, zero[4] = {};
  sound_command18_queue(t.layer, a, far, zero);
  t.update();
  EXPECT_EQ(emitter(reused).position[0], 0.0f);
  // The project's uses follow the open emitters (and the layer's own).
  EXPECT_EQ(t.layer.projects.at(kLayerProjectPath)->use_count, 4);
}

TEST_F(SoundEmitters, EachPlayStartsAFreshEventWithTheStoredValues) {
  const SoundHandle h = create(0);
  ASSERT_GE(h.slot, 0);
  sound_command17_queue(t.layer, h, "p1", 0.75f);
  sound_command17_queue(t.layer, h, "nope", 0.5f);  // a name the event lacks
  sound_command19_queue(t.layer, h, 0.5f);
  const float a[4] = {-0.5f, 0.0f, 1.0f, 1.0f}, b[4] = {0.5f, 0.0f, 1.0f, 1.0f}, zero[4] = {};
  sound_command18_queue(t.layer, h, a, zero);
  sound_command16_queue(t.layer, h);
  sound_command18_queue(t.layer, h, b, zero);
  sound_command16_queue(t.layer, h);
  t.update();
  EXPECT_EQ(emitter(h).parameter_values, (std::vector<float>{0.0f, 0.75f}));
  const auto playing = test::playing_instances(t);
  ASSERT_EQ(playing.size(), 2u);
  // In posting order: the first at the first position, the second at the other.
  EXPECT_EQ(playing[0]->position.x, -0.5f);
  EXPECT_EQ(playing[1]->position.x, 0.5f);
  for (mw::EventInstance* i : playing) {
    EXPECT_TRUE(i->playing);
    EXPECT_EQ(i->gain_factor, 0.5f);
    ASSERT_EQ(i->param_count, 2u);
    EXPECT_EQ(i->param_values[1], 0.75f);
  }

  // Released, it plays nothing but still stores a position and a property.
  sound_emitter_release(&emitter(h), t.layer);
  EXPECT_EQ(sound_emitter_play(&emitter(h)), 0u);
  sound_emitter_set_property(&emitter(h), 0.25f);
  // Reopened, its parameters start at 0.0 again; the property stays.
  ASSERT_EQ(create(0).slot, h.slot);
  EXPECT_EQ(emitter(h).parameter_values, (std::vector<float>{0.0f, 0.0f}));
  EXPECT_EQ(emitter(h).property_value, 0.25f);
}

}  // namespace
}  // namespace vantor
