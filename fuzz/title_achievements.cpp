// Outside bytes as the system stand-in's table of the title's achievements:
// a text is read whole or refused, and what is read writes and reads back
// the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "kiln/xam/xam_achievements.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kiln::xam;
  std::vector<TitleAchievement> read;
  std::string error;
  if (!TitleAchievementsParseText(std::string(reinterpret_cast<const char*>(data), size), &read, &error)) return 0;
  const std::string written = TitleAchievementsWriteText(read);
  std::vector<TitleAchievement> again;
  if (!TitleAchievementsParseText(written, &again, &error) || TitleAchievementsWriteText(again) != written)
    std::abort();
  return 0;
}
