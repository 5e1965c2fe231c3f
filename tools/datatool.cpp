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
  } else {
    std::fprintf(stderr, "unknown command %s\n", what.c_str());
    return 2;
  }
  return ok ? 0 : 1;
}
