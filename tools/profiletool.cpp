// Writes the system stand-in's tables of the sample data root: the profile
// table (the stand-in profile with its friends, two of them pending
// requests, one each way, and the friends' own profiles) and, beside it,
// the title's achievements the system's view lists.
//
//   vantor_profiletool sample/game/stand_in/profiles.toml
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "kiln/xam/xam_achievements.h"
#include "kiln/xam/xam_people.h"
#include "tools/sample_achievements.h"

namespace {

bool write(const std::filesystem::path& out, const std::string& text) {
  std::ofstream file(out, std::ios::binary | std::ios::trunc);
  file.write(text.data(), std::streamsize(text.size()));
  if (file) return true;
  std::fprintf(stderr, "vantor_profiletool: cannot write %s\n", out.string().c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: vantor_profiletool <output .toml>\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::error_code ec;
  if (out.has_parent_path()) std::filesystem::create_directories(out.parent_path(), ec);
  bool ok = write(out, kiln::xam::ProfilesWriteText(kiln::xam::StandInProfilesDefault()));
  ok &= write(out.parent_path() / "achievements.toml",
              kiln::xam::TitleAchievementsWriteText(vantor::tools::sample_title_achievements()));
  return ok ? 0 : 1;
}
