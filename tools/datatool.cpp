// Writes data files in the game's formats:
//   vantor_datatool sample <game data root>   the sample core data file
//   vantor_datatool corpus <fuzz corpus dir>  seed inputs for the readers' fuzz targets
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "data/schema.h"
#include "tools/flsk_writer.h"
#include "tools/sample_core.h"
#include "tools/sample_files.h"
#include "tools/sample_sound.h"
#include "tools/xtlo_writer.h"

namespace fs = std::filesystem;
using namespace vantor;

namespace {

bool save(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return false;
  }
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

std::vector<uint8_t> xtsc_image(const Schema* s) {
  uint8_t* out = nullptr;
  uint32_t size = 0;
  if (!xtsc_write(s, &out, &size)) return {};
  std::vector<uint8_t> v(out, out + size);
  delete[] out;
  return v;
}

std::vector<uint8_t> sample_schema_image() {
  testing::TestSchema schema;
  return schema.schema ? xtsc_image(schema.schema) : std::vector<uint8_t>{};
}

tools::XtloWriter sample_archive() {
  tools::XtloWriter w;
  w.names = {{"ab", 7}, {"abc", 9}, {"b", 3}};
  w.entries.push_back({"Alpha", {{3, {'t', 'h', 'r', 'e', 'e', 0}}, {7, {'s', 'e', 'v', 'e', 'n', 0}}}});
  w.entries.push_back({"beta", {{9, {'n', 'i', 'n', 'e', 0}}}});
  return w;
}

// The game's event project and its two banks under the sound media path.
bool save_sample_sound(const fs::path& root) {
  const fs::path media = root / kSoundMediaPath;
  tools::PackedBankWriter music;
  if (!tools::sample_music_bank(&music)) {
    std::fprintf(stderr, "cannot encode the sample track\n");
    return false;
  }
  bool ok = save(root / kGameProjectPath, tools::EventProjectWriter::write(tools::sample_project()));
  ok &= save(media / (std::string(tools::kSfxBankName) + sound::kBankFileExtension), tools::sample_sfx_bank().write());
  ok &= save(media / (std::string(tools::kMusicBankName) + sound::kBankFileExtension), music.write());
  return ok;
}

bool save_sound_seeds(const fs::path& dir) {
  bool ok = true;
  tools::Bank4Writer sfx = tools::sample_sfx_bank();
  ok &= save(dir / "bank4_open" / "sfx.vsb", sfx.write());
  ok &= save(dir / "bank4_open" / "sfx_big_endian.vsb", tools::sample_sfx_bank(true).write());
  tools::Bank4Writer basic = sfx;
  basic.flags |= sound::kBankFlagBasicHeaders;
  ok &= save(dir / "bank4_open" / "basic.vsb", basic.write());
  tools::Bank4Writer synced = sfx;
  synced.entries[0].mode |= sound::kEntrySync;
  synced.entries[0].extension = tools::bank4_sync_block({{10, "start"}, {200, "end"}}, true);
  ok &= save(dir / "bank4_open" / "sync.vsb", synced.write());
  tools::PackedBankWriter music;
  if (tools::sample_music_bank(&music)) ok &= save(dir / "packed_bank_open" / "music.vsb", music.write());
  tools::PackedBankWriter pcm;
  pcm.data_format = 2;
  tools::PackedRecord r;
  r.frequency_index = 5;
  r.length_samples = 64;
  r.data.assign(128, 0x10);
  r.name = "pcm";
  r.chunks.push_back(tools::PackedChunk{3, {0, 0, 0, 0, 32, 0, 0, 0}});
  pcm.records = {r, r};
  ok &= save(dir / "packed_bank_open" / "pcm.vsb", pcm.write());
  const tools::EventProjectModel project = tools::sample_project();
  ok &= save(dir / "project_load" / "sample.vev", tools::EventProjectWriter::write(project));
  ok &= save(dir / "project_load" / "sample_flat.vev", tools::EventProjectWriter::write_flat(project));
  tools::EventProjectModel small;
  small.name = "small";
  small.root.children.push_back(tools::EpCategory{"game"});
  small.blocks.push_back(tools::EpPropertyBlock{});
  small.sets.push_back(tools::EpVariantSet{"set", 0, {tools::EpVariant{}}});
  tools::EpGroup g{"group"};
  g.events.push_back(tools::sample_event("event", 0, "game"));
  small.groups.push_back(g);
  ok &= save(dir / "project_load" / "small.vev", tools::EventProjectWriter::write(small));
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s sample|corpus <dir>\n", argv[0]);
    return 2;
  }
  const std::string what = argv[1];
  const fs::path dir = argv[2];
  bool ok = true;
  if (what == "sample") {
    ok &= save(dir / "data" / "core.flsk", tools::core_file().write());
    ok &= save_sample_sound(dir);
  } else if (what == "corpus") {
    ok &= save(dir / "flsk_load" / "minimal.flsk", testing::minimal_file());
    ok &= save(dir / "flsk_load" / "full_v1.flsk", testing::full_file(1).write());
    ok &= save(dir / "flsk_load" / "full_v2.flsk", testing::full_file(2).write());
    ok &= save(dir / "flsk_load" / "core.flsk", tools::core_file().write());
    Schema* empty = schema_alloc(0, 0, 0, 0);
    ok &= save(dir / "xtsc_load" / "empty.xtsc", xtsc_image(empty));
    schema_free(empty);
    ok &= save(dir / "xtsc_load" / "sample.xtsc", sample_schema_image());
    ok &= save(dir / "xtlo_open" / "sample.xtlo", sample_archive().write());
    ok &= save_sound_seeds(dir);
  } else {
    std::fprintf(stderr, "unknown command %s\n", what.c_str());
    return 2;
  }
  return ok ? 0 : 1;
}
