// Writes data files in the game's formats:
//   vantor_datatool sample <game data root>   the sample core data file, language text files and scripts
//   vantor_datatool corpus <fuzz corpus dir>  seed inputs for the readers' fuzz targets
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "data/records/player_record.h"
#include "data/records/save_scheduler.h"
#include "data/formats/schema.h"
#include "entities/definitions/constants.h"
#include "entities/definitions/definition_binary.h"
#include "entities/definitions/definition_load.h"
#include "frontend/constants.h"
#include "kiln/kernel/xnet_link.h"
#include "tools/flsk_writer.h"
#include "tools/payload_seeds.h"
#include "tools/sample_core.h"
#include "tools/sample_fields.h"
#include "tools/sample_patterns.h"
#include "tools/sample_files.h"
#include "tools/sample_scripts.h"
#include "tools/sample_texts.h"
#include "tools/ribbon_path_writer.h"
#include "tools/sample_document.h"
#include "tools/shape_definitions_writer.h"
#include "tools/sample_sound.h"
#include "tools/xtlo_writer.h"

namespace fs = std::filesystem;
using namespace vantor;

namespace {

// Declared ahead because the text overload below forwards to it; a vector does not convert to a
// string, so the call would not compile without this line.
bool save(const fs::path& path, const std::vector<uint8_t>& bytes);
// Copies by the string's length, not up to a NUL, so texts with NUL bytes inside (the command
// lines, the Lua header) reach the disk whole.
bool save(const fs::path& path, const std::string& text) {
  return save(path, std::vector<uint8_t>(text.begin(), text.end()));
}

// Writes one file and makes its folders as needed; an existing file of that name is replaced.
// Returns false when the open, the write or the close fails, and callers gather the results with
// &= so that one failure does not stop the files after it.
bool save(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::error_code ec;
  // The error_code form does not throw for a folder that cannot be made; such a failure shows at
  // the open just below, which reports it.
  fs::create_directories(path.parent_path(), ec);
  // Binary mode keeps the CRLF and lone LF line ends of the text seeds as they were built.
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return false;
  }
  // With an item size of 1 the return value counts bytes, so a short write compares unequal. An
  // empty vector gives 0 == 0 and leaves an empty file, which counts as success.
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // The close comes first in the expression so that it also runs after a short write. Buffered
  // bytes may reach the disk only here, so its result matters as much as that of fwrite.
  return std::fclose(f) == 0 && ok;
}

// Turns a schema into its file image. The schema stays the caller's; an empty vector means that
// the writer reported failure.
std::vector<uint8_t> xtsc_image(const Schema* s) {
  uint8_t* out = nullptr;
  uint32_t size = 0;
  if (!xtsc_write(s, &out, &size)) return {};
  std::vector<uint8_t> v(out, out + size);
  // The image comes back in an array that this function must free, with delete[]; the bytes are
  // copied to the vector first.
  delete[] out;
  return v;
}

// The fixture lives until the return, so its schema stays valid while the image is made. A fixture
// without a schema gives an empty image rather than passing null to the writer.
std::vector<uint8_t> sample_schema_image() {
  testing::TestSchema schema;
  return schema.schema ? xtsc_image(schema.schema) : std::vector<uint8_t>{};
}

// A descriptor in the text form of the bitmap-font format.
const char kSampleFontDescriptor[] =
    "info face=\"Sample\" size=32 bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 "
    "padding=1,2,3,4 spacing=1,1\r\n"
    "common lineHeight=36 base=29 scaleW=256 scaleH=256 pages=1 packed=0\r\n"
    "page id=0 file=\"sample_0.png\"\r\n"
    "chars count=2\r\n"
    "char id=65   x=10    y=20    width=18    height=22    xoffset=-1    yoffset=7     xadvance=17    page=0  chnl=15\r\n"
    "char id=86   x=30    y=20    width=19    height=22    xoffset=0     yoffset=7     xadvance=18    page=0  chnl=15\r\n"
    "kernings count=1\r\n"
    "kerning first=65  second=86  amount=-2";

