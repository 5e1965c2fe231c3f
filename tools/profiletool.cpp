// Writes the system stand-in's profile table of the sample data root: the
// stand-in profile with its friends (two of them pending requests, one each
// way) and the friends' own profiles.
//
//   vantor_profiletool sample/game/stand_in/profiles.toml
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "kiln/xam/xam_people.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: vantor_profiletool <output .toml>\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::error_code ec;
  if (out.has_parent_path()) std::filesystem::create_directories(out.parent_path(), ec);
  std::ofstream file(out, std::ios::binary | std::ios::trunc);
  const std::string text = kiln::xam::ProfilesWriteText(kiln::xam::StandInProfilesDefault());
  file.write(text.data(), std::streamsize(text.size()));
  if (!file) {
    std::fprintf(stderr, "vantor_profiletool: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
