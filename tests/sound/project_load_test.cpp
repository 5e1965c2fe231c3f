// Event projects: the container's result codes, the chunk framing, the
// project-level chunks, the body's records and the writer's round trip.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <functional>

#include "kiln/cvar/cvar.h"
#include "kiln/soundmw/api.h"
#include "platform/bytes/byte_io.h"
#include "sound/formats/categories.h"
#include "sound/formats/constants.h"
#include "sound/formats/project_load.h"
#include "sound/formats/registration.h"
#include "tests/sound/project_model_support.h"
#include "tests/sound/sound_support.h"
#include "tests/support/temp_dir.h"
#include "tools/event_project_writer.h"
#include "tools/sample_sound.h"

namespace vantor {
namespace {

namespace mw = kiln::soundmw;
using tools::EpCategory;
using tools::EpEvent;
using tools::EpGroup;
using tools::EventProjectModel;
using tools::EventProjectWriter;
using W = tools::EventProjectWriter;

// Builds event project files in memory from an editable model, varies or damages one detail, and
// checks the loader's result code or the records it made. Most tests start from small_model(),
// which the writer W turns into a chunked file or an older flat one. Where only the code matters,
// load() gives the bytes to a fresh system and cleans up; where records matter, the test calls
// load_raw() itself and destroys the project before its system goes. The round-trip tests turn the
// loaded project back into a model, write it again and compare the bytes.
EventProjectModel small_model() {
  EventProjectModel m;
  m.name = "small";
  m.root.children.push_back(EpCategory("game"));
  // The set below uses block 0 and the event sits in category "game", so both have to be in the
  // model: a block index past the table answers 19 and an unknown category kErrNotFound.
  m.blocks.push_back(tools::EpPropertyBlock{});
  m.sets.push_back(tools::EpVariantSet{"set", 0, {tools::EpVariant{}}});
  EpGroup g("group");
  g.events.push_back(tools::sample_event("event", 0, "game"));
  m.groups.push_back(g);
  return m;
}

// The chunks of a model's chunked file, to rearrange.
struct Chunks {
  std::vector<uint8_t> obct, strr, lgcy, eprp, lang;
  explicit Chunks(const EventProjectModel& m) {
    tools::StringTable strings;
    // The body comes first because writing it fills the string table that its records index;
    // strr() below must see the filled table.
    const std::vector<uint8_t> body = W::body(m, strings);
    obct = W::chunk(sound::kObctId, W::obct(m.memory_sizes));
    strr = W::chunk(sound::kStrrId, W::strr(strings));
    lgcy = W::chunk(sound::kLgcyId, W::lgcy(m.arena_size, body));
    eprp = W::chunk(sound::kEprpId, W::eprp(m.properties));
    lang = W::chunk(sound::kLangId, W::lang(m.languages, m.language_trailing));
  }
  // OBCT has to lead, as a project list starting with STRR or LGCY answers 25. After it the order
  // is looser: tests below put STRR behind LGCY and leave out EPRP or LANG.
  std::vector<std::vector<uint8_t>> all() const { return {obct, strr, lgcy, eprp, lang}; }
};

// Takes the size field apart from the data and adds no pad byte, unlike W::chunk. The id must have
// at least four characters, since exactly four are copied.
std::vector<uint8_t> raw_chunk(const char* id, uint32_t size_field, const std::vector<uint8_t>& data) {
  ByteWriter w;
  w.text(std::string(id, 4));
  w.u32le(size_field);
  w.bytes(data.data(), data.size());
  return w.take();
}

// Each call has a system of its own, so no earlier project's name or categories can affect the
// answer. A project is destroyed only after kOk, and before the system goes out of scope.
int load(const std::vector<uint8_t>& image, mw::LoadOptions options = {}, uint32_t system_options = 0) {
  test::SoundSystem s(system_options);
  mw::SoundProject* p = nullptr;
  const int r = s.load_raw(image, &p, options);
  if (r == mw::kOk) mw::sound_project_destroy(p);
  return r;
}

// image is a function, so a row's file is built when the row runs and not while the table is being
// set up.
struct Row {
  const char* what;
  int expected;
  std::function<std::vector<uint8_t>()> image;
};

TEST(ProjectLoad, EachFailureRowAnswersItsCode) {
  const uint32_t v = sound::kNewestVersion;
  const Chunks c(small_model());
  const auto with_version = [&](uint32_t version) {
    // version is captured by copy because the returned function runs long after this parameter is
    // gone.
    return [&, version] {
      EventProjectModel m = small_model();
      m.version = version;
      return W::write(m);
    };
  };
  // The image is taken by value and keeps its length, so only the four bytes at the offset differ.
  // The rows use 0 for the file id, 8 for the form type, 12 for the FMT id and 24 for the LIST id.
  const auto patched = [](std::vector<uint8_t> image, size_t at, const char* text) {
    std::memcpy(image.data() + at, text, 4);
    return image;
  };
  const std::vector<Row> rows = {
      {"neither FEV1 nor RIFF", 25, [&] { return patched(W::write(small_model()), 0, "RIFX"); }},
      {"form type not FEV", 25, [&] { return patched(W::write(small_model()), 8, "WAVE"); }},
      {"project list starts with STRR", 25, [&] { return W::riff(v, {c.strr, c.obct, c.lgcy}); }},
      {"project list starts with LGCY", 25, [&] { return W::riff(v, {c.lgcy, c.obct}); }},
      {"a list of another type", 25, [&] { return W::riff(v, c.all(), "INFO"); }},
      {"FMT missing", 19, [&] { return patched(W::write(small_model()), 12, "FMX "); }},
      {"version cut off", 22, [&] {
         std::vector<uint8_t> image = W::write(small_model());
         // The RIFF header takes bytes 0 to 11 and the FMT id and size bytes 12 to 19, so the
         // version would start at byte 20, past the end. Running out of file is 22, while a
         // missing FMT chunk is 19.
         image.resize(20);  // ends right after the FMT header
         return image;
       }},
      {"version below 0x00410000", 19, with_version(0x0040FFFF)},
      {"version above 0x00450000", 82, with_version(0x00450001)},
      {"top level not a LIST", 19, [&] { return patched(W::write(small_model()), 24, "LISX"); }},
      {"form size one byte long", 19, [&] { return W::riff(v, c.all(), sound::kProjType, 1); }},
      {"form size one byte short", 19, [&] { return W::riff(v, c.all(), sound::kProjType, -1); }},
      {"a reader past its chunk", 19, [&] {
         // The body's last field then comes from the next chunk.
         tools::StringTable strings;
         // This string table is dropped; c.strr fits the body because the same model gives the
         // same strings in the same order.
         std::vector<uint8_t> body = W::lgcy(0, W::body(small_model(), strings));
         body.resize(body.size() - 4);
         // The chunk's size is taken from the shortened body, so the framing itself is right. EPRP
         // must follow, so that the four missing bytes can still be read from the file, only not
         // from this chunk.
         return W::riff(v, {c.obct, c.strr, W::chunk(sound::kLgcyId, body), c.eprp});
       }},
      {"a reader past the file", 22, [&] {
         tools::StringTable strings;
         std::vector<uint8_t> body = W::lgcy(0, W::body(small_model(), strings));
         // The same cut as in the row above, but LGCY is now the last chunk: the missing bytes lie
         // past the end of the file, which turns 19 into 22.
         body.resize(body.size() - 4);
         return W::riff(v, {c.obct, c.strr, W::chunk(sound::kLgcyId, body)});
       }},
      {"a memory-size tag with the top bit", 19, [&] {
         // Only the tag is wrong here. A tag such as 40 loads, as MemorySizeTableTags shows, so
         // the top bit is a fault of its own.
         return W::riff(v, {W::chunk(sound::kObctId, W::obct({{0x80000000u, 1}})), c.strr, c.lgcy});
       }},
      {"bytes left in a leaf chunk", 33, [&] {
         std::vector<uint8_t> obct = W::obct({});
         // The eight extra bytes count in the chunk's size, so the framing holds and the reader
         // stops short of the chunk's end. Reading too little is 33, reading too much 19 or 22.
         obct.resize(obct.size() + 8);
         return W::riff(v, {W::chunk(sound::kObctId, obct), c.strr, c.lgcy});
       }},
      {"flat version below 0x00070000", 82, [&] {
         EventProjectModel m = small_model();
         // A flat file below its version range answers 82, the same as one above it, whereas a
         // chunked file below its range answers 19.
         m.version = 0x00060000;
         return W::write_flat(m);
       }},
      {"flat version above 0x00450000", 82, [&] {
         EventProjectModel m = small_model();
         m.version = 0x00460000;
         return W::write_flat(m);
       }},
  };
  // Every row runs even if one fails, and what names the row in the message.
  for (const Row& row : rows) EXPECT_EQ(load(row.image()), row.expected) << row.what;
}

TEST(ProjectLoad, ABodyBeforeTheFirstChunkedVersionOrANewOneLoads) {
  // The first and last are the ends of the chunked range; the failure rows refuse their neighbours
  // 0x0040FFFF and 0x00450001.
  for (uint32_t version : {0x00410000u, 0x00440000u, 0x00450000u}) {
    EventProjectModel m = small_model();
    m.version = version;
    EXPECT_EQ(load(W::write(m)), mw::kOk) << std::hex << version;
  }
  EventProjectModel flat = small_model();
  EXPECT_EQ(load(W::write_flat(flat)), mw::kOk) << "flat";
}

TEST(ProjectLoad, NotInitialisedAnswers31) {
  kiln::cvar::SetFlag("sound_null_sink", "true");
  mw::EventSystemHandle h;
  // The system is created but event_system_init is left out on purpose, so both ways of loading
  // below must refuse.
  ASSERT_EQ(mw::event_system_create(&h), mw::kOk);
  sound_formats_register();
  const std::vector<uint8_t> image = W::write(small_model());
  mw::LoadOptions o;
  // An option field counts only if size reaches past it, so size is set for image_length to be
  // seen. The image itself travels in the argument that otherwise holds a file name.
  o.size = sizeof(o);
  o.image_length = uint32_t(image.size());
  mw::ProjectHandle p;
  EXPECT_EQ(mw::event_system_load_project(h, reinterpret_cast<const char*>(image.data()), &o, &p),
            mw::kErrNotInitialised);
  mw::SoundProject* raw = nullptr;
  // The format's own loader gives the same answer when called directly, and does so without
  // options and with a name that leads to no project.
  EXPECT_EQ(event_project_load(mw::event_system_get(h), "x", nullptr, &raw), mw::kErrNotInitialised);
  EXPECT_EQ(mw::event_system_release(h), mw::kOk);
}

TEST(ProjectLoad, ImagesUpToTheSizeLimitLoad) {
  std::vector<uint8_t> image = W::write(small_model());
  // The zeros lie behind the RIFF form, whose size field still covers the small model alone, so
  // they do not disturb the framing. One byte more is refused as a bad parameter, not as a bad
  // file.
  image.resize(mw::kMaxImageLength, 0);
  EXPECT_EQ(load(image), mw::kOk);
  image.push_back(0);
  EXPECT_EQ(load(image), mw::kErrInvalidParam);
}

TEST(ProjectLoad, LoadOptionsCountOnlyWhenTheirSizeReachesPastThem) {
  mw::LoadOptions o;
  // 50000 is the largest reserve accepted, so 50001 shows whether the field was looked at.
  o.instance_reserve = 50001;
  EXPECT_EQ(load(W::write(small_model()), o), mw::kErrInvalidParam);
  o.instance_reserve = 50000;
  EXPECT_EQ(load(W::write(small_model()), o), mw::kOk);
  mw::LoadOptions short_block;
  // With size equal to the field's own offset the block ends just before the field, which then
  // does not count whatever it holds. Four bytes more cover the whole uint32_t.
  short_block.size = offsetof(mw::LoadOptions, instance_reserve);
  short_block.instance_reserve = 50001;
  EXPECT_FALSE(SOUNDMW_LOAD_OPTION(&short_block, instance_reserve));
  short_block.size = offsetof(mw::LoadOptions, instance_reserve) + sizeof(uint32_t);
  EXPECT_TRUE(SOUNDMW_LOAD_OPTION(&short_block, instance_reserve));
}

TEST(ProjectLoad, EveryAllocationFailureAnswers43AndLeavesNothing) {
  kiln::cvar::SetFlag("sound_null_sink", "true");
  sound_formats_register();
  // The image and the registration are made once out here; the function below is the part that is
  // run again and again with failing allocations.
  const std::vector<uint8_t> image = W::write(small_model());
  test::for_each_allocation_failure([&] {
    mw::EventSystemHandle h;
    int r = mw::event_system_create(&h);
    // Without a system there is nothing to release, so this leaves early. Later failures go on to
    // the release below and still return their own code.
    if (r != mw::kOk) return r;
    r = mw::event_system_init(h, 128, 128, nullptr, 0);
    if (r == mw::kOk) {
      mw::LoadOptions o;
      o.size = sizeof(o);
      o.image_length = uint32_t(image.size());
      mw::ProjectHandle p;
      r = mw::event_system_load_project(h, reinterpret_cast<const char*>(image.data()), &o, &p);
    }
    // The project is not destroyed first, so after a successful load the release also has to take
    // down a system with a project in it.
    mw::event_system_release(h);
    return r;
  });
}

TEST(ProjectChunks, OddChunksArePaddedUnknownChunksSkippedAndChunksReadAgain) {
  const Chunks c(small_model());
  // Eight bytes of header and three of data make 11, so one pad byte follows. It is not part of
  // the chunk's size, and a reader that did not step over it would look for STRR one byte too
  // early.
  const std::vector<uint8_t> odd = W::chunk("XTRA", {1, 2, 3});
  ASSERT_EQ(odd.size(), 8u + 4u);  // with its pad byte
  EventProjectModel m = small_model();
  m.languages = {"xx"};
  const std::vector<uint8_t> second_lang = W::chunk(sound::kLangId, W::lang({"en", "fr"}, 7));
  test::SoundSystem s;
  mw::SoundProject* p = nullptr;
  // XTRA stands between two chunks the load needs, so skipping it by the wrong length would fail
  // the load. Of the two LANG chunks the later one's languages and trailing value are kept.
  ASSERT_EQ(s.load_raw(W::riff(sound::kNewestVersion, {c.obct, odd, c.strr, c.lgcy, c.lang, second_lang}), &p), mw::kOk);
  EXPECT_EQ(p->lang_count, 2u);
  EXPECT_STREQ(p->lang_texts[1], "fr");
  EXPECT_EQ(p->lang_trailing, 7u);
  mw::sound_project_destroy(p);
}

TEST(ProjectChunks, MemorySizeTableTags) {
  const Chunks c(small_model());
  test::SoundSystem s;
  mw::SoundProject* p = nullptr;
  // Each pair is a tag and a size. Tag 40 only has to leave the load working; tag 19 comes twice,
  // so 64 is replaced by 128, which also reaches the project's memory counts as kind 1.
  const auto obct = W::chunk(sound::kObctId, W::obct({{40, 5}, {32, 6}, {19, 64}, {19, 128}}));
  ASSERT_EQ(s.load_raw(W::riff(sound::kNewestVersion, {obct, c.strr, c.lgcy}), &p), mw::kOk);
  EXPECT_EQ(p->memory_sizes[32], 6u);
  EXPECT_EQ(p->memory_sizes[19], 128u);  // a later pair overwrites
  EXPECT_EQ(p->memory->counts.kinds[1].count, 128u);
  // The next load uses the same system and the same project name, which would answer
  // kErrDuplicateProject if this project were still there.
  mw::sound_project_destroy(p);
  ASSERT_EQ(s.load_raw(W::riff(sound::kNewestVersion, {W::chunk(sound::kObctId, W::obct({})), c.strr, c.lgcy}), &p),
            mw::kOk);
  for (uint32_t v : p->memory_sizes) EXPECT_EQ(v, 0u);
  mw::sound_project_destroy(p);
}

TEST(ProjectChunks, StringTableFaultsAnswer19) {
  const Chunks c(small_model());
  // The count asks for three offsets, 12 bytes, but only one of 4 bytes follows.
  ByteWriter past;
  past.u32le(3);
  past.u32le(0);
  ByteWriter outside;
  // One string at offset 5, while the text "ab" with its zero has only the offsets 0 to 2.
  outside.u32le(1);
  outside.u32le(5);
  outside.text("ab");
  outside.u8(0);
  // The offset is good, but the chunk ends before the text's zero byte, so reading the string
  // would run on past the chunk.
  ByteWriter open_end;
  open_end.u32le(1);
  open_end.u32le(0);
  open_end.text("ab");
  const std::vector<std::pair<const char*, std::vector<uint8_t>>> rows = {
      {"shorter than its count", raw_chunk(sound::kStrrId, 2, {1, 0})},
      {"offsets past the chunk", W::chunk(sound::kStrrId, past.bytes())},
      {"an offset outside the text", W::chunk(sound::kStrrId, outside.bytes())},
      {"a last text without its end", W::chunk(sound::kStrrId, open_end.bytes())},
  };
  for (const auto& [what, strr] : rows) {
    std::vector<uint8_t> chunk = strr;
    if (chunk.size() & 1) chunk.push_back(0);
    // STRR is last here, and yet its faults answer 19 and not the 22 of a cut-off body: the table
    // is judged against its own chunk.
    EXPECT_EQ(load(W::riff(sound::kNewestVersion, {c.obct, c.lgcy, chunk})), mw::kErrFileBad) << what;
  }
  ByteWriter three;
  three.u32le(3);
  for (uint32_t at : {0u, 2u, 4u}) three.u32le(at);
  // The length is given because the text has zero bytes inside; without it the string would end
  // after "a". The offsets 0, 2 and 4 above point at the three letters.
  three.text(std::string("a\0b\0c\0", 6));
  test::SoundSystem s;
  mw::SoundProject* p = nullptr;
  ASSERT_EQ(s.load_raw(W::riff(sound::kNewestVersion, {c.obct, c.lgcy, W::chunk(sound::kStrrId, three.bytes())}), &p),
            mw::kOk);
  // The count and three offsets take 16 of the 22 bytes, which leaves 6 bytes of text.
  EXPECT_EQ(p->string_text_size, three.size() - 16);
  EXPECT_STREQ(mw::project_string(p, 2), "c");
  // Indices start at 0, so 3 is the first one past three strings and answers null instead of
  // reading on.
  EXPECT_EQ(mw::project_string(p, 3), nullptr);
  mw::sound_project_destroy(p);
}

TEST(ProjectChunks, LanguageTableBoundsAndTheFirst32Texts) {
  const Chunks c(small_model());
  std::vector<std::string> names;
  // Two more than the 32 texts that are kept. The count still says 34, and the trailing 99 is
  // found only if the last two texts are stepped over by their lengths.
  for (int i = 0; i < 34; ++i) names.push_back("l" + std::to_string(i));
  test::SoundSystem s;
  mw::SoundProject* p = nullptr;
  ASSERT_EQ(s.load_raw(W::riff(sound::kNewestVersion, {c.obct, c.strr, c.lgcy, W::chunk(sound::kLangId, W::lang(names, 99))}), &p),
            mw::kOk);
  EXPECT_EQ(p->lang_count, 34u);
  EXPECT_STREQ(p->lang_texts[31], "l31");
  EXPECT_EQ(p->lang_trailing, 99u);
  mw::sound_project_destroy(p);

  // Each text has its length in front. The first is good; the second claims 50 bytes where one is
  // left.
  ByteWriter past;
  past.u32le(2);
  past.u32le(3);
  past.text(std::string("ab\0", 3));
  past.u32le(50);
  past.text("x");
  // The length of 2 matches the data, but the text has no zero byte within it.
  ByteWriter unterminated;
  unterminated.u32le(1);
  unterminated.u32le(2);
  unterminated.text("ab");
  unterminated.u32le(0);
  // The text is whole, but the value that must follow the last language is not there.
  ByteWriter no_trailing;
  no_trailing.u32le(1);
  no_trailing.u32le(2);
  no_trailing.text(std::string("a\0", 2));
  for (const auto& body : {past.bytes(), unterminated.bytes(), no_trailing.bytes()}) {
    EXPECT_EQ(load(W::riff(sound::kNewestVersion, {c.obct, c.strr, c.lgcy, W::chunk(sound::kLangId, body)})),
              mw::kErrFileBad);
  }
}

TEST(ProjectChunks, PropertyRecords) {
  EventProjectModel m = small_model();
  for (uint32_t i = 0; i < 12; ++i) m.properties.push_back({i, i * 2, i * 3});
  test::SoundSystem s;
  mw::SoundProject* p = nullptr;
  ASSERT_EQ(s.load_raw(W::write(m), &p), mw::kOk);
  // The pool is sized for exactly the records in the file, in a single block, so it is full after
  // the load.
  EXPECT_EQ(p->property_entries.used, 12);
  EXPECT_EQ(p->property_entries.capacity, 12);
  EXPECT_EQ(p->property_entries.blocks.count, 1u);
  mw::PoolEntry* e = nullptr;
  ASSERT_EQ(mw::entry_pool_take(&p->property_entries, &e, nullptr), mw::kOk);
  // Taking one entry from the full pool adds a block of 10, and 12 becomes 22.
  EXPECT_EQ(p->property_entries.capacity, 22);  // a thirteenth grows by 10
  mw::sound_project_destroy(p);
  m.properties.clear();
  ASSERT_EQ(s.load_raw(W::write(m), &p), mw::kOk);
  EXPECT_EQ(p->property_entries.capacity, 0);
  mw::sound_project_destroy(p);
}

// ----- the body

int load_changed(std::function<void(EventProjectModel&)> change, uint32_t system_options = 0) {
  // Each call starts from a fresh model, so one case's change never carries over to the next.
  EventProjectModel m = small_model();
  change(m);
  return load(W::write(m), {}, system_options);
}

TEST(ProjectBody, FaultsOfTheRecordsAnswer19) {
  // The small model has one property block, one set and one event, so index 1 is already the first
  // one past the blocks and the sets.
  const std::vector<std::pair<const char*, std::function<void(EventProjectModel&)>>> rows = {
      {"a set's property block past the table", [](EventProjectModel& m) { m.sets[0].properties = 1; }},
      {"a placement's set past the sets", [](EventProjectModel& m) { m.groups[0].events[0].layers[0].placements[0].variant_set = 1; }},
      {"a controlling parameter the event lacks", [](EventProjectModel& m) { m.groups[0].events[0].layers[0].parameter = 0; }},
      {"an envelope its own parent", [](EventProjectModel& m) {
         m.groups[0].events[0].layers[0].envelopes = {tools::EpEnvelope{}, tools::EpEnvelope{}};
         m.groups[0].events[0].layers[0].envelopes[1].parent = 1;
       }},
      {"two envelopes each the other's parent", [](EventProjectModel& m) {
         // Neither envelope is its own parent, so a check of each one alone would pass; following
         // the parents would go 0, 1, 0, 1 without end.
         m.groups[0].events[0].layers[0].envelopes = {tools::EpEnvelope{}, tools::EpEnvelope{}};
         m.groups[0].events[0].layers[0].envelopes[0].parent = 1;
         m.groups[0].events[0].layers[0].envelopes[1].parent = 0;
       }},
      {"an envelope's parent past the layer's envelopes", [](EventProjectModel& m) {
         m.groups[0].events[0].layers[0].envelopes = {tools::EpEnvelope{}, tools::EpEnvelope{}};
         // Two envelopes have the indices 0 and 1, so 2 is the first that does not exist.
         m.groups[0].events[0].layers[0].envelopes[0].parent = 2;
       }},
      {"a wave name over 512 bytes", [](EventProjectModel& m) { m.sets[0].variants[0].file_name = std::string(512, 'w'); }},
      {"a category name of 4096 bytes", [](EventProjectModel& m) { m.groups[0].events[0].categories = {std::string(4095, 'c')}; }},
      {"more platform values than a bank keeps", [](EventProjectModel& m) { m.bank_value_count = 33; }},
      {"a name arena over its limit", [](EventProjectModel& m) { m.arena_size = sound::kMaxNameArenaBytes + 1; }},
      {"a name arena of almost 4 GiB", [](EventProjectModel& m) { m.arena_size = 0xFE000010u; }},
  };
  for (const auto& [what, change] : rows) EXPECT_EQ(load_changed(change), mw::kErrFileBad) << what;
  EventProjectModel flat = small_model();
  // The flat layout has no LGCY chunk to carry the size, so its way to the limit is tried
  // separately from the row above.
  flat.arena_size = 0xFE000010u;
  EXPECT_EQ(load(W::write_flat(flat)), mw::kErrFileBad) << "a flat file's name arena of almost 4 GiB";
  // Texts end in their zero byte.
  EventProjectModel named = small_model();
  // The odd name makes its bytes easy to find in the finished image.
  named.banks.push_back(tools::EpBank{0, 0, {}, "zz!"});
  std::vector<uint8_t> image = W::write(named);
  const std::string marker("zz!\0", 4);
  auto at = std::search(image.begin(), image.end(), marker.begin(), marker.end());
  ASSERT_NE(at, image.end());
  // This is the zero byte that ended the name. Replacing it leaves all lengths and chunk sizes as
  // they were, so the missing end is the only fault.
  at[3] = 'x';
  EXPECT_EQ(load(image), mw::kErrFileBad) << "a text without its end";
  // The bounds themselves load.
  EXPECT_EQ(load_changed([](EventProjectModel& m) { m.arena_size = sound::kMaxNameArenaBytes; }), mw::kOk);
  // The limits count the zero byte: 511 letters make 512 bytes and load, while the 512 letters of
  // the row above make 513.
  EXPECT_EQ(load_changed([](EventProjectModel& m) { m.sets[0].variants[0].file_name = std::string(511, 'w'); }), mw::kOk);
  EXPECT_EQ(load_changed([](EventProjectModel& m) {
              // The long category has to exist under the root, or the event's reference to it
              // would answer kErrNotFound. Its 4094 letters and a zero make 4095 bytes, one under
              // the refused 4096.
              m.root.children.push_back(EpCategory(std::string(4094, 'c')));
              m.groups[0].events[0].categories = {std::string(4094, 'c')};
            }),
            mw::kOk);
  EXPECT_EQ(load_changed([](EventProjectModel& m) {
              m.groups[0].events[0].layers[0].envelopes = {tools::EpEnvelope{}, tools::EpEnvelope{}};
              m.groups[0].events[0].layers[0].envelopes[1].parent = 0;
            }),
            mw::kOk);
  // A parent may come later in the layer.
  EXPECT_EQ(load_changed([](EventProjectModel& m) {
              m.groups[0].events[0].layers[0].envelopes = {tools::EpEnvelope{}, tools::EpEnvelope{}};
              // Together with the case before, this shows that the order of envelopes does not
              // matter, only that the parent exists and no circle forms.
              m.groups[0].events[0].layers[0].envelopes[0].parent = 1;
            }),
            mw::kOk);
  // A category that is well formed but not in the project is told apart from a bad file.
  EXPECT_EQ(load_changed([](EventProjectModel& m) { m.groups[0].events[0].categories = {"nowhere"}; }), mw::kErrNotFound);
}

TEST(ProjectBody, ADuplicateNameAnswers92AndTheEventLimit43) {
  test::SoundSystem s;
  mw::SoundProject* a = nullptr;
  mw::SoundProject* b = nullptr;
  ASSERT_EQ(s.load_raw(W::write(small_model()), &a), mw::kOk);
  // The first project is still loaded, and an exact match of the names is enough for the refusal.
  EXPECT_EQ(s.load_raw(W::write(small_model()), &b), mw::kErrDuplicateProject);
  EventProjectModel other = small_model();
  other.name = "SMALL";
  ASSERT_EQ(s.load_raw(W::write(other), &b), mw::kOk);  // names differ in case only
  mw::sound_project_destroy(b);

  EventProjectModel many = small_model();
  many.name = "many";
  // The small model's own event and these 191 make 192.
  for (int i = 0; i < 191; ++i) many.groups[0].events.push_back(tools::sample_event("e" + std::to_string(i), 0, "game"));
  // The counter is set by hand to spare loading thousands of events. 8000 + 192 = 8192 is refused
  // and 8000 + 191 = 8191 loads, so the total has to stay below 8192.
  s.system->total_events = 8000;
  EXPECT_EQ(s.load_raw(W::write(many), &b), mw::kErrMemory);  // 192 events
  many.groups[0].events.pop_back();
  ASSERT_EQ(s.load_raw(W::write(many), &b), mw::kOk);
  // The total is exact, so the refused load before it left none of its events in the count.
  EXPECT_EQ(s.system->total_events, 8000u + 191);
  mw::sound_project_destroy(b);
  mw::sound_project_destroy(a);
}

TEST(ProjectBody, CategoriesOfProjectsMergeByName) {
  test::SoundSystem s;
  EventProjectModel first = small_model();
  first.root.children[0].volume = 0.5f;
  first.root.children[0].children.push_back(EpCategory("shots"));
  EventProjectModel second = small_model();
  second.name = "second";
  // Categories match without regard to case, unlike the project names in the test above, so "GAME"
  // joins the "game" of the first project and adds its child there.
  second.root.children[0].name = "GAME";
  second.root.children[0].volume = 0.25f;
  second.root.children[0].steal_mode = 3;
  second.root.children[0].children.push_back(EpCategory("voices"));
  mw::SoundProject* a = nullptr;
  mw::SoundProject* b = nullptr;
  ASSERT_EQ(s.load_raw(W::write(first), &a), mw::kOk);
  ASSERT_EQ(s.load_raw(W::write(second), &b), mw::kOk);
  int32_t count = 0;
  ASSERT_EQ(category_get_category_count(s.system->root_category, &count), mw::kOk);
  EXPECT_EQ(count, 1);
  mw::SoundCategory* game = nullptr;
  ASSERT_EQ(category_get_category(s.system->root_category, "game", &game), mw::kOk);
  EXPECT_EQ(game->volume, 0.5f);  // no override: the first project's level stays
  mw::SoundCategory* voices = nullptr;
  EXPECT_EQ(category_get_category(s.system->root_category, "Game/voices", &voices), mw::kOk);
  // Both children hang under the one merged category, whichever project brought them.
  EXPECT_EQ(category_get_category(s.system->root_category, "game/shots", &voices), mw::kOk);
  // The first project still uses the merged category, so the game pointer stays good for the check
  // after the third load.
  mw::sound_project_destroy(b);

  EventProjectModel third = second;
  third.name = "third";
  mw::LoadOptions o;
  // With the override set, a later project's values replace those of the category it joins: 0.5
  // becomes 0.25.
  o.category_override = 1;
  ASSERT_EQ(s.load_raw(W::write(third), &b, o), mw::kOk);
  EXPECT_EQ(game->volume, 0.25f);
  mw::sound_project_destroy(b);
  mw::sound_project_destroy(a);
}

TEST(ProjectBody, VariantSetsKeepTheirShareAndOrderTables) {
  EventProjectModel m = small_model();
  // Three blocks, so that the sets can differ in play mode: 1 gets mode 5, 2 gets mode 4, and 0
  // carries a range whose low end lies above its high end.
  m.blocks = {tools::EpPropertyBlock{}, tools::EpPropertyBlock{}, tools::EpPropertyBlock{}};
  m.blocks[1].play_mode = 5;
  m.blocks[2].play_mode = 4;
  m.blocks[0].range_low = 9;
  m.blocks[0].range_high = -3;
  m.sets.clear();
  const auto set = [](uint32_t block, int n) {
    tools::EpVariantSet s{"s" + std::to_string(block) + "_" + std::to_string(n), block, {}};
    // The running number goes into the field that loads as word_b, so a kept variant can be told
    // by its place in the file.
    for (int i = 0; i < n; ++i) s.variants.push_back(tools::EpVariant{0, 100, "w", 0, uint32_t(i), 0});
    return s;
  };
  m.sets = {set(0, 10), set(1, 3), set(2, 3), set(1, 1)};
  test::SoundSystem s;
  mw::SoundProject* p = nullptr;
  mw::LoadOptions quarter;
  quarter.entry_fraction = 0.25f;
  ASSERT_EQ(s.load_raw(W::write(m), &p, quarter), mw::kOk);
  // The kept variants are the first ones of the file, as word_b of the third, 2, shows.
  EXPECT_EQ(p->variant_sets[0].kept, 3u);  // trunc(2.5 + 0.5)
  EXPECT_EQ(p->variant_sets[0].variants[2].word_b, 2u);
  // 3 * 0.25 + 0.5 = 1.25, which is cut to 1.
  EXPECT_EQ(p->variant_sets[1].kept, 1u);
  // The file's low of 9 and high of -3 both load as 0.
  EXPECT_EQ(p->property_blocks[0].range_high, 0);
  EXPECT_EQ(p->property_blocks[0].range_low, 0);
  mw::sound_project_destroy(p);
  // 0 does not mean that no variants are kept: like 1, it keeps them all.
  for (float f : {0.0f, 1.0f}) {
    mw::LoadOptions whole;
    whole.entry_fraction = f;
    ASSERT_EQ(s.load_raw(W::write(m), &p, whole), mw::kOk);
    EXPECT_EQ(p->variant_sets[0].kept, 10u) << f;
    ASSERT_NE(p->variant_sets[1].order_table, nullptr);
    // The table starts out in file order, each entry holding its own index. Only the set with play
    // mode 5 and more than one variant has a table here.
    EXPECT_EQ(p->variant_sets[1].order_table[2], 2u);
    EXPECT_EQ(p->variant_sets[2].order_table, nullptr);  // play mode 4
    EXPECT_EQ(p->variant_sets[3].order_table, nullptr);  // one variant
    mw::sound_project_destroy(p);
  }
}

TEST(ProjectBody, EventRecords) {
  EventProjectModel m = small_model();
  EpEvent& e = m.groups[0].events[0];
  e.instance_limit = 0;
  e.mode_3d = 5;
  // The p values are kept as raw 32-bit words, so a real number goes in by its bits and is
  // compared the same way after the load.
  e.p[14] = std::bit_cast<uint32_t>(1000.0f);
  e.parameters.push_back(tools::EpParameter("p"));
  e.parameters[0].stops = {-0.5f, 0.5f, 1.5f};
  e.layers[0].placements = {tools::EpPlacement{}, tools::EpPlacement{}, tools::EpPlacement{}};
  e.layers[0].placements[0].play_flags = 3;
  e.layers[0].placements[1].play_flags = 1;
  EpEvent big = e;
  big.name = "big";
  big.instance_limit = 500;
  big.mode_3d = 7;
  // This push may move the events, so the reference e must not be used after it. That is also why
  // big was copied and changed before.
  m.groups[0].events.push_back(big);
  test::SoundSystem s;
  mw::SoundProject* p = nullptr;
  ASSERT_EQ(s.load_raw(W::write(m), &p), mw::kOk);
  const mw::Event* a = p->event_table[0];
  const mw::Event* b = p->event_table[1];
  EXPECT_EQ(a->instance_limit, 1u);
  // The limit is held between 1 and 127: 0 came out as 1 and 500 as 127.
  EXPECT_EQ(b->instance_limit, 127u);
  // The 3D modes arrive as single bits: 5 sets 0x800000 and 7 sets 0x100.
  EXPECT_TRUE(a->flags & 0x800000);
  EXPECT_TRUE(b->flags & 0x100);
  EXPECT_EQ(std::bit_cast<float>(a->p[14]), sound::kMaxP14);
  const mw::EventParameterDef* d = a->body->parameters.head;
  ASSERT_EQ(d->stop_count, 3u);
  // Stops are held between 0 and 1, so -0.5 becomes 0 and 1.5 becomes 1, while 0.5 stays.
  EXPECT_EQ(d->stop_points[0], 0.0f);
  EXPECT_EQ(d->stop_points[1], 0.5f);
  EXPECT_EQ(d->stop_points[2], 1.0f);
  const mw::SoundPlacement* pl = a->body->layers.head->placements.head;
  // The file's play flags are translated, not copied: 3 becomes 0x10, 1 becomes 0x04, and the
  // untouched third placement gets 0x02.
  EXPECT_EQ(pl->flags, 0x10u);
  EXPECT_EQ(pl->link.next->flags, 0x04u);
  EXPECT_EQ(pl->link.next->link.next->flags, 0x02u);
  EXPECT_EQ(a->category->events.count, 2u);
  EXPECT_NE(a->id, b->id);
  mw::sound_project_destroy(p);
}

// ----- round trip

EventProjectModel rich_model() {
  // Starts from the sample project and gives many optional parts values that differ from each
  // other, so a lost or swapped field changes the bytes of the round trip.
  EventProjectModel m = tools::sample_project();
  m.name = "rich";
  // Each bank is given as many values as this count says, two.
  m.bank_value_count = 2;
  m.banks[0].values = {tools::EpPlatformValue{{1, 2, 3, 4, 5, 6, 7, 8}, 9}, tools::EpPlatformValue{{}, 10}};
  m.banks[1].values = {tools::EpPlatformValue{}, tools::EpPlatformValue{{8}, 11}};
  m.banks[1].mode = 4;
  m.properties = {{1, 2, 3}, {4, 5, 6}};
  m.languages = {"en", "fr", "de"};
  m.language_trailing = 77;
  m.root.children[0].playback_limit = 4;
  m.root.children[0].steal_mode = 2;
  m.blocks[0].play_mode = 7;
  m.blocks[0].real3 = 0.5f;
  m.blocks[0].short3 = 9;
  EpGroup& g = m.groups[0];
  // The number after the name picks the value that counts: 0 the integer -4, 2 the text, 3 none.
  // Type 1, a real number, is on the nested event below.
  g.user_properties = {tools::EpUserProperty{"i", 0, -4, 0.0f, ""}, tools::EpUserProperty{"t", 2, 0, 0.0f, "text"},
                       tools::EpUserProperty{"none", 3, 0, 0.0f, ""}};
  EpGroup sub("sub");
  EpEvent e = tools::sample_event("nested", 1, kFadeCategoryB);
  e.parameters = {tools::EpParameter("x"), tools::EpParameter("y")};
  e.parameters[1].stops = {0.25f};
  // Index 1 is the second parameter, "y", so a reader that took the first one would be noticed.
  e.layers[0].parameter = 1;
  e.layers[0].l1 = 3;
  e.layers[0].envelopes.resize(2);
  e.layers[0].envelopes[0].target = "volume";
  e.layers[0].envelopes[0].points = {0, 1};
  e.layers[0].envelopes[1].parent = 0;
  e.layers[0].envelopes[1].value5 = 0x10;
  e.layers[0].placements[0].g = 1;
  e.layers[0].placements[0].h = 2;
  e.layers[0].placements[0].play_flags = 0x201;
  e.user_properties = {tools::EpUserProperty{"r", 1, 0, 2.5f, ""}};
  e.p10 = 1;
  e.p10b = 5;
  e.s1 = 7;
  // push_back copies, so the event has to be finished before it goes into the subgroup, and the
  // subgroup before it goes into the group.
  sub.events.push_back(e);
  g.subgroups.push_back(sub);
  return m;
}

TEST(ProjectRoundTrip, WhatTheWriterWritesReadsBackAndWritesTheSameBytes) {
  for (const EventProjectModel& m : {tools::sample_project(), rich_model(), tools::sample_music_project()}) {
    const std::vector<uint8_t> bytes = W::write(m);
    // The sample names of the music's segments are read with option bit 0.
    test::SoundSystem s(mw::kOptionKeepFileNames | mw::kOptionFindBankByName);
    mw::SoundProject* p = nullptr;
    ASSERT_EQ(s.load_raw(bytes, &p), mw::kOk) << m.name;
    // Bytes are compared instead of fields, so everything the writer puts down is covered at once.
    // The model is read from the project, which therefore has to live until after this line.
    EXPECT_EQ(W::write(test::project_model(p)), bytes) << m.name;
    mw::sound_project_destroy(p);
  }
}

// Older bodies name what newer ones index, keep names as texts and lack
// the fields added since.
EventProjectModel old_model(uint32_t version) {
  EventProjectModel m = rich_model();
  m.version = version;
  m.blocks[0].play_mode = 3;  // one the old numbering has
  EpEvent& e = m.groups[0].subgroups[0].events[0];
  // The names are longer than one byte because older layouts take a one-byte parameter name to
  // mean no parameter. The layer's index 1 now means "depth".
  e.parameters = {tools::EpParameter("speed"), tools::EpParameter("depth")};
  e.layers[0].envelopes[0].target = "cutoff";  // not one kept as a flag
  return m;
}

// The reference points into the model's own vectors, so it holds only while the model lives and
// its groups and events are not added to or removed.
EpEvent& nested(EventProjectModel& m) { return m.groups[0].subgroups[0].events[0]; }

TEST(ProjectRoundTrip, OlderFlatBodiesReadBackAndWriteTheSameBytes) {
  for (uint32_t version : {0x00400000u, 0x00330000u, 0x00260000u, 0x001C0000u, 0x00120000u, 0x000C0000u,
                           0x00070000u}) {
    const std::vector<uint8_t> bytes = W::write_flat(old_model(version));
    test::SoundSystem s(mw::kOptionKeepFileNames);
    mw::SoundProject* p = nullptr;
    ASSERT_EQ(s.load_raw(bytes, &p), mw::kOk) << std::hex << version;
    EventProjectModel back = test::project_model(p);
    // The model read back has to carry the version too, as it decides the layout that is written
    // here.
    EXPECT_EQ(W::write_flat(back), bytes) << std::hex << version;
    // What older files link by name is linked.
    EpEvent& e = nested(back);
    EXPECT_EQ(e.name, "nested");
    EXPECT_EQ(back.groups[0].subgroups[0].name, "sub");
    // The file held the parameter's name; the loader has found it again as the second of the
    // event's parameters.
    EXPECT_EQ(e.layers[0].parameter, 1) << std::hex << version;
    EXPECT_EQ(e.layers[0].envelopes[1].parent, 0);
    EventProjectModel written = old_model(version);
    EXPECT_EQ(e.layers[0].placements[0].variant_set, nested(written).layers[0].placements[0].variant_set);
    EXPECT_EQ(back.sets[4].variants[0].a, 1u);  // the music bank, found by its name
    // Mode 3 exists in the old numbering as well, and comes back as the same mode.
    EXPECT_EQ(back.blocks[0].play_mode, 3u);
    mw::sound_project_destroy(p);
  }
}

// change edits an old_model() before it is written; check looks at the loaded project and may be
// null where the result code says enough.
struct OldRow {
  const char* what;
  uint32_t version;
  std::function<void(EventProjectModel&)> change;
  int expected;
  std::function<void(const mw::SoundProject*)> check;
};

TEST(ProjectBody, OlderLayoutEdges) {
  // Follows the path to the event that nested() changes in the model, so a row's check sees the
  // same envelope as its change.
  const auto first_envelope = [](const mw::SoundProject* p) {
    return p->group_list.head->subgroup_list.head->events.head->body->layers.head->envelopes.head;
  };
  const OldRow rows[] = {
      {"a bank name of another case", 0x00300000, [](EventProjectModel& m) { m.banks[1].name = "VANTOR_MUSIC"; }, mw::kOk,
       nullptr},
      {"a bank name the project lacks", 0x00300000,
       [](EventProjectModel& m) {
         // No bank has index 9. A set's missing bank answers 37, while a placement's missing set
         // answers 19 in the next row.
         m.sets[4].variants[0].a = 9;  // written as an empty name
       },
       37, nullptr},
      {"a placement naming no set", 0x00260000, [](EventProjectModel& m) { nested(m).layers[0].placements[0].variant_set = 99; },
       19, nullptr},
      {"a one-byte parameter name means none", 0x00260000,
       [](EventProjectModel& m) { nested(m).parameters[1].name = "y"; }, mw::kOk,
       [](const mw::SoundProject* p) {
         // The layer is tied to the parameter with index 1, the one renamed to "y". The load
         // succeeds and the layer simply has no controlling parameter.
         EXPECT_EQ(p->group_list.head->subgroup_list.head->events.head->body->layers.head->parameter, nullptr);
       }},
      {"an old target name becomes its flag", 0x00260000,
       [](EventProjectModel& m) { nested(m).layers[0].envelopes[0].target = "amplitude"; }, mw::kOk,
       [&](const mw::SoundProject* p) {
         // The loader replaces the name "amplitude" with bit 0x08 and keeps no text, which is why
         // old_model() uses "cutoff" for its round trip.
         EXPECT_EQ(first_envelope(p)->target_name, nullptr);
         EXPECT_EQ(first_envelope(p)->flags & 0x08u, 0x08u);
       }},
      {"a kept target name", 0x00260000, [](EventProjectModel& m) { nested(m).layers[0].envelopes[0].target = "pitch"; },
       mw::kOk,
       [&](const mw::SoundProject* p) {
         // "pitch" ends the same way as "amplitude", with no text, but with bit 0x10.
         EXPECT_EQ(first_envelope(p)->target_name, nullptr);
         EXPECT_EQ(first_envelope(p)->flags & 0x10u, 0x10u);
       }},
      {"the music flag of the oldest files", 0x000C0000,
       [](EventProjectModel& m) { nested(m).mode_flags = 1; }, mw::kOk,
       [](const mw::SoundProject* p) {
         const mw::Event* e = p->group_list.head->subgroup_list.head->events.head;
         ASSERT_NE(e->category, nullptr);
         // The flag decides the category: the event lands in the system's music category,
         // whichever category the model gave it.
         EXPECT_EQ(e->category, p->event_system->music_category);
       }},
  };
  for (const OldRow& row : rows) {
    EventProjectModel m = old_model(row.version);
    row.change(m);
    test::SoundSystem s(mw::kOptionKeepFileNames);
    mw::SoundProject* p = nullptr;
    EXPECT_EQ(s.load_raw(W::write_flat(m), &p), row.expected) << row.what;
    // The check follows pointers inside the project, so it has to run before the project is
    // destroyed.
    if (p && row.expected == mw::kOk && row.check) row.check(p);
    if (row.expected == mw::kOk && p) mw::sound_project_destroy(p);
  }
}

TEST(ProjectBody, OlderBodiesTakeTheirNameFromTheFileOrDropNames) {
  // A body of this version does not bring a project name along, so the loader has to make one from
  // the path.
  EventProjectModel m = old_model(0x00180000);
  const std::vector<uint8_t> bytes = W::write_flat(m);
  test::TempDir dir;
  const struct {
    // The name is the last part of the path without its ending: "sounds/fx/menu.fev" gives "menu".
    // A dot at the very start does not begin an ending, so ".fev" stays whole.
    const char* file;
    const char* name;
  } rows[] = {{"sounds/fx/menu.fev", "menu"}, {".fev", ".fev"}, {"sounds/menu", "menu"}};
  for (const auto& row : rows) {
    dir.write(row.file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    test::sound_files_root(dir.path());
    test::SoundSystem s(mw::kOptionKeepFileNames, true);
    mw::SoundProject* p = nullptr;
    mw::LoadOptions options;
    options.size = sizeof(options);
    // Here the argument is a path below the folder set as the files' root, not an image in memory.
    ASSERT_EQ(event_project_load(s.system, row.file, &options, &p), mw::kOk) << row.file;
    EXPECT_STREQ(p->name, row.name);
    mw::sound_project_destroy(p);
  }
  // A memory image has no file name.
  test::SoundSystem s(mw::kOptionKeepFileNames | mw::kOptionDropNames);
  mw::SoundProject* p = nullptr;
  ASSERT_EQ(s.load_raw(bytes, &p), mw::kOk);
  EXPECT_STREQ(p->name, "");
  // With the drop option, groups and events load as usual but their name references lead to no
  // string.
  EXPECT_EQ(mw::project_string(p, p->group_list.head->name_ref), nullptr);
  EXPECT_EQ(mw::project_string(p, p->group_list.head->events.head->name_ref), nullptr);
  EXPECT_EQ(test::project_model(p).sets[0].name, m.sets[0].name);  // set names are kept
  mw::sound_project_destroy(p);
}

}  // namespace
}  // namespace vantor