// The numbers tie the two tables together: the names map "ab" to 7, "abc" to 9 and "b" to 3, and
// the entries use those numbers as keys, "Alpha" holding 3 and 7 and "beta" 9. The names are in
// text order, so their numbers are not ascending. Every payload carries its own closing 0 byte.
tools::XtloWriter sample_archive() {
  tools::XtloWriter w;
  w.names = {{"ab", 7}, {"abc", 9}, {"b", 3}};
  w.entries.push_back({"Alpha", {{3, {'t', 'h', 'r', 'e', 'e', 0}}, {7, {'s', 'e', 'v', 'e', 'n', 0}}}});
  w.entries.push_back({"beta", {{9, {'n', 'i', 'n', 'e', 0}}}});
  return w;
}

// Keeps what a save writes.
class CapturePlatform final : public SavePlatform {
 public:
  // Replaced, not appended to, on each write, so it holds the latest image.
  std::vector<uint8_t> written;
  // The span only views the scheduler's bytes, so they are copied before completion is reported.
  // Reporting from inside the call is what lets saved_record_image read the result right after its
  // flush, with no polling loop.
  void platform_save_write(std::span<const uint8_t> image, int32_t, SaveScheduler& s) override {
    written.assign(image.begin(), image.end());
    save_scheduler_save_done(s, 0);
  }
  // Hands over no bytes and leaves the image unread; it reports completion with 1, where the write
  // reports 0.
  void platform_save_read(int32_t, SaveScheduler& s) override { save_scheduler_load_done(s, 1); }
  // Each transfer completes inside its call.
  void poll() override {}
};

// A record as the save path writes it, after a little play.
std::vector<uint8_t> saved_record_image() {
  // Static, so its contents outlast the call; the slot reset below prepares slot 0 again for each
  // use.
  static PlayerRecordSet set;
  CapturePlatform platform;
  // The scheduler is shared state that outlives this function, so it is reset before use and again
  // afterwards, and its two pointers are set just for the time between.
  SaveScheduler& s = save_scheduler();
  s.reset_state();
  s.records = &set;
  s.platform = &platform;
  // A new player's record: nothing stored to keep.
  profile_slot_start_over(0);
  profile_slot_reset(set, 0);
  // Gives the record a value that can be recognised: 1250 is also what the "patch_credits" seed
  // writes.
  set.records[0].set_u32(rec::credits, 1250);
  // The value was written straight into the record, so the slot is marked as changed by hand. It
  // has to be set before the flush, which takes the record through the scheduler to the platform's
  // write.
  set.dirty[0] = 1;
  profile_slot_flush(set, 0);
  s.reset_state();
  // Both pointers must be cleared before the return: the platform is a local object, and the
  // scheduler would otherwise keep the address of a dead one.
  s.records = nullptr;
  s.platform = nullptr;
  return platform.written;
}

// Builds the record in memory without the scheduler. The checksum is stored last because it has to
// match the bytes already in place; a change to the record after it would leave it out of date.
std::vector<uint8_t> default_record_image() {
  PlayerRecord r;
  profile_default_image(r);
  profile_checksum_store(r);
  return {r.bytes.begin(), r.bytes.end()};
}

// A short input of the record target patches the default image: three bytes
// of offset (big-endian), three of value; an even length stores the checksum.
std::vector<uint8_t> record_patch(uint32_t offset, uint32_t value, bool checksum) {
  // Offset and value are cut to 24 bits, high byte first: the value 0x0004E2 becomes 00 04 E2.
  std::vector<uint8_t> v = {uint8_t(offset >> 16), uint8_t(offset >> 8), uint8_t(offset),
                            uint8_t(value >> 16), uint8_t(value >> 8), uint8_t(value)};
  // The six bytes above are an even length, which asks for the checksum. One more zero makes
  // seven, an odd length, and the patched record keeps its old checksum.
  if (!checksum) v.push_back(0);
  return v;
}

