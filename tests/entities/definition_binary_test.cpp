// The binary definition form: a definition read from the sample's document
// round-trips byte for byte, the reader's refusals (version, long names,
// counts past the end, indices past a part's arrays), the load that prefers
// a good binary form and ends with no definition at a refused one (the
// document is not read then), and the dying entity's touch of the definition
// map.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "core/objects/hashes.h"
#include "entities/definitions/constants.h"
#include "entities/definitions/definition_binary.h"
#include "entities/definitions/definition_load.h"
#include "entities/definitions/definition_registry.h"
#include "entities/definitions/definition_requests.h"
#include "platform/maths/random.h"
#include "support/log_capture.h"
#include "tools/sample_kinds.h"
#include "world_fixture.h"

namespace vantor {
namespace {

namespace dc = definition_constants;

const float kLine[4] = {0.1f, 0.2f, 0.3f, 0.4f};
const float kTriangle[4] = {0.5f, 0.6f, 0.7f, 0.8f};

struct Owned {
  ObjectDefinition d;
  ~Owned() { definition_free_arrays(&d); }
};

// A definition with a line part, a triangle part and a tagged part.
std::vector<uint8_t> sample_binary(Owned* out) {
  const std::string text = tools::polygon_document("hull", 5, 4.0f, "0.5") ;
  DefinitionAlpha alpha;
  definition_read_document(&out->d, &alpha, text.c_str(), "hull", nullptr, kLine, kTriangle);
  DefinitionPart face;
  face.name = "core";
  face.position_count = 3;
  face.positions = new float[3][3]{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  face.colour_count = 3;
  face.colours = new float[3][4]{{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
  face.triangle_count = 1;
  face.triangles = new DefinitionTriangle[1];
  face.triangles[0] = DefinitionTriangle{0, 1, 2, 2, 1, 0, {0, 0, 1, 0}, {0.5f, 0.5f, 0.5f, 0.25f}};
  face.extra_colour_a[1] = 0.75f;
  out->d.tagged_parts.push_back(face);
  out->d.name = "hull";
  ByteWriter w;
  definition_write_binary(&out->d, &w);
  return w.take();
}

TEST(DefinitionBinary, AWrittenDefinitionReadsBackAndWritesTheSameBytes) {
  Owned source;
  const std::vector<uint8_t> bytes = sample_binary(&source);
  Owned back;
  std::string error;
  ASSERT_TRUE(definition_read_binary(&back.d, bytes, &error)) << error;
  EXPECT_EQ(back.d.name, "hull");
  ASSERT_EQ(back.d.parts.size(), source.d.parts.size());
  ASSERT_EQ(back.d.tagged_parts.size(), 1u);
  const DefinitionPart& a = source.d.parts[0];
  const DefinitionPart& b = back.d.parts[0];
  EXPECT_EQ(b.name, a.name);
  ASSERT_EQ(b.line_count, a.line_count);
  EXPECT_EQ(b.lines[3].position_b, a.lines[3].position_b);
  EXPECT_EQ(b.lines[0].colour[0], 1.0f);  // the line colour is not stored
  EXPECT_EQ(back.d.tagged_parts[0].triangles[0].colour[3], 0.25f);
  EXPECT_EQ(back.d.tagged_parts[0].extra_colour_a[1], 0.75f);
  ByteWriter again;
  definition_write_binary(&back.d, &again);
  EXPECT_EQ(again.bytes(), bytes);
}

TEST(DefinitionBinary, TheReaderRefusesWhatItCannotHoldToItsBytes) {
  Owned source;
  const std::vector<uint8_t> good = sample_binary(&source);
  const size_t name_at = 4, parts_at = 8 + 4;  // the name "hull" is four bytes
  // The first part: its name, then its position count.
  const size_t first_part = parts_at + 4;
  const size_t positions_at = first_part + 4 + load_le32(good.data() + first_part);
  const size_t first_line = positions_at + 4 + 12 * load_le32(good.data() + positions_at);
  const size_t lines_at = first_line + 4 + 16 * load_le32(good.data() + first_line);
  struct Case {
    const char* what;
    size_t at;
    uint32_t value;
  } cases[] = {
      {"version", 0, 3},
      {"a name of 512", name_at, 512},
      {"parts past the end", parts_at, 1000},
      {"positions past the end", positions_at, 0x40000000},
      {"a line past its points", lines_at + 4, 99},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bad = good;
    store_le32(bad.data() + c.at, c.value);
    Owned d;
    std::string error;
    EXPECT_FALSE(definition_read_binary(&d.d, bad, &error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
  for (size_t cut : {size_t(0), size_t(3), good.size() / 2, good.size() - 1}) {
    Owned d;
    std::string error;
    EXPECT_FALSE(definition_read_binary(&d.d, std::span<const uint8_t>(good.data(), cut), &error)) << cut;
  }
  // A name of 511 bytes is read; the counts of an empty definition too.
  ByteWriter w;
  w.u32le(dc::kBinaryVersion);
  w.u32le(511);
  w.zeros(511);
  w.u32le(0);
  w.u32le(0);
  Owned empty;
  std::string error;
  EXPECT_TRUE(definition_read_binary(&empty.d, w.bytes(), &error)) << error;
  EXPECT_TRUE(empty.d.parts.empty());
}

// The sections come after the tagged parts, only when there are any.
TEST(DefinitionBinary, SectionsFollowTheTaggedPartsByteForByte) {
  const std::vector<uint8_t> golden = {
      4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // version, no name, no parts, no tagged parts
      2, 0, 0, 0,                                      // two sections
      1, 0, 0, 0, 1, 0, 0, 0, 'a',                     // the first hides "a"
      2, 0, 0, 0, 2, 0, 0, 0, 'b', 'c', 0, 0, 0, 0,    // and throws off "bc" and ""
      0, 0, 0, 0, 0, 0, 0, 0,                          // the second names nothing
  };
  Owned d;
  std::string error;
  ASSERT_TRUE(definition_read_binary(&d.d, golden, &error)) << error;
  ASSERT_EQ(d.d.sections.size(), 2u);
  EXPECT_EQ(d.d.sections[0].hide_names, std::vector<std::string>{"a"});
  EXPECT_EQ(d.d.sections[0].launch_names, (std::vector<std::string>{"bc", ""}));
  EXPECT_TRUE(d.d.sections[1].hide_names.empty());
  EXPECT_TRUE(d.d.sections[1].launch_names.empty());
  ByteWriter w;
  definition_write_binary(&d.d, &w);
  EXPECT_EQ(w.bytes(), golden);

  // Every cut inside the sections, a section count past the end and a long
  // name are refused.
  for (size_t cut = 17; cut < golden.size(); ++cut) {
    Owned c;
    EXPECT_FALSE(definition_read_binary(&c.d, std::span<const uint8_t>(golden.data(), cut), &error)) << cut;
  }
  const struct {
    const char* what;
    size_t at;
    uint32_t value;
  } cases[] = {{"sections past the end", 16, 9}, {"names past the end", 20, 1000}, {"a name of 512", 24, 512}};
  for (const auto& c : cases) {
    std::vector<uint8_t> bad = golden;
    store_le32(bad.data() + c.at, c.value);
    Owned b;
    EXPECT_FALSE(definition_read_binary(&b.d, bad, &error)) << c.what;
  }
}

using BinaryLoadTest = test::WorldTest;

TEST_F(BinaryLoadTest, TheLoadPrefersAGoodBinaryFormAndARefusedOneEndsIt) {
  Owned source;
  std::vector<uint8_t> bytes = sample_binary(&source);
  root.write("objects/twin" + std::string(dc::kBinarySuffix),
             std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  document("twin", tools::polygon_document("doc", 3, 1.0f, "1"));
  ObjectDefinition* twin = definition_load_now(nullptr, "objects/twin", "objects/twin", kTriangle, kLine);
  ASSERT_NE(twin, nullptr);
  ASSERT_EQ(twin->parts.size(), 1u);
  EXPECT_EQ(twin->parts[0].name, "hull");  // from the binary form
  EXPECT_EQ(twin->tagged_parts.size(), 1u);
  // A refused binary form ends the load: no definition, the document beside
  // it is not read, and the key is not tried again.
  store_le32(bytes.data(), 9);
  root.write("objects/broken" + std::string(dc::kBinarySuffix),
             std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  document("broken", tools::polygon_document("doc", 3, 1.0f, "1"));
  LogCapture log;
  EXPECT_EQ(definition_load_now(nullptr, "objects/broken", "objects/broken", kTriangle, kLine), nullptr);
  const std::string logged = log.take();
  EXPECT_EQ(LogCapture::count(logged, "its binary form is refused (its version is not the one read)"), 1u) << logged;
  DefinitionRegistryEntry* entry = definition_registry_find(string_hash31("objects/broken"));
  EXPECT_EQ(entry->definition, nullptr);
  EXPECT_EQ(entry->load_attempted, 1);
  EXPECT_EQ(definition_load_now(nullptr, "objects/broken", "objects/broken", kTriangle, kLine), nullptr);
}

// A binary form past the limit is refused unread with its line, and the load
// ends there.
TEST_F(BinaryLoadTest, ABinaryFormPastTheLimitIsRefusedAndEndsTheLoad) {
  Owned source;
  const std::vector<uint8_t> bytes = sample_binary(&source);
  const std::string binary = "objects/huge" + std::string(dc::kBinarySuffix);
  root.write(binary, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  std::filesystem::resize_file(root.path() / binary, dc::kBinaryFileLimit + 1);
  document("huge", tools::polygon_document("doc", 3, 1.0f, "1"));
  LogCapture log;
  ObjectDefinition* huge = definition_load_now(nullptr, "objects/huge", "objects/huge", kTriangle, kLine);
  const std::string logged = log.take();
  EXPECT_EQ(LogCapture::count(logged, "its binary form is refused (it is too large)"), 1u) << logged;
  EXPECT_EQ(huge, nullptr);
}

TEST(DefinitionKeyTouch, ANewKeyAddsOneEntryAndAKnownKeyNone) {
  const size_t before = definition_registry_size();
  const uint32_t key = string_hash31("definition.key.touch");
  DefinitionRegistryEntry* e = definition_key_touch(key);
  EXPECT_EQ(definition_registry_size(), before + 1);
  EXPECT_EQ(definition_key_touch(key), e);
  EXPECT_EQ(definition_registry_size(), before + 1);
  definition_registry_clear();
  // After a clear the same key makes its entry again.
  DefinitionRegistryEntry* again = definition_key_touch(key);
  EXPECT_EQ(definition_registry_size(), 1u);
  EXPECT_EQ(definition_registry_definition(key), nullptr);
  EXPECT_EQ(definition_key_touch(key), again);
  definition_registry_clear();

  // Seeded keys, many sharing a place among the kept ones, touched in a
  // seeded order: each touch answers the map's entry of its key.
  RandomMt19937 g;
  mt19937_seed(&g, 94);
  std::vector<uint32_t> keys;
  for (int i = 0; i < 40; ++i) keys.push_back(i % 3 == 0 ? uint32_t(i) << 8 : mt19937_next(&g));
  std::map<uint32_t, DefinitionRegistryEntry*> seen;
  for (int i = 0; i < 400; ++i) {
    const uint32_t k = keys[mt19937_next(&g) % keys.size()];
    DefinitionRegistryEntry* entry = definition_key_touch(k);
    {
      std::lock_guard<std::mutex> guard(definition_registry_lock());
      ASSERT_EQ(entry, definition_registry_find(k));
    }
    seen.emplace(k, entry);
    ASSERT_EQ(definition_registry_size(), seen.size());
  }
  definition_registry_clear();
}

}  // namespace
}  // namespace vantor
