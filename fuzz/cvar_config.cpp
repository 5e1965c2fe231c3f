// Configuration text from disk: the flag parser and the log-level reader.
#include <cstddef>
#include <cstdint>
#include <string>

#include "kiln/cvar/cvar.h"
#include "kiln/logging/logging.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  kiln::cvar::LoadConfigText(text, "fuzz.toml");
  kiln::ParseCategoryLevelsFromText(text);
  kiln::cvar::TakeDiagnostics();
  kiln::cvar::ResetForTesting();
  return 0;
}