// The game's event project and its banks under the sound media path.
bool save_sample_sound(const fs::path& root) {
  // Everything but the project goes into this folder. The bank files take their names from the
  // shared constants plus the bank extension.
  const fs::path media = root / kSoundMediaPath;
  tools::PackedBankWriter music;
  // Encoding the music can fail, so it is done before the first write; on failure none of the
  // sound files is written.
  if (!tools::sample_music_bank(&music)) {
    std::fprintf(stderr, "cannot encode the sample music\n");
    return false;
  }
  // From here on &= evaluates its right side even when ok is already false, so the later banks are
  // still written after a failed one. A short-circuiting && would skip them.
  bool ok = save(root / kGameProjectPath, tools::EventProjectWriter::write(tools::sample_project()));
  ok &= save(media / (std::string(tools::kSfxBankName) + sound::kBankFileExtension), tools::sample_sfx_bank().write());
  ok &= save(media / (std::string(tools::kMusicBankName) + sound::kBankFileExtension), music.write());
  ok &= save(media / (std::string(tools::kTonesBankName) + sound::kBankFileExtension), tools::sample_tones_bank().write());
  ok &= save(media / (std::string(tools::kPauseBankName) + sound::kBankFileExtension), tools::sample_pause_bank().write());
  return ok;
}

// Writes seeds for the bank and project readers, one folder for each fuzz target. Variants are
// made by copying a sample and changing a field or two, so a seed differs from its base in a known
// place.
bool save_sound_seeds(const fs::path& dir) {
  bool ok = true;
  tools::Bank4Writer sfx = tools::sample_sfx_bank();
  ok &= save(dir / "headered_bank_open" / "sfx.vsb", sfx.write());
  ok &= save(dir / "headered_bank_open" / "sfx_big_endian.vsb", tools::sample_sfx_bank(true).write());
  // A copy, so that the flag does not carry over into the sync variant, which starts from the
  // plain bank again.
  tools::Bank4Writer basic = sfx;
  // With this flag the writer gives just the first entry a full header; the ones after it shrink
  // to two length words (8 bytes) plus their trailer.
  basic.flags |= sound::kBankFlagBasicHeaders;
  ok &= save(dir / "headered_bank_open" / "basic.vsb", basic.write());
  tools::Bank4Writer synced = sfx;
  // The mode bit and the block in the extension belong together. The block holds the tag, a count
  // of 2 and two named records of 260 bytes; the entry's header size grows with the extension when
  // header_size is left at 0.
  synced.entries[0].mode |= sound::kEntrySync;
  synced.entries[0].extension = tools::bank4_sync_block({{10, "start"}, {200, "end"}}, true);
  ok &= save(dir / "headered_bank_open" / "sync.vsb", synced.write());
  tools::Bank4Writer tones = tools::sample_tones_bank();
  ok &= save(dir / "headered_bank_open" / "tones_adpcm.vsb", tones.write());
  // Changes the bank that was saved just above, so this must stay after that save or both files
  // would carry the hash.
  tones.hash[0] = 1;  // shared through the header cache
  ok &= save(dir / "headered_bank_open" / "tones_shared.vsb", tones.write());
  // The packed banks seed both the open's target and the reads'.
  std::vector<std::pair<std::string, std::vector<uint8_t>>> packed;
  packed.emplace_back("pause_adpcm.vsb", tools::sample_pause_bank().write());
  tools::PackedBankWriter music;
  // When the encoder fails, the music seed is left out and the remaining packed banks are still
  // written.
  if (tools::sample_music_bank(&music)) {
    // Two segments: the second decodes with the set-up the first carries.
    music.records.resize(2);
    packed.emplace_back("music.vsb", music.write());
  }
  tools::PackedBankWriter pcm;
  // A bank made by hand, without an encoder: 64 samples over 128 data bytes, so two bytes a
  // sample.
  pcm.data_format = 2;
  tools::PackedRecord r;
  r.frequency_index = 5;
  r.length_samples = 64;
  r.data.assign(128, 0x10);
  r.name = "pcm";
  r.chunks.push_back(tools::PackedChunk{3, {0, 0, 0, 0, 32, 0, 0, 0}});
  // The same record twice, so the bank has two samples with equal names and equal data.
  pcm.records = {r, r};
  packed.emplace_back("pcm.vsb", pcm.write());
  for (const auto& [name, bytes] : packed) {
    ok &= save(dir / "packed_bank_open" / name, bytes);
    ok &= save(dir / "packed_bank_read" / name, bytes);
  }
  const tools::EventProjectModel project = tools::sample_project();
  // One model in both forms gives the project reader the same content along its chunked and its
  // flat path.
  ok &= save(dir / "project_load" / "sample.vev", tools::EventProjectWriter::write(project));
  ok &= save(dir / "project_load" / "sample_flat.vev", tools::EventProjectWriter::write_flat(project));
  // Older flat bodies: names as texts, links by name.
  for (uint32_t version : {0x00330000u, 0x000C0000u}) {
    // Only the version changes; the writer picks fields by it. 0x00330000 is below 0x00410000, so
    // names become texts. 0x000C0000 is also below 0x00270000 and 0x002E0000, so links go by name
    // and property blocks are written inside the variant sets.
    tools::EventProjectModel old = project;
    old.version = version;
    char name[32];
    // Eight hex digits keep the names equal in length: "sample_flat_00330000.vev" has 24
    // characters and fits the 32-byte buffer with its NUL.
    std::snprintf(name, sizeof(name), "sample_flat_%08x.vev", version);
    ok &= save(dir / "project_load" / name, tools::EventProjectWriter::write_flat(old));
  }
  // A small project whose links still resolve: the set's property index 0 is the one block, and
  // the event is given the category "game", which is the root's one child.
  tools::EventProjectModel small;
  small.name = "small";
  small.root.children.push_back(tools::EpCategory{"game"});
  small.blocks.push_back(tools::EpPropertyBlock{});
  small.sets.push_back(tools::EpVariantSet{"set", 0, {tools::EpVariant{}}});
  tools::EpGroup g{"group"};
  g.events.push_back(tools::sample_event("event", 0, "game"));
  // push_back copies the group, so the event has to be added to it before this line.
  small.groups.push_back(g);
  ok &= save(dir / "project_load" / "small.vev", tools::EventProjectWriter::write(small));
  ok &= save(dir / "project_load" / "music.vev", tools::EventProjectWriter::write(tools::sample_music_project()));
  return ok;
}

