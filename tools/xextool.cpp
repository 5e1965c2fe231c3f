// Writes a header-only entry module for the title's image, the file the
// runtime loads as "game:\default.xex":
//   vantor_xextool <output file> [title id in hex]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "generated/default/vantor_config.h"
#include "kiln/runtime/xex_module.h"

namespace {

// The sample's own title id ("VT", then a serial).
constexpr uint32_t kSampleTitleId = 0x56540801;

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: %s <output file> [title id in hex]\n", argv[0]);
    return 2;
  }
  uint32_t title_id = kSampleTitleId;
  if (argc == 3) {
    char* end = nullptr;
    const unsigned long v = std::strtoul(argv[2], &end, 16);
    if (!end || *end != '\0' || v > 0xFFFFFFFFul) {
      std::fprintf(stderr, "bad title id '%s'\n", argv[2]);
      return 2;
    }
    title_id = uint32_t(v);
  }

  kiln::XexModuleInfo info;
  info.module_flags = 1;  // a title module
  info.image_size = vantor::guest::kImageSize;
  info.entry_point = vantor::guest::kTitleStartupAddress;
  info.image_base = vantor::guest::kImageBase;
  info.has_execution_info = true;
  info.title_id = title_id;
  info.disc_number = 1;
  info.disc_count = 1;
  const std::vector<uint8_t> bytes = kiln::BuildXexHeader(info);

  const std::filesystem::path out = argv[1];
  std::error_code ec;
  if (out.has_parent_path()) std::filesystem::create_directories(out.parent_path(), ec);
  std::FILE* f = std::fopen(out.c_str(), "wb");
  if (!f) {
    std::fprintf(stderr, "cannot write %s\n", out.c_str());
    return 1;
  }
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  if (std::fclose(f) != 0 || !ok) {
    std::fprintf(stderr, "cannot write %s\n", out.c_str());
    return 1;
  }
  return 0;
}
