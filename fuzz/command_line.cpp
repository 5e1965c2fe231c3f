// Any bytes as a command line: the arguments are the input's NUL-separated
// pieces (at most 64, the input at most 4 KiB), parsed as the program's
// start parses its own, so every flag's check and setter sees the value
// (pad scripts, screenshot frames, port remaps, the instance number, ...).
// Whatever a setter took must read back through the flag's getter as a
// value the flag takes again.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "kiln/cvar/cvar.h"

namespace {

constexpr size_t kMaxBytes = 4096;
constexpr size_t kMaxArguments = 64;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > kMaxBytes) return 0;
  std::vector<std::string> pieces{"vantor"};
  std::string piece;
  for (size_t i = 0; i < size && pieces.size() < kMaxArguments; ++i) {
    if (data[i] == 0) {
      pieces.push_back(piece);
      piece.clear();
    } else {
      piece.push_back(char(data[i]));
    }
  }
  if (!piece.empty() && pieces.size() < kMaxArguments) pieces.push_back(piece);
  std::vector<const char*> argv;
  for (const std::string& p : pieces) argv.push_back(p.c_str());
  kiln::cvar::Init(int(argv.size()), argv.data());
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all;
    for (const kiln::cvar::FlagEntry& e : kiln::cvar::ListFlags()) all.push_back(e.name);
    return all;
  }();
  for (const std::string& name : names) {
    if (kiln::cvar::GetSource(name) != kiln::cvar::Source::kCommandLine) continue;
    const std::optional<kiln::cvar::FlagEntry> e = kiln::cvar::GetEntry(name);
    if (!e || !e->getter || !e->validator) continue;
    const std::string shown = e->getter();
    // Write-only flags show nothing.
    if (!shown.empty()) vantor::fuzz::check(e->validator(shown));
  }
  kiln::cvar::TakeDiagnostics();
  kiln::cvar::ResetForTesting();
  return 0;
}