// The binary twin of a sample definition, built from its document.
std::vector<uint8_t> binary_twin(const std::string& name) {
  // Looks the document up by name and converts it, so the XML file and the binary file describe
  // the same definition. An unknown name falls out of the loop and gives an empty vector.
  for (const auto& doc : tools::sample_kind_documents()) {
    if (doc.name != name) continue;
    ObjectDefinition definition;
    DefinitionAlpha alpha;
    const float line[4] = {1, 1, 1, 1};
    const float triangle[4] = {1, 1, 1, definition_constants::kTriangleAlpha};
    definition_read_document(&definition, &alpha, doc.text.c_str(), name.c_str(), nullptr, line, triangle);
    // The name is not taken from the document text here; it is set after the read and before the
    // write, so that the binary form carries it.
    definition.name = name;
    ByteWriter w;
    definition_write_binary(&definition, &w);
    // The definition's arrays are released by hand, and only after the write has read them. The
    // writer's bytes are its own, so taking them afterwards is fine.
    definition_free_arrays(&definition);
    return w.take();
  }
  return {};
}

// A formation decoder seed: the base's length, the base, then the mark.
std::vector<uint8_t> formation_seed(const std::vector<uint8_t>& base, const std::vector<uint8_t>& mark) {
  // The length word lets a reader split the input: a base of 10 bytes gives 0A 00 00 00, the base,
  // then the mark. The mark needs no length, as it runs to the end of the input, and an empty one
  // adds nothing.
  ByteWriter w;
  w.u32le(uint32_t(base.size()));
  w.bytes(base.data(), base.size());
  w.bytes(mark.data(), mark.size());
  return w.take();
}

