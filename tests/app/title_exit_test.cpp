// The title binary on the sample data root with scripted pads: A at the
// sign-in boots it to the main menu, three turns to the left reach the exit
// entry, A on it opens its confirmation and B closes it; A opens it again
// and A on it ends the program with exit code 0. Its sound goes to SDL's
// disk driver: the front end's background track is heard while the menu is
// idle.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/source_dir.h"
#include "support/temp_dir.h"

namespace vantor::host {
namespace {

std::filesystem::path title_binary() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  return self.parent_path().parent_path() / "app" / "vantor";
}

std::string slurp(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(TitleExitTest, TheExitEntryAndItsConfirmationEndTheProgramWithCodeZero) {
  const std::filesystem::path binary = title_binary();
  if (binary.empty() || !std::filesystem::exists(binary)) GTEST_SKIP() << "no title binary beside the tests";
  vantor::test::TempDir dir;
  const std::string script =
      "120:0:A;124:0:;540:0:LEFT;543:0:;580:0:LEFT;583:0:;620:0:LEFT;623:0:;660:0:A;663:0:;700:0:B;703:0:;"
      "740:0:A;743:0:;780:0:A;783:0:";
  const std::filesystem::path log = dir.path() / "run.log";
  const std::filesystem::path audio = dir.path() / "audio.raw";
  const std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" + audio.string() +
                              "' timeout 60 '" + binary.string() +
                              "' --gpu_plugin=null --game_data_root='" +
                              (std::filesystem::path(VANTOR_SOURCE_DIR) / "sample/game").string() +
                              "' --user_data_root='" + (dir.path() / "user").string() + "' --cache_root='" +
                              (dir.path() / "cache").string() + "' --log_file='" + log.string() +
                              "' '--pad_script=" + script + "' >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  const std::string text = slurp(log);
  EXPECT_NE(text.find("main menu: open"), std::string::npos);
  EXPECT_NE(text.find("main menu: exit confirmed"), std::string::npos);
  // The disk driver writes the output's float stereo frames: after the
  // first second, while the menu stands idle, the track sounds throughout.
  const std::string frames = slurp(audio);
  const size_t second = 48000 * 2 * sizeof(float);
  ASSERT_GT(frames.size(), 4 * second);
  // The driver takes the mixer's frames in real time: on a loaded machine
  // (a sanitized build among many) a window can come out silent, so most
  // of the windows, not each one, must sound.
  int windows = 0, sounding = 0;
  for (size_t at = second; at + second / 2 <= 4 * second; at += second / 2) {
    float peak = 0.0f;
    for (size_t i = at; i + sizeof(float) <= at + second / 2; i += sizeof(float)) {
      float v;
      std::memcpy(&v, frames.data() + i, sizeof v);
      peak = std::max(peak, std::fabs(v));
    }
    ++windows;
    sounding += peak > 0.1f ? 1 : 0;
  }
  EXPECT_GT(sounding * 2, windows) << sounding << " of " << windows << " half seconds sound";
}

}  // namespace
}  // namespace vantor::host
