// Object definitions: the document reader, the registry and the cache, and
// loads at once and through the work queue.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/objects/hashes.h"
#include "entities/definitions/constants.h"
#include "entities/definitions/definition_cache.h"
#include "entities/definitions/definition_load.h"
#include "entities/definitions/definition_registry.h"
#include "entities/definitions/definition_requests.h"
#include "entities/definitions/part_accumulator.h"
#include "entities/world/definition_binding.h"
#include "platform/threads/work_queue.h"
#include "support/log_capture.h"
#include "support/wait_until.h"
#include "tools/sample_level.h"
#include "world_fixture.h"

namespace vantor {
namespace {

namespace dc = definition_constants;
using test::WorldTest;

// Each of the eight components is different, so one value tells which default was used: 0.4 in a
// line's alpha is kLine's, 0.5 in a triangle's red is kTriangle's. The order matters and the
// compiler cannot check it: definition_read_document takes the line colour first,
// definition_load_now the triangle colour first.
const float kLine[4] = {0.1f, 0.2f, 0.3f, 0.4f};
const float kTriangle[4] = {0.5f, 0.6f, 0.7f, 0.8f};

// Owns the arrays behind the parts and frees them once, on leaving the scope. Copied parts share
// their arrays, so pass a Read by pointer; a copy would free the same arrays a second time.
struct Read {
  ObjectDefinition definition;
  DefinitionAlpha alpha;
  ~Read() { definition_free_arrays(&definition); }
};

// Only the character pointer is handed on, without a length, so the reader has to find the end at
// the first zero byte. The terminator test below depends on this.
void read(Read* r, const std::string& text, const KindParamRecord* kind = nullptr) {
  definition_read_document(&r->definition, &r->alpha, text.c_str(), "test", kind, kLine, kTriangle);
}

// An unknown name marks the test failed but does not stop it: the caller goes on with an empty
// text.
std::string edge(const char* name) {
  for (const auto& d : tools::edge_documents())
    if (d.name == name) return d.text;
  ADD_FAILURE() << name;
  return {};
}

// The group names "core", so that part stays by itself. The setting "Hull" matches nothing,
// because names are compared byte by byte, so hull and the trim both count as foreign and share
// one part under the first one's name.
TEST(DefinitionDocument, TheSampleDroneMergesForeignPartsAndKeepsOwnAndTaggedOnes) {
  const char* group_names[1] = {"core"};
  PartGroup group{DataArray{group_names, 1}, DataArray{}};
  PartSetting setting{"Hull", {0, 0, 1}, 90, 0, {1, 1, 1, 1}, 0, {1, 1, 1, 1}};  // not the same bytes as "hull"
  KindParamRecord kind{};
  kind.part_settings = DataArray{&setting, 1};
  kind.part_groups = DataArray{&group, 1};
  Read r;
  read(&r, tools::sample_documents()[0].text, &kind);
  ASSERT_EQ(r.definition.parts.size(), 2u);
  ASSERT_EQ(r.definition.tagged_parts.size(), 1u);
  const DefinitionPart& hull = r.definition.parts[0];
  EXPECT_EQ(hull.name, "hull");  // the trim merged into it
  EXPECT_EQ(hull.position_count, 5u);
  EXPECT_EQ(hull.colour_count, 5u);
  ASSERT_EQ(hull.line_count, 3u);
  // The trim's link counts from its own first point.
  EXPECT_EQ(hull.lines[2].position_a, 3u);
  // With points 0 to 2 taken by hull, the trim's link from 0 to 1 is stored as 3 to 4.
  EXPECT_EQ(hull.lines[2].position_b, 4u);
  EXPECT_EQ(hull.lines[0].colour[3], 0.4f);
  EXPECT_EQ(hull.lines[0].line_value, kDefinitionLineValue);
  EXPECT_EQ(hull.colours[0][3], 0.75f);
  EXPECT_EQ(hull.colours[3][0], 0.125f);
  EXPECT_EQ(hull.colours[3][3], 1.0f);  // no alpha attribute: 1.0
  EXPECT_EQ(hull.positions[2][1], 12.0f);
  const DefinitionPart& core = r.definition.parts[1];
  EXPECT_EQ(core.name, "core");
  ASSERT_EQ(core.triangle_count, 1u);
  EXPECT_EQ(core.triangles[0].colour[0], 0.5f);
  EXPECT_FLOAT_EQ(core.triangles[0].normal[2], -1.0f);
  EXPECT_EQ(core.line_count, 0u);
  EXPECT_EQ(r.definition.tagged_parts[0].name, "shell_pieces");
  EXPECT_EQ(r.definition.tagged_parts[0].line_count, 3u);
  // The points without an alpha attribute get a colour alpha of 1.0 but are not counted here;
  // otherwise the maximum would be 1.0 and the list would hold a second value.
  EXPECT_EQ(r.alpha.max_alpha, 0.75f);
  EXPECT_EQ(r.alpha.alpha_values, std::vector<float>{0.75f});
  // Defaults the loader leaves alone.
  EXPECT_EQ(hull.part_factor, 1.0f);
  EXPECT_EQ(hull.part_flag, 1);
  EXPECT_EQ(hull.extra_colour_a[0], 1.0f);
}

// Names are split at spaces, and neither doubled spaces nor spaces at the ends make an empty name:
// " x " gives just "x". An element with no attributes still makes a section, with both lists
// empty.
TEST(DefinitionDocument, SectionsListTheirFragmentsInOrder) {
  const struct {
    const char* element;
    std::vector<std::string> hide, launch;
  } rows[] = {
      {"<section hide=\"ring_a  ring_b\" launch=\"shard\"/>", {"ring_a", "ring_b"}, {"shard"}},
      {"<section launch=\" x \"/>", {}, {"x"}},
      {"<section/>", {}, {}},
  };
  for (const auto& r : rows) {
    Read d;
    read(&d, std::string("<object>") + r.element + "</object>");
    ASSERT_EQ(d.definition.sections.size(), 1u) << r.element;
    EXPECT_EQ(d.definition.sections[0].hide_names, r.hide) << r.element;
    EXPECT_EQ(d.definition.sections[0].launch_names, r.launch) << r.element;
  }
  Read none;
  read(&none, "<object><lines file=\"a.part\"/></object>");
  EXPECT_TRUE(none.definition.sections.empty());
}

TEST(DefinitionDocument, OwnElementsOfOneNameShareAPart) {
  KindParamRecord kind{};
  PartSetting setting{"wing", {}, 0, 0, {}, 0, {}};
  kind.part_settings = DataArray{&setting, 1};
  Read r;
  read(&r,
       "<object><lines file=\"wing.part\"><point x=\"0\" y=\"0\" z=\"0\"/><point x=\"1\" y=\"0\" z=\"0\"/>"
       "<link first=\"0\" second=\"1\"/></lines>"
       "<lines file=\"other.part\"><point x=\"5\" y=\"5\" z=\"5\"/></lines>"
       "<lines file=\"wing\"><point x=\"2\" y=\"0\" z=\"0\"/><point x=\"3\" y=\"0\" z=\"0\"/>"
       "<link first=\"1\" second=\"0\"/></lines></object>",
       &kind);
  // "wing.part" and "wing" name the same part, as the suffix is dropped before names are compared.
  ASSERT_EQ(r.definition.parts.size(), 2u);
  const DefinitionPart& wing = r.definition.parts[0];
  EXPECT_EQ(wing.name, "wing");
  ASSERT_EQ(wing.line_count, 2u);
  // The second wing element's link runs from its point 1 to its point 0. Two points are already in
  // the part, so it becomes 3 to 2. The point of "other", though it comes between them in the
  // document, does not shift the count.
  EXPECT_EQ(wing.lines[1].position_a, 3u);
  EXPECT_EQ(wing.lines[1].position_b, 2u);
  // The kind does not name "other", yet it is not merged into wing: foreign parts join the first
  // foreign part, never an own one, and here "other" is that first one.
  EXPECT_EQ(r.definition.parts[1].name, "other");
}

// Each block has its own Read, so every document starts with no parts and no alpha values, and its
// arrays are freed before the next one is read.
TEST(DefinitionDocument, EdgeDocuments) {
  {
    Read r;
    read(&r, edge("no_root.xml"));
    EXPECT_TRUE(r.definition.parts.empty());
    EXPECT_TRUE(r.definition.tagged_parts.empty());
    EXPECT_EQ(r.alpha.max_alpha, 0.0f);
  }
  {
    Read r;
    read(&r, "<object><lines file=\"broken");  // does not parse: no parts
    EXPECT_TRUE(r.definition.parts.empty());
  }
  {
    Read r;
    read(&r, edge("duplicate_points.xml"));
    // at() throws when there is no part, which fails the test instead of reading past the end of
    // the vector.
    const DefinitionPart& p = r.definition.parts.at(0);
    EXPECT_EQ(p.position_count, 2u);  // equal positions share an entry
    EXPECT_EQ(p.colour_count, 2u);    // equal colours share one too
    EXPECT_EQ(p.lines[0].position_b, 1u);
    // Positions and colours are merged separately, so one end of a line carries two unrelated
    // indices: here position 1 with colour 0.
    EXPECT_EQ(p.lines[0].colour_index_b, 0u);
  }
  {
    Read r;
    read(&r, edge("links_out_of_range.xml"));
    ASSERT_EQ(r.definition.parts.size(), 1u);  // "b" merged into "a"
    const DefinitionPart& p = r.definition.parts[0];
    // Only the links and faces that name a missing point are dropped. The part keeps its valid
    // ones, so one bad index does not cost the whole element.
    EXPECT_EQ(p.line_count, 1u);
    ASSERT_EQ(p.triangle_count, 1u);
    EXPECT_EQ(p.triangles[0].position_c, 2u);
  }
  {
    Read r;
    read(&r, edge("no_alpha.xml"));
    EXPECT_EQ(r.alpha.max_alpha, 0.0f);
    EXPECT_TRUE(r.alpha.alpha_values.empty());
  }
  {
    Read r;
    read(&r, edge("differing_alpha.xml"));
    // The maximum and the list are separate results: a value can be listed while the maximum stays
    // 0.0, so neither can be worked out from the other.
    EXPECT_EQ(r.alpha.max_alpha, 0.0f);
    EXPECT_EQ(r.alpha.alpha_values, std::vector<float>{0.5f});
  }
  {
    Read r;
    read(&r, edge("coincident_face.xml"));
    const DefinitionTriangle& t = r.definition.parts.at(0).triangles[0];
    // A face without area has no direction to normalise. The exact comparison also catches a
    // division by zero length, since NaN equals nothing.
    EXPECT_EQ(t.normal[0], 0.0f);
    EXPECT_EQ(t.normal[2], 0.0f);
  }
  {
    Read r;  // ascending alphas, each once
    read(&r,
         "<object><lines file=\"a\"><point x=\"0\" y=\"0\" z=\"0\" alpha=\"0.5\"/>"
         "<point x=\"1\" y=\"0\" z=\"0\" alpha=\"0.25\"/><point x=\"2\" y=\"0\" z=\"0\" alpha=\"0.5\"/></lines>"
         "</object>");
    EXPECT_EQ(r.alpha.alpha_values, (std::vector<float>{0.25f, 0.5f}));
    EXPECT_EQ(r.alpha.max_alpha, 0.5f);
  }
}

TEST(DefinitionDocument, TheTextEndsAtItsTerminatorWhateverItsLastBytes) {
  // A UTF-8 lead byte right before the end must not carry the reader over the
  // terminator into the bytes behind it, here a part that would otherwise load.
  // The declaration puts the reader in UTF-8, where it steps by lead bytes.
  const std::string behind =
      "\"><lines file=\"wing.part\"><point x=\"0\" y=\"0\" z=\"0\"/><point x=\"1\" y=\"0\" z=\"0\"/>"
      "<link first=\"0\" second=\"1\"/></lines></object>";
  // These lead bytes announce sequences of two, three and four bytes. A reader that trusted them
  // would step over the terminator and land on the first, second or third byte of the text behind
  // it.
  for (const char* lead : {"\xDF", "\xEF", "\xF0"}) {
    SCOPED_TRACE(int(uint8_t(lead[0])));
    std::string text = std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><object a=\"") + lead;
    // A std::string can hold a zero byte in its middle, so the bytes behind the terminator really
    // are in the buffer that the reader gets.
    text.push_back('\0');
    text += behind;
    Read r;
    read(&r, text);
    EXPECT_TRUE(r.definition.parts.empty());
  }
  // The same tail after an ordinary letter loads its part, which shows that the empty results
  // above come from the terminator and not from a faulty tail.
  Read whole;
  read(&whole, "<object a=\"x" + behind);
  EXPECT_EQ(whole.definition.parts.size(), 1u);
}

TEST(MeshBuilder, PositionsAndColoursMergeByValue) {
  PartAccumulator b;
  // -0.0f and 0 compare equal, so p1 and p2 share an entry. NaN equals nothing, itself included,
  // so each time pn is added it takes a new entry.
  const float p0[3] = {1, 2, 3}, p1[3] = {-0.0f, 0, 0}, p2[3] = {0, 0, 0}, pn[3] = {NAN, 0, 0};
  const float red[4] = {1, 0, 0, 1}, blue[4] = {0, 0, 1, 1};
  mesh_builder_add_vertex(&b, p0, red);
  mesh_builder_add_vertex(&b, p0, blue);
  mesh_builder_add_vertex(&b, p1, red);
  mesh_builder_add_vertex(&b, p2, blue);
  mesh_builder_add_vertex(&b, pn, red);
  mesh_builder_add_vertex(&b, pn, red);
  // One entry per added point, in the order of adding: p0 twice gives 0 and 0, the two zeros give
  // 1 and 1, and the two NaN points give 2 and 3.
  EXPECT_EQ(b.point_positions, (std::vector<uint32_t>{0, 0, 1, 1, 2, 3}));
  EXPECT_EQ(b.point_colours, (std::vector<uint32_t>{0, 1, 0, 1, 0, 0}));
  EXPECT_EQ(b.position_list[1].v[3], 1.0f);
  EXPECT_EQ(b.colour_list[1].v[0], 0.0f);
  EXPECT_TRUE(mesh_builder_add_line(&b, 0, 3, 1, 3));
  // The arguments are point numbers, two for positions and two for colours, and each is translated
  // through its own list. Points 0 and 3 have positions 0 and 1; points 1 and 3 both have colour
  // 1.
  EXPECT_EQ(b.line_list[0], (std::array<uint32_t, 4>{0, 1, 1, 1}));
  // Six points were added, so 5 is the last valid number and 6 is refused.
  EXPECT_FALSE(mesh_builder_add_line(&b, 0, 6, 0, 6));
  EXPECT_TRUE(mesh_builder_add_triangle(&b, 0, 2, 4, 0, 2, 4));
  EXPECT_FALSE(mesh_builder_add_triangle(&b, 0, 2, 9, 0, 2, 4));
  EXPECT_EQ(b.face_list.size(), 1u);
}

// Copying a part copies only its pointers. The vector of parts relies on this when it grows, and a
// part therefore must not free its arrays when it is destroyed.
TEST(DefinitionPart, CopiesShareTheArrays) {
  ObjectDefinition d;
  d.parts.emplace_back();
  d.parts[0].positions = new float[2][3];
  d.parts[0].position_count = 2;
  const DefinitionPart copy = d.parts[0];
  EXPECT_EQ(copy.positions, d.parts[0].positions);
  for (int i = 0; i < 20; ++i) d.parts.emplace_back();  // growth copies the parts
  EXPECT_EQ(d.parts[0].positions, copy.positions);
  // The arrays are freed through the definition, once. After this the pointer in the copy is stale
  // and must not be read.
  definition_free_arrays(&d);
}

TEST_F(WorldTest, TheCacheLoadsEachNameOnceAndNeverRetriesAFailure) {
  document("drone", tools::sample_documents()[0].text);
  KindParamRecord kind{};
  kind.name = "drone";
  // The kind is registered under the bare name, without the "objects/" prefix that the cache is
  // asked with.
  services.first["drone"] = arena->add(&kind);
  // Back slashes become slashes before the key is taken, so this ask and the one with a slash
  // below reach the same record.
  ObjectDefinition* first = definition_cache_get(&cache, "objects\\drone", 0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->name, "objects/drone");
  EXPECT_NE(first->parts[0].name_hash, 0u);  // prepared for drawing with its kind
  EXPECT_EQ(definition_cache_get(&cache, "objects/drone", 0), first);
  const DefinitionCacheRecord* record = cache.records.at(string_hash31("objects/drone"));
  EXPECT_EQ(record->use_count, 2u);
  EXPECT_STREQ(record->name, "objects/drone");
  {
    std::lock_guard<std::mutex> guard(definition_registry_lock());
    // The lock is held until the entry's field has been read, not just for the search.
    EXPECT_EQ(definition_registry_find(string_hash31("objects/drone"))->max_alpha, 0.75f);
  }
  // A load at once of a loaded key reads nothing and answers the definition.
  EXPECT_EQ(definition_load_now(nullptr, "objects/drone", "objects/drone", kTriangle, kLine), first);

  EXPECT_EQ(definition_cache_get(&cache, "objects/missing", 0), nullptr);
  const DefinitionCacheRecord* failed = cache.records.at(string_hash31("objects/missing"));
  // The failed load leaves a record behind, with no name and no use counted. That record is what
  // stops a second try; later asks find it and do count, hence the 1 below.
  EXPECT_EQ(failed->use_count, 0u);
  EXPECT_STREQ(failed->name, "");
  document("missing", tools::sample_documents()[1].text);  // too late: never tried again
  EXPECT_EQ(definition_cache_get(&cache, "objects/missing", 0), nullptr);
  EXPECT_EQ(failed->use_count, 1u);

  // Keys only: "Aa" and "BB" hash alike and share a record.
  document("Aa", tools::sample_documents()[1].text);
  ObjectDefinition* aa = definition_cache_get(&cache, "objects/Aa", 0);
  ASSERT_NE(aa, nullptr);
  // 65 * 31 + 97 and 66 * 31 + 66 are both 2112, so after the same prefix the two keys are equal.
  // BB has no document of its own and is answered with the definition loaded for Aa.
  EXPECT_EQ(definition_cache_get(&cache, "objects/BB", 0), aa);

  // A name the request cannot hold loads nothing.
  const std::string long_name(300, 'x');
  EXPECT_EQ(definition_cache_get(&cache, long_name.c_str(), 0), nullptr);
  EXPECT_EQ(definition_cache_get(&cache, long_name.c_str(), 1), nullptr);
  EXPECT_EQ(definition_load_now(nullptr, long_name.c_str(), "k", kTriangle, kLine), nullptr);

  // Setting a null definition does not lose the loaded one: the next ask still answers it.
  definition_cache_set(&cache, nullptr, "objects/drone");
  EXPECT_EQ(definition_cache_get(&cache, "objects/drone", 0), first);
  EXPECT_EQ(definition_cache_get(&cache, "", 0), nullptr);
}

TEST_F(WorldTest, TheCachesRecentKeysAnswerAsTheMapWould) {
  document("drone", tools::sample_documents()[0].text);
  KindParamRecord kind{};
  kind.name = "drone";
  services.first["drone"] = arena->add(&kind);
  // More names than recent slots, so keys share slots; one loads.
  std::vector<std::string> names = {"objects/drone", "objects\\drone", "objects/Aa", "objects/BB"};
  for (int i = 0; i < 300; ++i) names.push_back("objects/m" + std::to_string(i));
  // Repeats the cache's own treatment of a name, slashes first and hash second, so that the test
  // can look into the map directly.
  const auto key_of = [](std::string name) {
    for (char& c : name) c = c == '\\' ? '/' : c;
    return string_hash31(name.c_str());
  };
  for (uint32_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    std::mt19937 gen(seed);
    for (int i = 0; i < 3000; ++i) {
      const std::string& name = names[gen() % names.size()];
      const uint32_t key = key_of(name);
      const auto before = cache.records.find(key);
      // Read before the ask, because the ask changes it. A missing name goes from no record to 0
      // and then to 1; a name that loads has 1 after its first ask.
      const uint32_t uses = before == cache.records.end() ? 0u : before->second->use_count;
      ObjectDefinition* got = definition_cache_get(&cache, name.c_str(), 0);
      const DefinitionCacheRecord* record = cache.records.at(key);
      ASSERT_EQ(got, record->object) << name;
      // A failed first load counts no use.
      ASSERT_EQ(record->use_count, before == cache.records.end() && !got ? 0u : uses + 1) << name;
      if (i == 1500) {
        // A record put into the map in place of another is the one answered.
        auto* replaced = new DefinitionCacheRecord;
        // The old record is deleted here, so a recent slot that still answered with its address
        // would point at freed memory.
        delete std::exchange(cache.records[key], replaced);
        // The new record has no definition, and a record that exists is answered as it is: null,
        // with the use counted and no load tried.
        EXPECT_EQ(definition_cache_get(&cache, name.c_str(), 0), nullptr);
        EXPECT_EQ(replaced->use_count, 1u);
      }
    }
    definition_cache_destroy(&cache);
    definition_cache_create(&cache);
  }
}

TEST_F(WorldTest, ADamagedDocumentIsRefusedOnceInTheLogNamingItsFile) {
  const std::string drone = tools::sample_documents()[0].text;
  std::string random(2000, '\0');
  std::mt19937 gen(3);
  // The generator has a fixed seed, so the damaged bytes are the same on every run.
  for (char& c : random) c = char(gen());
  std::string nested;
  for (int i = 0; i < 100000; ++i) nested += "<object>";
  const struct {
    const char* name;
    std::string text;
    const char* phrase;  // null: nothing logged
  } cases[] = {
      {"whole", drone, nullptr},
      {"truncated", drone.substr(0, drone.size() / 2), "does not parse"},
      {"random", random, "refused"},
      {"nested", nested, "nest deeper than"},
      {"rootless", edge("no_root.xml"), "no <object> element"},
      {"bad_links", edge("links_out_of_range.xml"), "naming no point"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    document(c.name, c.text);
    LogCapture log;
    const std::string key = std::string("objects/") + c.name;
    (void)definition_cache_get(&cache, key.c_str(), 0);
    (void)definition_cache_get(&cache, key.c_str(), 0);  // not read, nor told, again
    const std::string logged = log.take();
    if (c.phrase == nullptr) {
      EXPECT_EQ(LogCapture::count(logged, "[warning]"), 0u) << logged;
      continue;
    }
    // Two asks were made, so exactly one warning shows that the second neither read the document
    // again nor repeated the message. A warning need not mean an empty result: the document with
    // bad links still yields its valid ones.
    EXPECT_EQ(LogCapture::count(logged, "[warning]"), 1u) << logged;
    EXPECT_EQ(LogCapture::count(logged, key + ".xml"), 1u) << logged;
    EXPECT_EQ(LogCapture::count(logged, c.phrase), 1u) << logged;
  }
}

// The document is read whole: one past the limit (sparse here) is refused
// before anything is taken for it.
TEST_F(WorldTest, ADocumentPastTheLimitIsRefusedUnread) {
  document("huge", tools::sample_documents()[0].text);
  std::filesystem::resize_file(root.path() / "objects" / "huge.xml", dc::kDocumentFileLimit + 1);
  LogCapture log;
  const ObjectDefinition* d = definition_cache_get(&cache, "objects/huge", 0);
  const std::string logged = log.take();
  // The number is the limit, 64 * 1024 * 1024 = 67108864, plus the one byte added above. Changing
  // the limit means changing this text too.
  EXPECT_EQ(LogCapture::count(logged, "objects/huge.xml: refused unread, its 67108865 bytes are more than"), 1u)
      << logged;
  EXPECT_TRUE(d == nullptr || d->parts.empty());
}

TEST_F(WorldTest, AQueuedLoadCompletesAtTheNextFixedStep) {
  document("drone", tools::sample_documents()[0].text);
  // This document exists on disk, so the null answer at the end of the test comes from the lack of
  // a queue and not from a missing file.
  document("gone", tools::sample_documents()[1].text);
  WorkQueueHolder holder;
  work_queue_start(&holder);
  work_queue_holder = &holder;
  EXPECT_EQ(definition_cache_get(&cache, "objects/drone", 1), nullptr);
  EXPECT_EQ(definition_cache_get(&cache, "objects/drone", 1), nullptr);  // no second load is posted
  EXPECT_EQ(definition_cache_get(&cache, "objects/nothing", 1), nullptr);
  // Let the work finish without running completions, as between two fixed steps.
  WorkQueue& queue = *holder.queue;
  ASSERT_TRUE(wait_until([&] {
    // The worker changes these fields, so they are read under the queue's lock. Nothing running,
    // nothing waiting and two finished means that both loads are done while neither completion has
    // run; the repeated ask for the drone added no third.
    LockGuard guard(&queue.lock);
    return queue.current == nullptr && queue.pending.count == 0 && queue.finished.count == 2;
  }));
  // The finished load stays invisible until its completion runs, so asking again, even for a load
  // at once, still answers null.
  EXPECT_EQ(definition_cache_get(&cache, "objects/drone", 0), nullptr);  // completion not run yet
  work_queue_wait_idle(&holder);  // the next fixed step's completion pass
  ObjectDefinition* drone = definition_cache_get(&cache, "objects/drone", 0);
  ASSERT_NE(drone, nullptr);
  EXPECT_EQ(drone->name, "objects/drone");
  // Two queued asks, the one before the completion and the one after it make 4. Unlike a failed
  // load at once, the first queued ask counts as a use although it answers null.
  EXPECT_EQ(cache.records.at(string_hash31("objects/drone"))->use_count, 4u);
  EXPECT_EQ(drone->parts[0].name_hash, 0u);  // no kind record: not prepared
  EXPECT_EQ(definition_cache_get(&cache, "objects/nothing", 0), nullptr);  // missing files leave it empty
  work_queue_stop(&holder);
  // The holder is a local of this test, so the shared pointer to it is cleared before the cache is
  // asked again.
  work_queue_holder = nullptr;
  // Without a work queue nothing is posted.
  EXPECT_EQ(definition_cache_get(&cache, "objects/gone", 1), nullptr);
  EXPECT_EQ(definition_registry_definition(string_hash31("objects/gone")), nullptr);
}

TEST_F(WorldTest, KeptDefinitionKeysFindWhatThePlainKeysFind) {
  // As first written: both hashes taken from the text at every lookup.
  auto plain = [](WorldObject* o) -> const ObjectDefinition* {
    const char* name = o->definition_name;
    if (!name || !name[0]) return nullptr;
    // The hash is written into the object as well, and the comparison covers it. An empty name
    // returns before this line and leaves the field as it was.
    string_hash31(&o->definition_name_hash, name);
    DefinitionCache* c = definition_cache_service();
    if (!c) return nullptr;
    return definition_cache_get(c, (std::string("objects/") + name).c_str(), 0);
  };
  const std::string kept_long(40, 'k'), unkept_long(60, 'u'), too_long(300, 't');
  document("drone", tools::sample_documents()[0].text);
  document("Aa", tools::sample_documents()[1].text);
  document(kept_long, tools::sample_documents()[0].text);
  document(unkept_long, tools::sample_documents()[1].text);
  // Found, missing, keys alike ("Aa", "BB"), a back slash, lengths either
  // side of what a slot holds and of what a request holds, and the empty text.
  std::vector<std::string> names = {"drone", "Aa", "BB", "missing", "dr\\one", kept_long, unkept_long, too_long, ""};
  // More texts than the kept slots hold: texts share slots and push each other out.
  for (int i = 0; i < 300; ++i) names.push_back("other_" + std::to_string(i));
  using Record = std::tuple<uint32_t, uint32_t, const ObjectDefinition*, std::string>;
  using Step = std::tuple<const ObjectDefinition*, uint32_t, std::vector<Record>>;
  const Vec4 at{0, 0, 0, 1};
  WorldObject object(&at, 2, nullptr);
  // Each buffer has room for the longest name, 300 letters and the terminator.
  char buffers[8][512] = {};
  // Makes 600 asks and records, after each, the answer, the object's hash and the whole cache.
  // Which lookup is used does not affect the random draws, so two runs with one seed ask for the
  // same names in the same order.
  auto run = [&](bool kept, uint32_t seed) {
    // The records go but the kept slots stay, so a slot filled in an earlier run must not answer
    // with a record that no longer exists.
    definition_cache_destroy(&cache);
    std::mt19937 rng(seed);
    std::vector<Step> steps;
    for (int q = 0; q < 600; ++q) {
      // Most asks from the first few texts, as a play's are.
      const std::string& n = names[rng() % 2 ? rng() % 9 : rng() % names.size()];
      // The same buffers under other texts, or each text's own storage.
      if (rng() % 3 == 0) {
        // One address holds different texts over time, so a lookup that recognised a name by its
        // pointer alone would give an old answer.
        char* buffer = buffers[rng() % 8];
        std::memcpy(buffer, n.c_str(), n.size() + 1);
        object.definition_name = buffer;
      } else {
        object.definition_name = n.c_str();
      }
      // Cleared so that the hash recorded below can only come from this lookup, not from the one
      // before.
      object.definition_name_hash = 0;
      const ObjectDefinition* got = kept ? definition_lookup(&object) : plain(&object);
      std::vector<Record> records;
      // The name is copied into a string because the records are destroyed when the next run
      // begins.
      for (const auto& [key, r] : cache.records) records.emplace_back(key, r->use_count, r->object, r->name);
      steps.emplace_back(got, object.definition_name_hash, std::move(records));
    }
    return steps;
  };
  for (uint32_t seed = 1; seed <= 3; ++seed) {
    SCOPED_TRACE(seed);
    const std::vector<Step> first = run(true, seed);
    const std::vector<Step> want = run(false, seed);
    // Definitions are compared by address across runs, so this also needs a definition to outlive
    // the cache's records and be found again rather than loaded anew.
    EXPECT_EQ(first, want);
    EXPECT_EQ(run(true, seed), want);  // the slots warm from the runs before
  }
  for (std::string n : names) {
    // The key is taken before the slashes are changed, so the function has to treat a back slash
    // as a slash by itself.
    const uint32_t key = definition_cache_key(n.c_str(), n.size());
    for (char& c : n) c = c == '\\' ? '/' : c;
    // The size must be below the limit, not equal to it, which leaves room for the terminator. A
    // longer name has the key 0.
    EXPECT_EQ(key, n.size() < definition_constants::kRequestNameSize ? string_hash31(n.c_str()) : 0u) << n;
  }
}

}  // namespace
}  // namespace vantor