bool save_kind_seeds(const fs::path& dir) {
  bool ok = true;
  // Seeds for the definition, formation and spawn-pattern readers: well-formed files first, then
  // the same bytes cut short or given an oversized count.
  const std::vector<uint8_t> twin = binary_twin(tools::kSampleBinaryTwin);
  ok &= save(dir / "definition_binary" / "twin.bdef", twin);
  // Integer division rounds down, so a twin of 101 bytes is cut to 50. An empty twin gives an
  // empty file.
  ok &= save(dir / "definition_binary" / "cut.bdef", std::vector<uint8_t>(twin.begin(), twin.begin() + twin.size() / 2));
  std::vector<uint8_t> wide = twin;
  // The count sits behind two words and a run of bytes whose length is the second word: a length
  // of 5 puts it at 8 + 5 = 13. Below 8 bytes there is no such word to read; the offset is then 8,
  // and the size test on the next line keeps the patch from writing past the end.
  const size_t count_at = 8 + (wide.size() >= 8 ? load_le32(wide.data() + 4) : 0);
  if (wide.size() >= count_at + 4) store_le32(wide.data() + count_at, 0x7FFFFFFF);  // the part count past the end
  ok &= save(dir / "definition_binary" / "wide_count.bdef", wide);
  // Agrees with the offsets used above: the word at 4 is 0, so the count is at 8, and it is 0 as
  // well.
  ok &= save(dir / "definition_binary" / "empty.bdef", std::vector<uint8_t>{4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  ok &= save(dir / "definition_binary" / "sections.bdef",
             std::vector<uint8_t>{4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0,
                                  0, 1, 0, 0, 0, 'a', 1, 0, 0, 0, 2, 0, 0, 0, 'b', 'c'});
  // The list is used by position: file 0 is a base, file 1 its mark and file 2 another base.
  // Reordering the sample files would change what these seeds mean.
  const auto files = tools::sample_formation_files();
  ok &= save(dir / "formation_decode" / "wedge", formation_seed(files[0].bytes, files[1].bytes));
  ok &= save(dir / "formation_decode" / "cross_no_mark", formation_seed(files[2].bytes, {}));
  // Three bytes are dropped before the seed is built, so its length word matches the shortened
  // base: the split is still right and the base itself is what ends early. The base must have at
  // least 3 bytes.
  const std::vector<uint8_t> short_base(files[0].bytes.begin(), files[0].bytes.end() - 3);
  ok &= save(dir / "formation_decode" / "short_base", formation_seed(short_base, files[1].bytes));
  // Takes exactly 400 bytes, so the sample mark must be at least that long.
  const std::vector<uint8_t> short_mark(files[1].bytes.begin(), files[1].bytes.begin() + 400);
  ok &= save(dir / "formation_decode" / "short_mark", formation_seed(files[0].bytes, short_mark));
  for (const auto& p : tools::sample_patterns())
    ok &= save(dir / "spawn_pattern_decode" / p.name, tools::spawn_pattern_bytes(p));
  const std::vector<uint8_t> vee = tools::spawn_pattern_bytes(tools::sample_patterns()[0]);
  // Ends the first pattern 5 bytes early; the pattern's bytes must number at least 5.
  ok &= save(dir / "spawn_pattern_decode" / "cut", std::vector<uint8_t>(vee.begin(), vee.end() - 5));
  // A pattern that has a name and no content.
  ok &= save(dir / "spawn_pattern_decode" / "empty", tools::spawn_pattern_bytes({"empty", {}}));
  return ok;
}

// Command lines as the README runs the title, one argument after another
// with a NUL between them.
bool save_command_line_seeds(const fs::path& dir) {
  const std::vector<std::pair<const char*, std::vector<std::string>>> lines = {
      {"run_game", {"--game_data_root=sample/game", "--gpu_plugin=gl", "--pad_script=120:0:A;124:0:"}},
      {"screenshots",
       {"--pad_script=1200:0:A;1210:0:;1300:1:LS_LEFT+RT;1310:1:OFF", "--screenshot_frames=1350,1360,1500",
        "--screenshot_folder", "/tmp/climb", "--developer_view"}},
      {"online_join",
       {"--user_data_root=/tmp/join", "--profile_online=true", "--net_instance=1",
        "--net_port_remap=1000:21000,1020:21021,80:21080", "--net_seed=7", "--", "--log_level=debug"}},
  };
  bool ok = true;
  for (const auto& [name, args] : lines) {
    std::string bytes;
    for (const std::string& a : args) {
      // The separator goes before an argument rather than after it, so none trails: "a" and "b"
      // give the three bytes a, NUL, b. The test relies on the first argument not being empty.
      if (!bytes.empty()) bytes.push_back('\0');
      bytes += a;
    }
    ok &= save(dir / "command_line" / name, bytes);
  }
  return ok;
}

}  // namespace

// Exit codes: 0 when every file was written, 1 when a save or a sound step failed, 2 for a wrong
// argument count or an unknown command, which write nothing.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s sample|corpus <dir>\n", argv[0]);
    return 2;
  }
  const std::string what = argv[1];
  const fs::path dir = argv[2];
  bool ok = true;
  if (what == "sample") {
    // The sample tree. Names come from the same tables the tests and seeds use, and the folders
    // below the root are given here.
    ok &= save(dir / "data" / "core.flsk", tools::sample_core_file().write());
    for (const auto& doc : tools::sample_documents()) ok &= save(dir / "objects" / (doc.name + ".xml"), doc.text);
    for (const auto& doc : tools::sample_pickup_documents())
      ok &= save(dir / "objects" / (doc.name + ".xml"), doc.text);
    for (const auto& doc : tools::sample_kind_documents()) ok &= save(dir / "objects" / (doc.name + ".xml"), doc.text);
    // The twin is looked up among the kind documents written just above, so that definition is
    // present in "objects" both as XML and in binary form.
    ok &= save(dir / "objects" / (std::string(tools::kSampleBinaryTwin) + definition_constants::kBinarySuffix),
               binary_twin(tools::kSampleBinaryTwin));
    for (const auto& file : tools::sample_formation_files()) ok &= save(dir / "formations" / file.name, file.bytes);
    for (const auto& p : tools::sample_patterns())
      ok &= save(dir / "patterns" / (p.name + ".spat"), tools::spawn_pattern_bytes(p));
    // The participants share one document, saved once under each name.
    for (const auto& name : tools::participant_data_names())
      ok &= save(dir / "objects" / (name + ".xml"), tools::participant_document());
    // These names are paths relative to the root; save makes the folders they contain.
    for (const auto& file : tools::sample_text_files()) ok &= save(dir / file.name, tools::text_file_bytes(file));
    for (const auto& file : tools::sample_script_files()) ok &= save(dir / file.path, file.text);
    ok &= save_sample_sound(dir);
    ok &= save(dir / tools::kSampleShapeFile, tools::shape_definitions_write({tools::shape_animated_mesh()}));
    ok &= save(dir / tools::kSampleRibbonPathFile, tools::ribbon_paths_write(tools::sample_ribbon_paths()));
    ok &= save(dir / tools::kSamplePropFile, tools::shape_definitions_write({tools::shape_prop_mesh()}));
    // The front end's five shape files that the start-up loads: a triangle
    // each, named for its file.
    for (const char* file : frontend_constants::kStartupRenderResources)
      ok &= save(dir / file,
                 tools::shape_definitions_write({tools::shape_triangle_mesh(std::filesystem::path(file).stem())}));
    ok &= save(dir / tools::kSampleDocumentFile, tools::sample_document());
  } else if (what == "corpus") {
    // The corpus has one folder for each fuzz target, named for it. A file that suits several
    // targets is written to each folder, as the core file is below.
    for (const auto& seed : tools::payload_record_seeds())
      ok &= save(dir / "payload_records_read" / seed.name, seed.bytes);
    ok &= save(dir / "document_lines" / "credits.xml", tools::sample_document());
    for (const auto& f : tools::ribbon_path_fixture_files()) ok &= save(dir / "ribbon_path_document" / f.name, f.text);
    for (const auto& f : tools::shape_fixture_files()) ok &= save(dir / "shape_definitions" / f.name, f.text);
    ok &= save(dir / "flsk_load" / "minimal.flsk", testing::minimal_file());
    ok &= save(dir / "flsk_load" / "full_v1.flsk", testing::full_file(1).write());
    ok &= save(dir / "flsk_load" / "full_v2.flsk", testing::full_file(2).write());
    ok &= save(dir / "flsk_load" / "core.flsk", tools::core_file().write());
    ok &= save(dir / "flsk_load" / "fields.flsk", tools::fields_file().write());
    ok &= save(dir / "kind_definitions" / "fields.flsk", tools::fields_file().write());
    ok &= save(dir / "kind_definitions" / "core.flsk", tools::core_file().write());
    ok &= save(dir / "scene_definitions" / "core.flsk", tools::core_file().write());
    ok &= save(dir / "prop_tables" / "tables.flsk", tools::prop_tables_file().write());
    ok &= save(dir / "prop_tables" / "sample_core.flsk", tools::sample_core_file().write());
    // One file of each kind that has a class of its own, and one field the
    // preview draws from both sides.
    for (const auto& d : tools::sample_field_definitions())
      if (d.kind != 13 && d.kind - 1u < 18u)
        ok &= save(dir / "kind_definitions" / (d.name + ".flsk"), tools::fields_file({d}).write());
    // The last field definition is copied, then renamed, so that its file does not replace the one
    // the loop may have written under the original name.
    tools::SampleFieldDefinition both_sides = tools::sample_field_definitions().back();
    both_sides.name = "double_sided";
    both_sides.double_sided = 1;
    ok &= save(dir / "kind_definitions" / "double_sided.flsk", tools::fields_file({both_sides}).write());
    // A schema with four zero counts gives the smallest image. It is freed after xtsc_image has
    // copied the bytes out.
    Schema* empty = schema_alloc(0, 0, 0, 0);
    ok &= save(dir / "xtsc_load" / "empty.xtsc", xtsc_image(empty));
    schema_free(empty);
    ok &= save(dir / "xtsc_load" / "sample.xtsc", sample_schema_image());
    ok &= save(dir / "xtlo_open" / "sample.xtlo", sample_archive().write());
    // Only the file name is kept, which flattens the sample's folders: two texts with the same
    // name in different folders would share one seed.
    for (const auto& file : tools::sample_text_files())
      ok &= save(dir / "text_file_parse" / fs::path(file.name).filename(), tools::text_file_bytes(file));
    // Gathers the awkward cases in one table: quoted commas, doubled quotes, a backslash sequence,
    // a blank line, rows with fewer cells than the header, a lone LF among CRLF ends, and a last
    // row with no line end.
    ok &= save(dir / "text_file_parse" / "crlf.csv",
               std::string("KEY,fr,en_GB,en\r\n\"A,B\",\"un, deux\",one,\"\"\"x\"\"\\n\\-y\"\r\n\r\nK\nS,\r\n"
                           "PLAYER_NAME,Joueur,Player\r\nT,%s %d \xC3\xA9"));
    ok &= save(dir / "font_descriptor_parse" / "sample.fnt", std::string(kSampleFontDescriptor));
    for (const auto& doc : tools::sample_documents())
      ok &= save(dir / "definition_document" / (doc.name + ".xml"), doc.text);
    for (const auto& edge : tools::edge_documents()) ok &= save(dir / "definition_document" / edge.name, edge.text);
    // Sequences of one, two, three and four bytes, then two ill-formed ones: ED A0 80, which
    // encodes a surrogate, and C0 80, an overlong form of NUL.
    ok &= save(dir / "utf8_decode" / "mixed.txt", std::string("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xED\xA0\x80\xC0\x80"));
    // Read as little-endian units: 'A', the pair D83D DE00, a low surrogate with no high one
    // before it, and a high surrogate followed by an ordinary character.
    ok &= save(dir / "utf16_decode" / "mixed.bin",
               std::vector<uint8_t>{0x41, 0x00, 0x3D, 0xD8, 0x00, 0xDE, 0x00, 0xDC, 0x3D, 0xD8, 0xE9, 0x00});
    for (const auto kind : {kiln::kernel::LinkKind::kConnect, kiln::kernel::LinkKind::kAccept,
                            kiln::kernel::LinkKind::kRefuse, kiln::kernel::LinkKind::kNoLink}) {
      kiln::kernel::LinkMessage m;
      m.kind = kind;
      // Fills the id with C0 to C7, eight different bytes, so that a swapped or shifted byte
      // shows.
      for (int i = 0; i < 8; ++i) m.key_id.ab[i] = uint8_t(0xC0 + i);
      uint8_t bytes[kiln::kernel::kLinkKeyMessageSize];
      const size_t n = kiln::kernel::LinkWriteMessage(m, bytes);
      // The buffer has room for the key message, but only the n bytes actually written are saved.
      // The file is named by the kind's number.
      ok &= save(dir / "xnet_link_read" / ("kind_" + std::to_string(int(kind))), std::vector<uint8_t>(bytes, bytes + n));
    }
    ok &= save(dir / "xnet_link_read" / "data", std::vector<uint8_t>{0x01, 0x34, 0x12, 0xAB});
    ok &= save(dir / "player_record_load" / "default.rec", default_record_image());
    // Unlike the default record, this image has gone through the flush and the platform's write,
    // so it is in the form that a load receives.
    ok &= save(dir / "player_record_load" / "saved.rec", saved_record_image());
    // Starting one byte into the field lets the three-byte value 00 04 E2 (1250) cover its last
    // three bytes, while the first keeps its default.
    ok &= save(dir / "player_record_load" / "patch_credits", record_patch(rec::credits + 1, 0x0004E2, true));
    ok &= save(dir / "player_record_load" / "patch_unchecked", record_patch(rec::credits + 1, 0x0004E2, false));
    // Fields of every width, then a path with a folder and an extension.
    ok &= save(dir / "byte_order_swap" / "fields",
               std::vector<uint8_t>{0, 0x12, 0x34, 1, 1, 2, 3, 4, 2, 1, 2, 3, 4, 5, 6, 7, 8});
    const std::string path = "game:\\media\\ui\\title.png";
    ok &= save(dir / "byte_order_swap" / "path", std::vector<uint8_t>(path.begin(), path.end()));
    // Length-prefixed records: one whole, one empty, one cut short.
    ok &= save(dir / "byte_reader" / "records",
               std::vector<uint8_t>{0, 8, 1, 0, 0, 0, 0x3F, 0x80, 0, 0, 0, 0, 0, 16, 1, 2});
    // Scripts with "play_0" in their path are left out. The rest are saved by file name alone, so
    // names must differ across folders.
    for (const auto& file : tools::sample_script_files())
      if (file.path.find("play_0") == std::string::npos)
        ok &= save(dir / "script_file_load" / fs::path(file.path).filename(), file.text);
    // The length 12 is given because the bytes include NULs; without it the string would end at
    // the first. They form a Lua 5.1 chunk header and nothing after it.
    ok &= save(dir / "script_file_load" / "precompiled.luac", std::string("\x1bLuaQ\0\1\4\x08\4\x08\0", 12));
    // The two length bytes give 8, high byte first, and eight bytes follow, so the record ends
    // exactly where the input does.
    ok &= save(dir / "byte_reader" / "one_record", std::vector<uint8_t>{0, 8, 0x78, 0x56, 0x34, 0x12, 0x40, 0x49, 0x0F, 0xDB});
    ok &= save_sound_seeds(dir);
    ok &= save_kind_seeds(dir);
    ok &= save_command_line_seeds(dir);
    // A package's side files: the user byte, the creator mark, a NUL and the
    // display name. The first user's own mark as a close writes it, another
    // profile's, and a mark cut short.
    const std::string own("\x01" "E000000000000002\n", 18);
    // The mark is 18 bytes: the user byte, 16 characters and a line feed. The separate NUL then
    // ends it before the display name.
    ok &= save(dir / "content_side_files" / "own", own + std::string(1, '\0') + "Saved progress\n");
    // The literal is split after \x00 because a hex escape would otherwise swallow the E and the
    // digits behind it. The explicit length keeps the leading NUL from ending the string at once.
    ok &= save(dir / "content_side_files" / "other", std::string("\x00" "E00000000000ABCD\n", 18));
    // Nine bytes keep the user byte and the first eight characters of the mark; the NUL then comes
    // early, and no display name follows.
    ok &= save(dir / "content_side_files" / "cut", own.substr(0, 9) + std::string(1, '\0'));
  } else {
    std::fprintf(stderr, "unknown command %s\n", what.c_str());
    return 2;
  }
  return ok ? 0 : 1;
}
