// Any bytes as the side files the content stand-in keeps beside a saved-game
// package under the user data root (in a temp folder of its own): the first
// byte picks the signed-in user (one of four ids, so their folders stay from
// one input to the next), the rest up to the first NUL is the package's
// creator mark and after it its display-name file. The package is
// listed and its creator asked; a mark of sixteen hex digits and a line end
// names that creator. Then a user of an odd id makes the package again and
// closes it: the mark written reads back as that user's (only half the
// inputs: the close puts the package on the disk, which costs more than all
// the reading).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/fuzz_check.h"
#include "kiln/kernel/kernel_objects.h"
#include "kiln/xam/content.h"
#include "kiln/xam/xam_async.h"
#include "kiln/xam/xam_enum.h"
#include "kiln/xam/xam_users.h"

namespace {

namespace xam = kiln::xam;
using vantor::fuzz::check;

constexpr uint32_t kTitleId = 0x56414E54;
constexpr size_t kMaxBytes = 2048;

struct Bed {
  std::filesystem::path root;
  Bed() {
    root = std::filesystem::temp_directory_path() / ("vantor_fuzz_side_files_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root);
    xam::content_set_user_data_root(root);
    xam::content_set_title_id(kTitleId);
  }
  ~Bed() {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
};

void write(const std::filesystem::path& path, const uint8_t* data, size_t size) {
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), std::streamsize(size));
}

// Everything in the type's folder goes, the folder stays.
void clear(const std::filesystem::path& type) {
  std::error_code ec;
  for (std::filesystem::directory_iterator it(type, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code gone;
    std::filesystem::remove_all(it->path(), gone);
  }
}

// The mark's value when it is one written whole.
bool whole_mark(const uint8_t* data, size_t size, uint64_t* value) {
  if (size != 17 || data[16] != '\n') return false;
  uint64_t v = 0;
  for (size_t i = 0; i < 16; ++i) {
    const char c = char(data[i]);
    const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10
                      : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    if (digit < 0) return false;
    v = v << 4 | uint64_t(digit);
  }
  *value = v;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Bed bed;
  if (size < 1 || size > kMaxBytes) return 0;
  const uint64_t xuid = 0xE000000000000001ull + (data[0] & 3);
  data += 1;
  size -= 1;
  const uint8_t* nul = static_cast<const uint8_t*>(std::memchr(data, 0, size));
  const size_t mark_size = nul ? size_t(nul - data) : size;
  const uint8_t* display = nul ? nul + 1 : data + size;
  const size_t display_size = size - mark_size - (nul ? 1 : 0);

  xam::UserSet(0, xuid, "Fuzz", xam::kSignedInLocally);
  char owner[17], title[9];
  std::snprintf(owner, sizeof owner, "%016llX", static_cast<unsigned long long>(xuid));
  std::snprintf(title, sizeof title, "%08X", kTitleId);
  const std::filesystem::path type = bed.root / "content" / owner / title / "00000001";
  std::filesystem::create_directories(type / "pkg");
  write(type / "pkg.creator", data, mark_size);
  if (nul) write(type / "pkg.display", display, display_size);

  uint32_t buffer_size = 0, handle = 0;
  check(xam::XamContentCreateEnumerator(0, xam::kContentDevice, xam::kContentTypeSavedGame, 0, 4, &buffer_size,
                                        &handle) == 0);
  xam::XCONTENT_DATA items[4];
  uint32_t count = 0;
  check(xam::XamEnumerate(handle, 0, items, sizeof items, &count, nullptr) == 0);
  kiln::kernel::NtClose(handle);
  check(count == 1 && std::strcmp(items[0].file_name, "pkg") == 0);
  const xam::XCONTENT_DATA& item = items[0];
  check(std::memchr(item.display_name, 0, sizeof item.display_name) != nullptr);
  check(std::strchr(item.display_name, '\n') == nullptr);

  uint32_t is_creator = 0;
  uint64_t creator = 0;
  check(xam::XamContentGetCreator(0, &item, &is_creator, &creator, nullptr) == 0);
  uint64_t marked = 0;
  if (whole_mark(data, mark_size, &marked)) check(creator == marked && (is_creator != 0) == (marked == xuid));

  if (!(xuid & 1)) {
    clear(type);
    return 0;
  }
  xam::XOVERLAPPED ov;
  check(xam::XamContentCreateEx(0, "fz", &item, 2, nullptr, nullptr, 0, 0, &ov) == xam::kErrorIoPending);
  check(xam::XGetOverlappedResult(&ov, nullptr, true) == 0);
  check(xam::XamContentClose("fz", nullptr) == 0);
  check(xam::XamContentGetCreator(0, &item, &is_creator, &creator, nullptr) == 0);
  check(is_creator == 1 && creator == xuid);
  clear(type);
  return 0;
}
